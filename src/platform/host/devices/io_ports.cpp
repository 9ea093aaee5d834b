/*
 * Answers port reads from the settings and from a register file, in which a relay's port address
 * is also the byte's offset. The file is opened for each access and closed on return, so no state
 * is kept here.
 */
#include "platform/host/devices/io_ports.h"

#include "platform/host/files/walk.h"
#include "platform/host/settings.h"

#include <fcntl.h>
#include <unistd.h>

namespace vantry::host {
namespace {

constexpr uint8_t emptyAddress = 0xFF;
constexpr int boardBase = 0x280;
constexpr uint16_t boardSignature = 0x5053;

bool isRelayRegister(int address) {
    return address == settings().relayBase || address == settings().relayBase + 1;
}

// Bit i is set when serial device i has a name: devices 0 and 2 alone give 1 + 4 = 5.
uint8_t activePortMask() {
    uint8_t mask = 0;
    for (int i = 0; i < 8; ++i)
        if (!settings().serialDevices[i].empty()) mask |= 1 << i;
    return mask;
}

} // namespace

uint8_t inByte(int address) {
    if (!isRelayRegister(address))
        return settings().board && address == boardBase ? activePortMask() : emptyAddress;
    std::error_code ignored;
    const Descriptor registers = openWhereItLeads(settings().relayRegisters, O_RDONLY, ignored);
    uint8_t value = 0;
    // A file that did not open has the descriptor -1, so pread fails and the port reads as an
    // empty address.
    return pread(registers.get(), &value, 1, address) == 1 ? value : emptyAddress;
}

void outByte(int address, uint8_t value) {
    if (!isRelayRegister(address)) return;
    // As on a real bus, only reading back tells whether anything took the byte.
    std::error_code ignored;
    const Descriptor registers = openWhereItLeads(settings().relayRegisters, O_WRONLY, ignored);
    [[maybe_unused]] const ssize_t written = pwrite(registers.get(), &value, 1, address);
}

uint16_t inWord(int address) {
    return settings().board && address == boardBase + 2 ? boardSignature : 0xFFFF;
}

} // namespace vantry::host
