#include "sensors/relay_board.h"

#include "core/records/configuration.h"
#include "platform/host/devices/io_ports.h"
#include "platform/host/process.h"

namespace vantry {
namespace {

int relayBase = 0x330;
bool missing = false;

uint8_t readInputs() {
    return host::inByte(relayBase + 1);
}

/// Closes every relay, for the latch to be read back.
void relayProbe() {
    if (!missing) host::outByte(relayBase, 0xFF);
}

} // namespace

void relayInit() {
    if (!getConfig().relayBoardEnabled) return;
    relayBase = getConfig().baseAddress;
    relayProbe();
    const bool latched = relayRead() == 0xFF;
    // The probe closed every relay, and nothing touches a board found missing again, not even the
    // exit: so they are opened whatever answered.
    relaysOff();
    // An address with nothing behind it reads as all ones too, so the latch must also hold none.
    missing = !latched || relayRead() != 0;
    if (missing) print("relay board not found\n");
}

bool relayBoardMissing() {
    return missing;
}

void relaySet(int relay, bool closed) {
    if (missing) return;
    // The board's access sequence reads the inputs before each use of the latch.
    readInputs();
    const uint8_t latch = relayRead();
    readInputs();
    host::outByte(relayBase, closed ? latch | 1 << relay : latch & ~(1 << relay));
}

void relaysOff() {
    if (!missing) host::outByte(relayBase, 0);
}

uint8_t relayRead() {
    return missing ? 0 : host::inByte(relayBase);
}

std::optional<bool> relayInput(int line) {
    if (missing) return std::nullopt;
    return (readInputs() >> line & 1) != 0;
}

} // namespace vantry
