#pragma once

#include "platform/gui/forms/form.h"

// Which of the optional boards are fitted. Each answers its ending item.
namespace vantry {

int relayDialog(const FormItem& menuItem);
int videoDialog(const FormItem& menuItem);

} // namespace vantry
