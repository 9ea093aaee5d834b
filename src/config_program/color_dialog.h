#pragma once

#include "platform/gui/forms/form.h"

// The colours of the screen, which both programs show.
namespace vantry {

/// Edits the foreground colour when that is the entry's text, and the background otherwise.
/// Answers its ending item.
int colorDialog(const FormItem& menuItem);

/// Shows the whole screen in the configured colours, the menu and its open pull-down included.
void applyColors();

} // namespace vantry
