#pragma once

#include "platform/gui/forms/form.h"

namespace vantry {

/// The pieces of a scroll bar, which lies along the longer side of its rectangle.
struct ScrollBarParts {
    bool vertical;
    Rect back;
    Rect forward;
    Rect thumb;
};

ScrollBarParts scrollBarParts(const Rect& bar, int percent);

/// Works a bar, given in screen coordinates, from a press until the button is let go: an arrow
/// steps and repeats, and anywhere else the thumb follows the pointer.
void workScrollBar(const Rect& bar, Point press, const std::function<void(Scroll)>& scroll);

} // namespace vantry
