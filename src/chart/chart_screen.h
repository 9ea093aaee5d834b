#pragma once

#include "platform/host/geometry.h"

namespace vantry {

/// Divides the screen among the chart, the side panel and the scroll window, and reads what the
/// chart shows. Without a side panel there is no chart either.
void openGraphWindow();

/// Shows the position under the pointer; unless forced, only when the pointer has moved.
void showStatusLine(Point pointer, bool force);

} // namespace vantry
