/*
 * Loads a font of pen strokes, one character to a line of the file, and draws text with it as
 * lines on a canvas. A glyph's first two characters are its left and right edges, and the rest are
 * pairs of x and y in which a space as x lifts the pen. Drawing and measuring share the same
 * lookup and rounded advance, so the widths agree.
 */
#include "platform/graphics/stroke_font.h"

#include "platform/host/files/file.h"

#include <cmath>

namespace vantry {
namespace {

constexpr size_t fileLimit = 4096;

// In the font's own units.
constexpr double capitalWidth = 14;
constexpr double capitalHeight = 21;
// 'R' + 9 is 91, so a y character of code 91 lies on the origin's row and smaller codes lie above
// it.
constexpr int baseLine = 'R' + 9;

/// The strokes of a character, or null for one that the font does not draw.
const std::string* glyphOf(const StrokeFont& font, char c) {
    // The first line is the space, so 'A' is at 65 - 32 = 33.
    const int index = c - ' ';
    if (index < 0 || index >= countOf(font.glyphs) || font.glyphs[index].size() < 2) return nullptr;
    return &font.glyphs[index];
}

/// From a character's left edge to the next one's.
int advanceOf(const std::string& glyph, double across) {
    return static_cast<int>(std::round((glyph[1] - glyph[0]) * across));
}

} // namespace

std::optional<StrokeFont> loadFontFile(std::string_view path, std::error_code& why) {
    const auto file = host::readFile(path, fileLimit, why);
    if (!file) return std::nullopt;
    return StrokeFont{splitLines(*file)};
}

// The canvas is a copy, so the caller's pen stays where it was.
void drawString(Canvas canvas, const StrokeFont& font, Point origin, Size size,
                std::string_view text) {
    const double across = size.width / capitalWidth;
    const double down = size.height / capitalHeight;
    int x = origin.x;
    for (const char c : text) {
        const std::string* drawn = glyphOf(font, c);
        if (!drawn) continue;
        const std::string& glyph = *drawn;
        bool lifted = true;
        // An unpaired last character is ignored.
        for (size_t i = 2; i + 1 < glyph.size(); i += 2) {
            const Vertex point(x + std::round((glyph[i] - glyph[0]) * across),
                               origin.y + std::round((glyph[i + 1] - baseLine) * down));
            if (lifted)
                canvas.moveTo(point);
            else if (glyph[i] != ' ')
                canvas.lineTo(point);
            lifted = glyph[i] == ' ';
        }
        x += advanceOf(glyph, across);
    }
}

int stringWidth(const StrokeFont& font, Size size, std::string_view text) {
    int width = 0;
    for (const char c : text)
        if (const std::string* glyph = glyphOf(font, c))
            width += advanceOf(*glyph, size.width / capitalWidth);
    return width;
}

} // namespace vantry
