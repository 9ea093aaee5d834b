#pragma once

#include "platform/graphics/surface.h"

namespace vantry {

/// A pair of colours. Scheme 0 colours the whole kit; an item with another scheme shows a swatch of
/// that scheme's foreground.
struct Scheme {
    Color foreground = color::black;
    Color background = color::white;
};

/// Two equal colours would hide the very menu that changes them, so black or white then stands in
/// for the foreground.
void setAllSchemeColors(int foreground, int background);

/// There are 64 schemes; other numbers wrap round.
Scheme getScheme(int number);
void setScheme(int number, Scheme scheme);

/// What the kit paints with, all derived from scheme 0.
struct Theme {
    Color ink;
    Color face;
    Color paper; ///< behind what can be typed or chosen
    Color faint; ///< rules and outlines; equal to `ink` where there is no third colour
};

Theme theme();

} // namespace vantry
