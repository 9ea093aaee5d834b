#pragma once

#include "platform/gui/forms/form.h"

namespace vantry {

/// Edits the ten ports, one at a time. Answers 0, or FormNotLoaded.
int port_setup_form(const FormItem& menuItem);

/// Empties every port's NAV record, leaving the port's number as its id.
void clear_nav_records();

} // namespace vantry
