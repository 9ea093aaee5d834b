#pragma once

namespace vantry {

/// Attaches each command to its position in the main menu.
void setMenuCallbacks();

} // namespace vantry
