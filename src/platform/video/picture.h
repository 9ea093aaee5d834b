#pragma once

#include "platform/host/geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantry {

/// One pixel in the studio range of ITU-R BT.601.
struct Yuv {
    uint8_t y = 16;
    uint8_t u = 128;
    uint8_t v = 128;
};

/// 0xRRGGBB.
uint32_t rgbOf(Yuv pixel);

/// No side of a picture or of a source's frame is longer.
constexpr int longestPictureSide = 4096;

struct Picture {
    Size size;
    std::vector<Yuv> pixels; ///< row by row

    /// A picture whose every pixel is what the function gives for its place.
    template <class Source>
    static Picture from(Size size, Source pixelAt) {
        Picture picture{size, {}};
        picture.pixels.reserve(static_cast<size_t>(size.width) * size.height);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) picture.pixels.push_back(pixelAt(Point{x, y}));
        return picture;
    }

    Picture scaledTo(Size other) const;
};

/// The pixel of a source that shows at a place of its enlarged or reduced image.
inline Point sampleAt(Point place, Size image, Size source) {
    return {place.x * source.width / image.width, place.y * source.height / image.height};
}

/// Each from 1 to 100; 50 leaves the picture as it is.
struct Adjustments {
    int brightness = 50;
    int contrast = 50;
    int saturation = 50;
    int gain = 50;
    int hue = 50;
    bool monochrome = false;
};

void adjust(Picture& picture, const Adjustments& by);

/// A still file: "LWYUV16C", the width and height in 16 bits each, then Y, U and V of each pixel.
std::string stillFileOf(const Picture& picture);
std::optional<Picture> pictureOfStill(std::string_view file);

} // namespace vantry
