#pragma once

#include "platform/gui/window.h"

#include <optional>

namespace vantry {

/// Follows the pointer for as long as its button is held, and once more where it was let go.
void trackPointer(const std::function<void(Point)>& follow);

/// Moves or resizes a window with the pointer, whose button went down at `grip`.
void dragWindow(Window& window, Point grip);
void resizeWindow(Window& window, Point grip);

/// Lets the operator mark a rectangle with a press at each of two corners, in screen coordinates.
/// The arrow keys and Enter do the same with a cross of their own. Esc, or a press outside the
/// limits, gives nothing.
std::optional<Rect> dragRect(const Rect& limits);

} // namespace vantry
