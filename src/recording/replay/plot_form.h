#pragma once

#include "platform/gui/forms/form.h"

namespace vantry {

/// Asks what to replay and starts it; while a replay is on, ends that one instead.
int plotMenu(const FormItem& menuItem);

/// The stored settings in a box.
void dumpPlotSettings();

} // namespace vantry
