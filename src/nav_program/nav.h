#pragma once

#include "platform/gui/gui.h"

namespace vantry {

/// The navigation program from start-up to exit. Answers its exit code.
int runNavProgram(const Arguments& arguments, const DisplayOpener& openDisplay);

} // namespace vantry
