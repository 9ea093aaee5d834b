#pragma once

#include "core/records/nav_record.h"
#include "platform/gui/forms/form.h"

// While another sensor gives the ship's position, the difference between each computed and measured
// range is the station's bias.
namespace vantry {

int calibrate_ranges(const FormItem& menuItem);

/// Takes a range message into the calibration, if one is running.
void calibrateWith(const Observations& ranges);

} // namespace vantry
