#pragma once

#include "platform/gui/forms/form.h"

namespace vantry {

/// Edits the ten range stations, one at a time. Answers 1 after Okay.
int editStations(const FormItem& menuItem);

} // namespace vantry
