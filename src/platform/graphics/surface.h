#pragma once

#include "platform/host/geometry.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vantry {

/// One of the PC's sixteen colours.
using Color = uint8_t;

namespace color {
constexpr int count = 16;
constexpr Color black = 0;
constexpr Color blue = 1;
constexpr Color green = 2;
constexpr Color red = 4;
constexpr Color lightGray = 7;
constexpr Color darkGray = 8;
constexpr Color white = 15;
} // namespace color

/// Any stored number as a colour.
constexpr Color colorOf(int number) {
    return static_cast<Color>(number & 15);
}

/// 0xRRGGBB.
uint32_t rgbOf(Color color);

/// How bright a colour looks, 0 to 255.
int brightnessOf(Color color);

/// A picture that remembers which part of it has changed.
class Surface {
public:
    Surface(Size size, Color fill);

    Rect bounds() const { return makeRect({}, extent); }
    Color* row(int y) { return pixels.data() + static_cast<ptrdiff_t>(y) * extent.width; }
    Color at(Point p) const { return pixels[p.y * extent.width + p.x]; }

    void markChanged(const Rect& area) { changed = enclosing(changed, area); }
    Rect takeChanges() { return std::exchange(changed, {}); }

private:
    Size extent;
    std::vector<Color> pixels;
    Rect changed;
};

} // namespace vantry
