/*
 * Passes the board driver's requests on to the host's serial lines and keeps no state of its own.
 */
#include "platform/serial/board_driver.h"

#include "platform/host/devices/serial_lines.h"

namespace vantry {

// Bits 0 and 1 hold the data bits less 5, and bit 4 counts only when bit 3 turns parity on. So
// 0x03 means 8 bits, no parity, one stop bit, and 0x1A means 7 bits, even parity, one stop bit.
bool boardInitialise(int port, uint8_t lineControl, unsigned baud) {
    using host::Parity;
    const Parity parity = lineControl & 0x10 ? Parity::Even : Parity::Odd;
    return host::openLine(port, {.baud = static_cast<int>(baud),
                                 .parity = lineControl & 0x08 ? parity : Parity::None,
                                 .dataBits = 5 + (lineControl & 0x03),
                                 .stopBits = lineControl & 0x04 ? 2 : 1});
}

bool boardHandshake(int port, int mode) {
    // The range is checked before the cast, which relies on the host's enumerators having the same
    // numbers as the modes.
    return mode >= 0 && mode <= 2 && host::setHandshake(port, static_cast<host::Handshake>(mode));
}

bool boardSend(int port, uint8_t byte) {
    return host::sendByte(port, byte);
}

std::optional<uint8_t> boardReceive(int port) {
    return host::receiveByte(port);
}

int boardBytesWaiting(int port) {
    return host::bytesWaiting(port);
}

void boardClose(int port) {
    host::closeLine(port);
}

int boardSendRoom(int port) {
    return host::sendRoom(port);
}

} // namespace vantry
