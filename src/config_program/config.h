#pragma once

#include "platform/gui/gui.h"

namespace vantry {

/// The configuration program from start-up to exit. Answers its exit code.
int runConfigProgram(const Arguments& arguments, const DisplayOpener& openDisplay);

} // namespace vantry
