#pragma once

#include "platform/gui/forms/form.h"

// The calculators share their last figures for the whole run. Each answers its ending item.
namespace vantry {

/// Range and bearing between two positions.
int rangeBearingForm(const FormItem& menuItem);

/// The position reached by a range and a bearing.
int inverseForm(const FormItem& menuItem);

/// A position's UTM coordinates.
int utmToolForm(const FormItem& menuItem);

/// The working zone of the chart and the plotter.
int utmZoneForm(const FormItem& menuItem);

} // namespace vantry
