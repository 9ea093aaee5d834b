#pragma once

#include <cstdint>
#include <optional>

// The requests that the SmartPort multi-port board's driver serves. Ports count from 0.
namespace vantry {

/// 04h. The line-control byte is the 8250's.
bool boardInitialise(int port, uint8_t lineControl, unsigned baud);

/// 05h: 0 none, 1 XON/XOFF, 2 RTS/CTS.
bool boardHandshake(int port, int mode);

/// 01h; false for a time-out.
bool boardSend(int port, uint8_t byte);

/// 02h; nothing for a time-out.
std::optional<uint8_t> boardReceive(int port);

/// 0Ah.
int boardBytesWaiting(int port);

/// 0Bh.
void boardClose(int port);

/// How many bytes can be sent now without a time-out.
int boardSendRoom(int port);

} // namespace vantry
