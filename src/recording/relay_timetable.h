#pragma once

#include "platform/gui/forms/form.h"

namespace vantry {

/// Closes each relay of the timetable for three seconds, at the clock times that are a whole
/// multiple of its interval. To be called once a second.
void relayService();

int relayForm(const FormItem& menuItem);

} // namespace vantry
