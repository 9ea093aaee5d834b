#pragma once

#include "platform/gui/forms/form.h"

namespace vantry {

/// A picker's list is item 0 and its buttons are the items from here on.
constexpr int firstListButton = 9;

/// A form with a list of seven rows above a row of buttons, wide enough for the entries.
FormRecord makeListForm(std::string_view title, const std::vector<std::string>& entries,
                        const std::vector<std::string>& buttons);

/// Runs an open list form for one choice. Answers the button that ended it, or `escaped`.
int pickOne(FormRecord& form, int& chosen);

/// The same for several choices; the marks hold '+' or ' ' for each entry.
int pickMany(FormRecord& form, std::string& marks);

} // namespace vantry
