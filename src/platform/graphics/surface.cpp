#include "platform/graphics/surface.h"

#include <array>

namespace vantry {

uint32_t rgbOf(Color color) {
    // The usual sixteen hues, toned so that each but white shows on the white chart.
    static constexpr std::array<uint32_t, color::count> palette{
        0x000000, 0x173A66, 0x14853B, 0x0E8A96, 0xB3202A, 0x93309C, 0x9A5B16, 0xD3D9E0,
        0x6F7780, 0x3F7DF0, 0x45CC5A, 0x45D0E0, 0xF0483E, 0xEE62E0, 0xF2D32C, 0xFFFFFF};
    return palette[colorOf(color)];
}

int brightnessOf(Color color) {
    const auto rgb = static_cast<int>(rgbOf(color));
    return (299 * (rgb >> 16) + 587 * (rgb >> 8 & 0xFF) + 114 * (rgb & 0xFF)) / 1000;
}

Surface::Surface(Size size, Color fill)
    : extent(size), pixels(static_cast<size_t>(size.width) * size.height, fill), changed(bounds()) {
}

} // namespace vantry
