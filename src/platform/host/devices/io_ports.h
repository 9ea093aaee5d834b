#pragma once

#include <cstdint>

// A private I/O address space. It holds the multi-port board's signature and the relay board's two
// registers, as far as "host.toml" fits those boards, and reads 0xFF everywhere else.
namespace vantry::host {

uint8_t inByte(int address);
void outByte(int address, uint8_t value);

/// Only the multi-port board answers a 16-bit read, so a search for it touches no real hardware.
uint16_t inWord(int address);

} // namespace vantry::host
