#pragma once

#include "platform/gui/forms/form.h"

// Where the instruments sit on board, and the sound velocity under it. Each answers its ending
// item.
namespace vantry {

int offsetForm(const FormItem& menuItem);
int vrpForm(const FormItem& menuItem);
int depthCorrectionForm(const FormItem& menuItem);

} // namespace vantry
