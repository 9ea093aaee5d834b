#pragma once

#include "platform/graphics/canvas.h"

#include <optional>
#include <system_error>

namespace vantry {

/// A font of pen strokes that can be drawn at any size.
///
/// Its file has one line for each character from the blank on. A line is pairs of letters, each
/// counted from 'R': first the left and right edge, then the points, with " R" to lift the pen.
struct StrokeFont {
    std::vector<std::string> glyphs;
};

/// Nothing, saying why, when the file cannot be opened.
std::optional<StrokeFont> loadFontFile(std::string_view path, std::error_code& why);

/// Draws from the left end of the base line; the size is that of a capital letter.
void drawString(Canvas canvas, const StrokeFont& font, Point origin, Size size,
                std::string_view text);

/// How far the text reaches to the right of its origin at that size.
int stringWidth(const StrokeFont& font, Size size, std::string_view text);

} // namespace vantry
