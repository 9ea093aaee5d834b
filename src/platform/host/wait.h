#pragma once

#include "platform/host/display.h"

namespace vantry::host {

/// The one place where the programs sleep. It moves the bytes of the serial lines and the printer
/// and answers what the operator has done meanwhile. It returns at once when `maySleep` is false,
/// and for as long as the program keeps taking received bytes.
std::vector<Input> wait(Display& display, bool maySleep);

} // namespace vantry::host
