#pragma once

#include <cstdint>
#include <optional>

// The binding to the serial kit, which serves COM1 and COM2 when there is no multi-port board.
namespace vantry {

bool ec_install_kernel();

/// False for a port above COM2, a rate that the kit has no code for, or a device that is not there.
bool ec_open_port(int port, unsigned baud, char parity, int dataBits, int stopBits);
void ec_close_port(int port);

/// Also removes the kernel.
void ec_close_all();

bool ec_put_char(int port, uint8_t byte);

/// Waits about five seconds for a byte.
std::optional<uint8_t> ec_get_char(int port);
int ec_rx_count(int port);
int ec_tx_room(int port);

/// Does nothing when the board serves the ports.
void ec_set_lines(int port, bool rts, bool dtr);

} // namespace vantry
