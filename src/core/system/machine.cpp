#include "core/system/machine.h"

#include "platform/host/devices/io_ports.h"
#include "platform/host/files/drives.h"
#include "platform/host/process.h"
#include "platform/host/text.h"

#include <algorithm>

namespace vantry {
namespace {

constexpr uint16_t boardSignature = 0x5053;

/// Disk, game, network, printer and display adapters live here and resent being read.
constexpr int standardAdapters[] = {0x1F2, 0x202, 0x362, 0x382, 0x3A2, 0x3B2, 0x3C2, 0x3D2};

void reportBoard(int base) {
    std::string report =
        format("Smartport found at port %04X (%04X)\nPorts: [", base, boardSignature);
    const uint8_t active = host::inByte(base);
    for (int i = 0; i < 8; ++i) report += format("%d ", active >> i & 1 ? i + 1 : 0);
    // One print for the whole line: a text after one that left its line open starts a line anew.
    print(report + "] are active\n");
}

} // namespace

std::optional<int> findSmartPort(bool verbose) {
    for (int address = 0x102; address <= 0x3F1; ++address) {
        if (std::ranges::count(standardAdapters, address) != 0) continue;
        const uint16_t word = host::inWord(address);
        if (verbose) print(format("Searched port %04X found %04X\n", address, word));
        if (word != boardSignature) continue;
        if (verbose) reportBoard(address - 2);
        return address - 2;
    }
    return std::nullopt;
}

uint64_t diskFree(int drive) {
    return host::freeSpace(drive == 0 ? host::currentDrive : drive - 1).value_or(0);
}

int driveOfPath(std::string_view path) {
    const std::string drive = splitPath(path).drive;
    return (drive.empty() ? host::currentDrive : upperCase(drive[0]) - 'A') + 1;
}

} // namespace vantry
