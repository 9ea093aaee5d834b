#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantry {

/// Searches the I/O addresses for the multi-port board, and answers its base address.
std::optional<int> findSmartPort(bool verbose);

// Here drives count from 1 for A:, as in the settings, and 0 is the current drive.

/// Free bytes; 0 for a drive that does not answer.
uint64_t diskFree(int drive);

/// Never 0: a path without a drive letter is on the current drive.
int driveOfPath(std::string_view path);

constexpr char driveLetter(int drive) {
    return static_cast<char>('A' + drive - 1);
}

} // namespace vantry
