#pragma once

#include "platform/gui/forms/form.h"

// How positions and angles are written. Each answers its ending item.
namespace vantry {

int coordSysDialog(const FormItem& menuItem);
int unitsDialog(const FormItem& menuItem);

} // namespace vantry
