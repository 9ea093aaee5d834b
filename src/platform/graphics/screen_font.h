#pragma once

#include "platform/host/text.h"

#include <cstdint>

namespace vantry {

/// A fixed-pitch bitmap font of 256 characters.
struct ScreenFont {
    int width;
    int height;
    const uint16_t* rows; ///< `height` rows for each character, the leftmost pixel in the top bit

    int widthOf(std::string_view text) const { return width * countOf(text); }
};

// The build makes these from the Terminus fonts.
extern const ScreenFont smallFont;
extern const ScreenFont regularFont;
extern const ScreenFont boldFont;
extern const ScreenFont largeFont;

/// The cell of the regular and the bold font.
constexpr int charWidth = 8;
constexpr int lineHeight = 16;

} // namespace vantry
