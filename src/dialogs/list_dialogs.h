#pragma once

#include "platform/gui/forms/open_form.h"

namespace vantry {

/// The most entries that a list of lines, sites or directories offers.
constexpr int mostListEntries = 100;

struct PickOptions {
    Point position = centered;
    int start = 0;                ///< the entry chosen at first; the top one if there is no such
    bool fourButtons = false;     ///< Default and Help as well as Okay and Cancel
    bool defaultGoesBack = false; ///< Default returns to the first choice
    bool escapeCancels = true;
};

/// The position of the chosen entry.
std::optional<int> pickOneDialog(std::string_view title, const std::vector<std::string>& entries,
                                 const PickOptions& options = {});

/// Marks are '+' or ' ', one for each entry.
std::optional<std::string> pickManyDialog(std::string_view title,
                                          const std::vector<std::string>& entries,
                                          std::string marks, Point position);

constexpr char markOf(bool marked) {
    return marked ? '+' : ' ';
}

} // namespace vantry
