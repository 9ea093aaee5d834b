#include "sensors/decoders/tsip.h"

#include "core/system/messages.h"
#include "core/text/calendar.h"
#include "platform/host/bytes.h"
#include "sensors/ports/ec_comm.h"
#include "sensors/ports/serial.h"

namespace vantry {
namespace {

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

constexpr size_t longestPacket = 250;
constexpr uint8_t unusableHealth = 3;
constexpr int highestSatellite = 32;
constexpr double secondsPerWeek = 604800;
constexpr double earthRadius = 6378137;

struct Packet {
    uint8_t id = 0;
    std::string data;

    /// The protocol sends the most significant byte first.
    template <Record T>
    T get(size_t offset) const {
        std::string bytes = data.substr(offset, sizeof(T));
        std::ranges::reverse(bytes);
        T value{};
        fillFrom(value, bytes);
        return value;
    }
};

GpsState state;
int setUpWhenOpened = -1; ///< how many times the port had been opened when the receiver was set up
std::optional<Packet> arriving;
bool dleSeen = false;
bool skipFirstFix = true; ///< the first may be left over from before the receiver was set up

/// Takes one byte; answers the packet that it ends.
std::optional<Packet> tsipReadPacket(char byte) {
    const bool escaped = std::exchange(dleSeen, byte == dle && !dleSeen);
    if (dleSeen) return std::nullopt;
    if (escaped && byte == etx) return std::exchange(arriving, std::nullopt);
    if (escaped && byte != dle)
        arriving = Packet{static_cast<uint8_t>(byte), ""};
    else if (arriving && arriving->data.size() < longestPacket)
        arriving->data += byte;
    return std::nullopt;
}

void tsipDecodeTime(const Packet& packet) {
    if (packet.data.size() < 6 || packet.get<float>(0) < 0) return;
    state.timeOfWeek = packet.get<float>(0);
    state.week = packet.get<int16_t>(4);
}

void tsipDecodeSatDop(const Packet& packet) {
    if (packet.data.size() != 21) return;
    const auto satellite = [&](size_t i) { return static_cast<int>(packet.get<int8_t>(1 + i)); };
    const std::array sv{satellite(0), satellite(1), satellite(2), satellite(3)};
    if (std::ranges::min(sv) < 0 || std::ranges::max(sv) > highestSatellite)
        return printToScrollWindow(format("Bad Sat Dop Fixmode %d SV's %02d, %02d, %02d, %02d\n",
                                          packet.get<uint8_t>(0), sv[0], sv[1], sv[2], sv[3]));
    state.svPrn = sv;
    state.svCount = countOf(sv) - static_cast<int>(std::ranges::count(sv, 0));
    state.pdop = std::abs(packet.get<float>(5));
    state.hdop = std::abs(packet.get<float>(9));
    state.vdop = std::abs(packet.get<float>(13));
    printToScrollWindow(format("SV%02d SV%02d SV%02d SV%02d \n", sv[0], sv[1], sv[2], sv[3]));
}

void tsipDecodeHealth(const Packet& packet) {
    if (packet.data.size() < 2) return;
    state.health = packet.get<uint8_t>(0);
    state.errorCode = packet.get<uint8_t>(1);
}

void tsipDecodeOpParams(const Packet& packet) {
    if (packet.data.size() != 17) return;
    state.dynamics = packet.get<uint8_t>(0);
    state.elevationMask = packet.get<float>(1);
    state.signalMask = packet.get<float>(5);
    state.pdopMask = packet.get<float>(9);
    state.pdopSwitch = packet.get<float>(13);
}

bool tsipDecodeFix(const Packet& packet) {
    if (packet.data.size() != 36) return false;
    if (std::exchange(skipFirstFix, false)) return true;
    const auto lat = packet.get<double>(0);
    const auto lon = packet.get<double>(8);
    const auto altitude = packet.get<double>(16);
    const auto timeOfFix = packet.get<float>(32);
    if (state.health == unusableHealth || timeOfFix == state.timeOfFix) return false;
    if (!(timeOfFix >= 0 && timeOfFix <= secondsPerWeek && std::abs(lat) <= pi / 2 &&
          std::abs(lon) <= twoPi && std::abs(altitude) <= earthRadius)) {
        printToScrollWindow("BAD Fix data \n");
        return false;
    }
    state.fixLat = static_cast<float>(lat);
    state.fixLon = static_cast<float>(lon);
    state.fixAlt = static_cast<float>(altitude);
    state.timeOfFix = timeOfFix;
    return true;
}

/// True for a position that was taken.
bool tsipDispatch(const Packet& packet) {
    state.lastPacketTime = clockSecond();
    bool taken = false;
    switch (packet.id) {
    case GpsTime:
        tsipDecodeTime(packet);
        printToScrollWindow("GPS Time\n");
        break;
    case SatellitesInUse: tsipDecodeSatDop(packet); break;
    case Version: state.version = packet.data.substr(0, 10); break;
    case Health: tsipDecodeHealth(packet); break;
    case MachineId: state.machineId = packet.get<uint8_t>(0); break;
    case OperatingParameters: tsipDecodeOpParams(packet); break;
    case Velocity: printToScrollWindow("Velocity\n"); break;
    case PositionFix:
        taken = tsipDecodeFix(packet);
        printToScrollWindow("Position Fix LAT LON ALT\n");
        break;
    default:
        printToScrollWindow(format("PKT: %X\nSize: %zX(hex)\n\n", packet.id, packet.data.size()));
    }
    return taken;
}

/// The receiver forgets its options when it loses power, so it is set up each time it is opened.
void tsipSetIoOptions(int port) {
    setUpWhenOpened = times_opened(port);
    ec_set_lines(port, true, true);
    // Among other things: positions as latitude and longitude, in double precision.
    send_packet(port, IoOptions, "\x12\x02\x02\x02");
}

} // namespace

void tsipInit(int port) {
    state.gpsPort = port;
    arriving.reset();
    dleSeen = false;
    tsipSetIoOptions(port);
}

bool tsipPoll(int port) {
    if (port != state.gpsPort) return false;
    if (times_opened(port) != setUpWhenOpened) tsipSetIoOptions(port);
    for (int waiting = rx_count(port); waiting > 0; --waiting) {
        const auto byte = get_char(port);
        if (!byte) {
            printToScrollWindow("Timeout\n");
            return false;
        }
        const auto packet = tsipReadPacket(static_cast<char>(*byte));
        if (packet && tsipDispatch(*packet)) return true;
    }
    return false;
}

const GpsState& tsipState() {
    return state;
}

bool parse_tsip(NAV& nav) {
    nav.setPosition({state.fixLat, wrapSigned(state.fixLon)});
    nav.gps.quality = state.pdop;
    return true;
}

} // namespace vantry
