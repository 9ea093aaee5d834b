#pragma once

#include "platform/gui/forms/form.h"

namespace vantry {

/// Three checks of the computer: its status, its text files and its free memory.
void showSystemInfo();

/// Shows a text file that the operator picks.
int pickTextFileMenu(const FormItem& menuItem);

/// Bytes.
int64_t sumFreeBlocks();

} // namespace vantry
