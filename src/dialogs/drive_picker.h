#pragma once

#include <string>
#include <vector>

namespace vantry {

/// Such as {"A:", "C:"}.
std::vector<std::string> listDrives();

/// Answers the chosen drive, 0 for A:; Esc answers the current drive.
int selectDrive(std::string_view current);

/// Shows and clears a pending critical error. False when there was none.
bool reportCriticalError();

} // namespace vantry
