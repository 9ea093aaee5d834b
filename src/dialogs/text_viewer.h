#pragma once

#include "core/status.h"
#include "dialogs/form_helpers.h"

namespace vantry {

enum ViewResult { Viewed = 0, FileNotAvailable = -2, FileNotOpened = -4 };

/// Shows a text file, 8 to 18 lines of 20 to 132 columns at a time, with a button to print it.
ViewResult viewTextFile(const std::string& name, Point position = upperLeft, int lines = 10,
                        int cols = 50);

/// Shows a text by way of a temporary file: Ok, NoTemporaryName, or CannotOpen after a box.
Status viewListing(std::string_view text);

} // namespace vantry
