#pragma once

#include "platform/gui/window.h"

namespace vantry {

/// The product's short name, the title of most boxes.
constexpr const char* shortName = "Vant";

/// The window under the side panel; null until the chart's windows are open.
inline std::unique_ptr<Window> scrollWn;

/// Shows a running message, if there is a window for it yet.
void printToScrollWindow(std::string_view text);

/// Prints the text as it stands; a printer that is not ready drops it.
void printText(std::string_view text);

/// The same behind the time, as one line.
void printLine(std::string_view text);

} // namespace vantry
