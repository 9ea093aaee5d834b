#pragma once

#include "platform/gui/forms/form.h"

namespace vantry {

/// Which position sensor the ship is steered by.
int select_active_sensor(const FormItem& menuItem);

/// Which kind of sensor gives the heading.
int pick_gyro(const FormItem& menuItem);

/// Which position sensors the chart marks.
int selectDisplaySensors(const FormItem& menuItem);

} // namespace vantry
