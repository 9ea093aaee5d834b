/*
 * Moves bytes through a table of four function pointers, bound to the multi-port board's routines
 * at first and replaceable as a whole. Opening and closing do not use the table but go by
 * smartPortPresent, so the two have to agree on who serves the ports. Strings and packets are
 * built on put_char after a check for room. The line reader goes to the board directly and keeps
 * its unfinished lines here, apart from the line in a port's record.
 */
#include "sensors/ports/serial.h"

#include "core/records/far_data.h"
#include "core/system/event_log.h"
#include "core/system/messages.h"
#include "platform/gui/forms/boxes.h"
#include "platform/host/devices/serial_lines.h"
#include "platform/host/process.h"
#include "platform/serial/board_driver.h"
#include "sensors/ports/ec_comm.h"

namespace vantry {
namespace {

constexpr int xonXoffMode = 1;
constexpr uint8_t xon = 0x11;
constexpr int16_t noInstrument = 99;
constexpr int notOpened = 1; ///< as the board's driver answers for a port that it cannot open
constexpr size_t longestLine = decltype(COM::line)::longest;

/// What `read_string` has received of each port's next line.
std::array<std::string, portCount> unfinishedLines;

// Callers ask for the waiting count first, so an empty answer here is an event worth logging and
// showing, not the normal sign of a quiet port.
std::optional<uint8_t> smartport_get_char(int port) {
    const auto byte = boardReceive(port);
    if (!byte) {
        const std::string text = format("Timeout: port %d\n", port);
        logEvent(text);
        printToScrollWindow(text);
    }
    return byte;
}

bool smartport_put_char(int port, uint8_t byte) {
    const bool sent = boardSend(port, byte);
    if (!sent) print("Timeout while transmitting a byte\n");
    return sent;
}

int smartport_rx_count(int port) {
    return boardBytesWaiting(port);
}

CommCallbacks bound{smartport_get_char, smartport_put_char, smartport_rx_count, boardSendRoom};

bool set_handshaking(int port, int mode) {
    const bool set = boardHandshake(port, mode);
    // XON tells a device that an earlier XOFF has stopped that it may send again. Without room the
    // byte is left out, since put_char could only time out.
    if (mode == xonXoffMode && tx_room(port) > 0) put_char(port, xon);
    return set;
}

} // namespace

void set_comm_callbacks(const CommCallbacks& callbacks) {
    bound = callbacks;
}

bool set_port_params(COM& com) {
    com.lineLen = 0;
    // The kit's ports return here, so handshaking is set on the board alone.
    if (!smartPortPresent)
        return ec_open_port(com.port, com.baud, com.parity, com.dataBits, com.stopBits);

    const bool open = boardInitialise(
        com.port, line_control_byte(com.parity, com.dataBits, com.stopBits), com.baud);
    // A device that is plugged in later needs its handshake too.
    if (!set_handshaking(com.port, com.handshake) && open)
        print(format("Unable to set handshaking on COM%d\n", com.port + 1));
    return open;
}

void close_port(int port) {
    smartPortPresent ? boardClose(port) : ec_close_port(port);
}

void close_ports() {
    // With the kit, ec_close_port ignores the numbers from commPortCount on, so the loop can run
    // over all ports in either case.
    for (int port = 0; port < portCount; ++port) close_port(port);
    if (!smartPortPresent) ec_close_all();
    host::releaseLines();
}

void set_baud() {
    for (COM& com : farData.com) {
        // The order of the two tests matters: a port that is not enabled must not be opened by the
        // second.
        if (!com.enabled || set_port_params(com)) continue;
        com.enabled = 0;
        com.kind = noInstrument;
        messageBox("sensor",
                   format("set_baud(): %d Can't Open %s", notOpened, com.portName.str().c_str()));
    }
}

uint8_t line_control_byte(char parity, int dataBits, int stopBits) {
    // Even parity, 7 data bits and 1 stop bit give 0x18 | 2 = 0x1A; no parity, 8 and 1 give 0x03.
    // A count of data bits outside 5 to 8 leaves the low bits 0, which is the code for 5.
    uint8_t byte = parity == 'E' ? 0x18 : parity == 'O' ? 0x08 : 0;
    if (dataBits >= 5 && dataBits <= 8) byte |= dataBits - 5;
    if (stopBits == 2) byte |= 0x04;
    return byte;
}

std::optional<uint8_t> get_char(int port) {
    return bound.getCharFn(port);
}
bool put_char(int port, uint8_t byte) {
    return bound.putCharFn(port, byte);
}
int rx_count(int port) {
    return bound.rxCountFn(port);
}
std::vector<std::string> read_string(const COM& com) {
    if (com.port >= portCount) return {};
    // Counted once, so bytes that arrive during the loop are left for the next call and a steady
    // stream cannot hold the caller here.
    const int waiting = smartport_rx_count(com.port);
    std::string& line = unfinishedLines[com.port];
    int received = 0;
    std::vector<std::string> lines;
    for (; received < waiting; ++received) {
        const auto byte = boardReceive(com.port);
        if (!byte) break;
        line += static_cast<char>(*byte);
        // The exchange empties the kept line, so the next byte starts a new one and the length
        // test below sees 0.
        if (*byte == '\n') lines.push_back(std::exchange(line, {}));
        // As on the receive road, a line that never ends is dropped before it outgrows a record.
        if (line.size() == longestLine) line.clear();
    }
    if (received < waiting)
        print(format("read_string failed %s at %d retv %d bytes %d\n", com.portName.str().c_str(),
                     com.port, received, waiting));
    return lines;
}

int tx_room(int port) {
    return bound.txRoomFn(port);
}
int times_opened(int port) {
    return host::timesConnected(port);
}
int times_refused(int port) {
    return host::timesRefused(port);
}

bool send_string(int port, std::string_view bytes) {
    // The results of put_char are not looked at, so this test beforehand is what keeps a message
    // whole.
    if (countOf(bytes) > tx_room(port)) return false;
    for (const char byte : bytes) put_char(port, byte);
    return true;
}

bool send_packet(int port, uint8_t id, std::string_view data) {
    if (data.empty()) return false;
    std::string packet{dle, static_cast<char>(id)};
    // Doubling keeps a data byte of 0x10 from being read as the start of the end mark. Id 0x20
    // with data 41 10 goes out as 10 20 41 10 10 10 03, and send_string needs room for that longer
    // form.
    for (const char byte : data) packet.append(byte == dle ? 2 : 1, byte);
    return send_string(port, packet + dle + etx);
}

} // namespace vantry
