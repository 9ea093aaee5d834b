#pragma once

#include "platform/gui/forms/form.h"
#include "platform/gui/gui.h"

namespace vantry {

/// The configuration program from start-up to exit. Answers its exit code.
int runConfigProgram(const Arguments& arguments, const DisplayOpener& openDisplay);

/// The pull-down of the settings that the program edits, once the menu is up.
FormRecord* settingsPullDown();

} // namespace vantry
