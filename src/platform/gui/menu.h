#pragma once

#include "platform/gui/forms/form.h"

namespace vantry {

/// Fills the screen with the title line, the menu bar and an empty work area. Calling it again
/// rebuilds them.
void openMainWindow(std::string_view title, FormRecord& menu);

/// The screen below the menu bar.
Rect workArea();

/// Lets the operator work the menu bar and runs the commands chosen there. It returns, with every
/// pull-down closed, after Esc or a press outside the menus.
///
/// Unless the bar has the option `staysOpen`, choosing a command closes the pull-downs, so that
/// the screen behind them lives on while the command's dialog is up.
void runMenu(FormRecord& menu);

/// The entry at a path of positions, such as {1, 3, 2}; null when the tree has none there.
FormItem* menuItemAt(FormRecord& menu, const std::vector<int>& path);

} // namespace vantry
