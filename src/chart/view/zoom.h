#pragma once

#include "platform/gui/forms/form.h"

namespace vantry {

int pickScale(const FormItem& menuItem);

/// Zooms into a rectangle that the operator marks. Answers 1, 0 when aborted, or EmptyRectangle.
int zoomToRect(const FormItem& menuItem);

/// Centres the chart where the pointer is at the next press or key; 0 if none comes in ten seconds.
int clickCenter(const FormItem& menuItem);

} // namespace vantry
