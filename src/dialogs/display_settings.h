#pragma once

#include "platform/gui/forms/form.h"

// How positions are written, and in which colours the screen is. Each answers its ending item.
namespace vantry {

int coordSysDialog(const FormItem& menuItem);
int unitsDialog(const FormItem& menuItem);

/// Edits the foreground colour when that is the entry's text, and the background otherwise.
int colorDialog(const FormItem& menuItem);

} // namespace vantry
