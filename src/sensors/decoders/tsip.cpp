/*
 * Turns the byte stream of one GPS receiver into the figures held in state. tsipInit names the
 * port and has to come first, because tsipPoll refuses a port other than the one in state.
 * tsipPoll feeds waiting bytes to tsipReadPacket, which builds a packet in arriving; a finished
 * packet goes to tsipDispatch, whose decoders write to state, and then the reader is reset. The
 * reader's progress is kept between polls, so a packet may arrive over several of them. parse_tsip
 * copies position and PDOP from state into a record.
 */
#include "sensors/decoders/tsip.h"

#include "core/system/messages.h"
#include "core/text/calendar.h"
#include "platform/host/bytes.h"
#include "sensors/ports/ec_comm.h"
#include "sensors/ports/serial.h"

namespace vantry {
namespace {

// IoOptions is sent to the receiver; the other ids are matched against incoming packets in
// tsipDispatch.
enum PacketId : uint8_t {
    IoOptions = 0x35,
    GpsTime = 0x41,
    SatellitesInUse = 0x44,
    Version = 0x45,
    Health = 0x46,
    MachineId = 0x4B,
    OperatingParameters = 0x4C,
    Velocity = 0x56,
    PositionFix = 0x84,
};

// Data bytes past this length are dropped, but the packet still ends normally and is dispatched
// with what was kept.
constexpr size_t longestPacket = 250;
constexpr uint8_t unusableHealth = 3;
constexpr int highestSatellite = 32;
constexpr double secondsPerWeek = 604800;
constexpr double earthRadius = 6378137;

// A packet without its framing: the DLE marks are gone and a doubled DLE in the data has become
// one byte.
struct Packet {
    uint8_t id = 0;
    std::string data;
};

GpsState state;
// Compared with times_opened on each poll; -1 stands for a receiver not yet set up.
int setUpWhenOpened = -1; ///< how many times the port had been opened when the receiver was set up
std::optional<Packet> arriving;
bool dleSeen = false;
bool skipFirstFix = true; ///< the first may be left over from before the receiver was set up
uint8_t awaitedId = 0;    ///< the reply that a request waits for; this program makes none

/// The protocol sends the most significant byte first. Beyond the data, the bytes read as 0.
template <Record T>
T valueAt(const Packet& packet, size_t offset) {
    // substr throws when the offset lies past the end, so the offset is held to the data's size
    // and a short packet yields an empty piece.
    std::string bytes = packet.data.substr(std::min(offset, packet.data.size()), sizeof(T));
    // Reversal puts the bytes in the order of a little-endian host: 00 01 becomes 01 00, which
    // reads as 1.
    std::ranges::reverse(bytes);
    T value{};
    fillFrom(value, bytes);
    return value;
}

int16_t tsipGetInt(const Packet& packet, size_t offset) {
    return valueAt<int16_t>(packet, offset);
}
float tsipGetFloat(const Packet& packet, size_t offset) {
    return valueAt<float>(packet, offset);
}
double tsipGetDouble(const Packet& packet, size_t offset) {
    return valueAt<double>(packet, offset);
}

/// Forgets the packet that was arriving.
void tsipResetReader() {
    arriving.reset();
    dleSeen = false;
}

/// Takes one byte; answers the packet that it ends, which stays until the reader is reset.
std::optional<Packet> tsipReadPacket(char byte) {
    // The new value is worked out from the old dleSeen before the exchange. A first DLE sets the
    // flag and waits; a second one clears it and counts as data, so DLE DLE adds a single byte.
    const bool escaped = std::exchange(dleSeen, byte == dle && !dleSeen);
    if (dleSeen) return std::nullopt;
    // When no packet was begun, arriving is empty and the ending answers nothing.
    if (escaped && byte == etx) return arriving;
    // A DLE before any other byte begins a packet with that byte as its id. This replaces an
    // unfinished packet, so a lost ending costs that packet and not the ones behind it.
    if (escaped && byte != dle)
        arriving = Packet{static_cast<uint8_t>(byte), ""};
    else if (arriving && arriving->data.size() < longestPacket)
        arriving->data += byte;
    return std::nullopt;
}

TsipError tsipDecodeTime(const Packet& packet) {
    // Four bytes of time and two of week are needed. A shorter packet leaves state as it was and
    // is not reported as an error.
    if (packet.data.size() < 6) return TsipError::None;
    const float timeOfWeek = tsipGetFloat(packet, 0);
    if (timeOfWeek < 0) return TsipError::NegativeTime;
    state.timeOfWeek = timeOfWeek;
    state.week = tsipGetInt(packet, 4);
    return TsipError::None;
}

// Byte 0 is the mode, bytes 1 to 4 are satellite numbers, and three floats follow at 5, 9 and 13.
// One bad satellite number refuses the whole packet, so state keeps its earlier set.
TsipError tsipDecodeSatDop(const Packet& packet) {
    const auto satellite = [&](size_t i) {
        // Read as signed, so a byte above 127 turns negative and fails the range check below.
        return static_cast<int>(valueAt<int8_t>(packet, 1 + i));
    };
    const std::array sv{satellite(0), satellite(1), satellite(2), satellite(3)};
    if (std::ranges::min(sv) < 0 || std::ranges::max(sv) > highestSatellite) {
        printToScrollWindow(format("Bad Sat Dop Fixmode %d SV's %02d, %02d, %02d, %02d\n",
                                   valueAt<uint8_t>(packet, 0), sv[0], sv[1], sv[2], sv[3]));
        return TsipError::BadSatellites;
    }
    state.svPrn = sv;
    // A 0 marks an empty place: 5, 12, 0, 0 gives 4 - 2 = 2 satellites.
    state.svCount = countOf(sv) - static_cast<int>(std::ranges::count(sv, 0));
    state.pdop = std::abs(tsipGetFloat(packet, 5));
    state.hdop = std::abs(tsipGetFloat(packet, 9));
    state.vdop = std::abs(tsipGetFloat(packet, 13));
    printToScrollWindow(format("SV%02d SV%02d SV%02d SV%02d \n", sv[0], sv[1], sv[2], sv[3]));
    return TsipError::None;
}

void tsipDecodeVersion(const Packet& packet) {
    state.version = packet.data.substr(0, 10);
}

void tsipDecodeHealth(const Packet& packet) {
    if (packet.data.size() < 2) return;
    state.health = valueAt<uint8_t>(packet, 0);
    state.errorCode = valueAt<uint8_t>(packet, 1);
}

void tsipDecodeMachineId(const Packet& packet) {
    state.machineId = valueAt<uint8_t>(packet, 0);
}

// One byte and four floats make 17 bytes. The size is checked in tsipDispatch, not here.
void tsipDecodeOpParams(const Packet& packet) {
    state.dynamics = valueAt<uint8_t>(packet, 0);
    state.elevationMask = tsipGetFloat(packet, 1);
    state.signalMask = tsipGetFloat(packet, 5);
    state.pdopMask = tsipGetFloat(packet, 9);
    state.pdopSwitch = tsipGetFloat(packet, 13);
}

/// A position that is taken has no error, though the first after the start is not stored.
TsipError tsipDecodeFix(const Packet& packet) {
    if (std::exchange(skipFirstFix, false)) return TsipError::None;
    // health starts at 0, so positions are accepted before the first health packet has come.
    if (state.health == unusableHealth) return TsipError::Unhealthy;
    const double lat = tsipGetDouble(packet, 0);
    const double lon = tsipGetDouble(packet, 8);
    const double altitude = tsipGetDouble(packet, 16);
    const float timeOfFix = tsipGetFloat(packet, 32);
    // timeOfFix changes only when a fix is stored, so a refused fix does not block a later one
    // with the same time.
    if (timeOfFix == state.timeOfFix) return TsipError::RepeatedFix;
    // Written as a negated list of what is acceptable, because a NaN fails each comparison and is
    // thereby refused. Longitude may reach a full turn, as parse_tsip wraps it later.
    if (!(timeOfFix >= 0 && timeOfFix <= secondsPerWeek && std::abs(lat) <= pi / 2 &&
          std::abs(lon) <= twoPi && std::abs(altitude) <= earthRadius)) {
        printToScrollWindow("BAD Fix data \n");
        return TsipError::BadFix;
    }
    state.fixLat = static_cast<float>(lat);
    state.fixLon = static_cast<float>(lon);
    state.fixAlt = static_cast<float>(altitude);
    state.timeOfFix = timeOfFix;
    return TsipError::None;
}

/// A request's reply has come, so nothing is awaited any more.
void tsipReplyReceived() {
    awaitedId = 0;
}

/// True for a position that was taken.
bool tsipDispatch(const Packet& packet) {
    // Stamped for every finished packet, including unknown ids and those whose content is refused.
    state.lastPacketTime = clockSecond();
    bool taken = false;
    const size_t size = packet.data.size();
    switch (packet.id) {
    case GpsTime:
        tsipDecodeTime(packet);
        printToScrollWindow("GPS Time\n");
        break;
    case SatellitesInUse:
        if (size == 21) tsipDecodeSatDop(packet);
        break;
    case Version: tsipDecodeVersion(packet); break;
    case Health: tsipDecodeHealth(packet); break;
    case MachineId: tsipDecodeMachineId(packet); break;
    case OperatingParameters:
        if (size == 17) tsipDecodeOpParams(packet);
        break;
    case Velocity: printToScrollWindow("Velocity\n"); break;
    case PositionFix:
        // The size is tested first, since the decoder reads up to byte 35 without checking.
        taken = size == 36 && tsipDecodeFix(packet) == TsipError::None;
        printToScrollWindow("Position Fix LAT LON ALT\n");
        break;
    default: printToScrollWindow(format("PKT: %X\nSize: %zX(hex)\n\n", packet.id, size));
    }
    if (packet.id == awaitedId) tsipReplyReceived();
    return taken;
}

/// The receiver forgets its options when it loses power, so it is set up each time it is opened.
void tsipSetIoOptions(int port) {
    // The count is kept so that tsipPoll can tell a reopened port: set up at 1 and now at 2, it
    // sends the options again.
    setUpWhenOpened = times_opened(port);
    ec_set_lines(port, true, true);
    // Among other things: positions as latitude and longitude, in double precision.
    send_packet(port, IoOptions, "\x12\x02\x02\x02");
}

} // namespace

void tsipInit(int port) {
    state.gpsPort = port;
    tsipResetReader();
    tsipSetIoOptions(port);
}

bool tsipPoll(int port) {
    if (port != state.gpsPort) return false;
    if (times_opened(port) != setUpWhenOpened) tsipSetIoOptions(port);
    // The count is taken once, so bytes that come in during the loop wait for the next poll and
    // the call stays bounded.
    for (int waiting = rx_count(port); waiting > 0; --waiting) {
        const auto byte = get_char(port);
        if (!byte) {
            printToScrollWindow("Timeout\n");
            return false;
        }
        const auto packet = tsipReadPacket(static_cast<char>(*byte));
        if (!packet) continue;
        const bool taken = tsipDispatch(*packet);
        // Without the reset, bytes that follow would be added to the packet already handled.
        tsipResetReader();
        if (taken) return true;
    }
    return false;
}

const char* tsipErrorText(TsipError error) {
    // There is no default case, so a compiler can warn when an enumerator is added without a text.
    switch (error) {
    case TsipError::None: return "Ok";
    case TsipError::BadFix: return "Position out of range";
    case TsipError::RepeatedFix: return "Position repeats the last one";
    case TsipError::Unhealthy: return "Receiver unhealthy";
    case TsipError::BadSatellites: return "Satellite number out of range";
    case TsipError::NegativeTime: return "GPS time out of range";
    }
    return "Unknown";
}

// The reference is to the live state, whose figures change with later polls.
const GpsState& tsipState() {
    return state;
}

bool parse_tsip(NAV& nav) {
    nav.setPosition({state.fixLat, wrapSigned(state.fixLon)});
    nav.gps.quality = state.pdop;
    return true;
}

} // namespace vantry
