#pragma once

#include "core/records/nav_record.h"

#include <optional>

namespace vantry {

/// The line for the HUX system: time and position, then the instrument's own message. Only a range
/// fix and a fix of the towed fish have one.
std::optional<std::string> formatHUXLine(const NAV& nav);

} // namespace vantry
