#pragma once

#include <cstdint>
#include <optional>

// Eight relays behind a latch at the board's base address, and eight input lines at the next.
// Once the board has been found missing, nothing here touches it.
namespace vantry {

/// Looks for the board, if the settings enable it, and opens all its relays.
void relayInit();

bool relayBoardMissing();

void relaySet(int relay, bool closed);
void relaysOff();

/// A bit for each closed relay.
uint8_t relayRead();

/// Whether an input line is high; nothing without a board.
std::optional<bool> relayInput(int line);

} // namespace vantry
