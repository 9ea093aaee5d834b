#pragma once

#include <string_view>

namespace vantry {

/// Appends the time and the text to the event log, which it opens if need be.
void logEvent(std::string_view text);

/// The next event opens the log again, at whatever path the settings then give.
void closeLog();

} // namespace vantry
