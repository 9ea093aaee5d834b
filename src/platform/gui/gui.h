#pragma once

#include "platform/host/display.h"

#include <functional>

namespace vantry {

using Arguments = std::vector<std::string>;
using DisplayOpener = std::function<std::unique_ptr<host::Display>(const std::string&, Size)>;

/// Opens the screen. A switch such as "/800x600" or "/mono" among the arguments chooses the kind.
void guiStart(const std::string& title, const Arguments& arguments, const DisplayOpener& open);

/// Closes the screen and prints the closing message on the text screen.
void guiExit(std::string_view message);

} // namespace vantry
