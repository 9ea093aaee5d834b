/*
 * Converts, scales, adjusts and stores pictures held as one Yuv for each pixel. Pixels stay in
 * that form through adjustment and in still files, and rgbOf turns them into screen colours one at
 * a time.
 */
#include "platform/video/picture.h"

#include "platform/host/bytes.h"

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace vantry {
namespace {

// Packed because its bytes are written to and read from still files as they lie in memory.
struct [[gnu::packed]] StillHeader {
    std::array<char, 8> magic{'L', 'W', 'Y', 'U', 'V', '1', '6', 'C'};
    uint16_t width = 0;
    uint16_t height = 0;
};
static_assert(sizeof(StillHeader) == 12 && sizeof(Yuv) == 3);

// Rounds to the nearest whole number and clamps before the cast, since converting a double outside
// the range of the type is undefined: 254.7 gives 255 and -3 gives 0.
uint8_t byteOf(double level) {
    return static_cast<uint8_t>(std::clamp(level + 0.5, 0.0, 255.0));
}

} // namespace

uint32_t rgbOf(Yuv pixel) {
    // Stretches 16 to 235 over the full range: 16 gives 0, and 235 gives 1.164 * 219 = 254.9,
    // which rounds to 255.
    const double y = 1.164 * (pixel.y - 16);
    const int u = pixel.u - 128;
    const int v = pixel.v - 128;
    return byteOf(y + 1.596 * v) << 16 | byteOf(y - 0.392 * u - 0.813 * v) << 8 |
           byteOf(y + 2.017 * u);
}

// Each new pixel copies one old pixel, without blending.
Picture Picture::scaledTo(Size other) const {
    return from(other, [&](Point place) {
        const Point at = sampleAt(place, other, size);
        return pixels[at.y * size.width + at.x];
    });
}

void adjust(Picture& picture, const Adjustments& by) {
    constexpr double neutral = 50;
    const double gain = by.gain / neutral;
    const double contrast = by.contrast / neutral;
    // Brightness 60 adds 20 to the luma, and 40 takes 20 away.
    const double lift = (by.brightness - neutral) * 2;
    const double chroma = by.monochrome ? 0 : gain * by.saturation / neutral;
    // Hue turns the colour plane: 50 is no turn, 75 a quarter turn and 100 a half turn.
    const double turn = (by.hue - neutral) / neutral * std::numbers::pi;
    const double along = chroma * std::cos(turn);
    const double across = chroma * std::sin(turn);
    for (Yuv& pixel : picture.pixels) {
        const int u = pixel.u - 128;
        const int v = pixel.v - 128;
        // Contrast spreads the luma around its middle, 128, while gain scales it from black at 16,
        // so gain alone leaves black where it is.
        const double y = (pixel.y - 128) * contrast + 128 + lift;
        pixel = {byteOf((y - 16) * gain + 16), byteOf(128 + u * along - v * across),
                 byteOf(128 + u * across + v * along)};
    }
}

std::string stillFileOf(const Picture& picture) {
    std::string file(bytesOf(StillHeader{.width = static_cast<uint16_t>(picture.size.width),
                                         .height = static_cast<uint16_t>(picture.size.height)}));
    for (const Yuv& pixel : picture.pixels) file += bytesOf(pixel);
    return file;
}

std::optional<Picture> pictureOfStill(std::string_view file) {
    StillHeader header;
    fillFrom(header, file);
    const Size size{header.width, header.height};
    const size_t count = static_cast<size_t>(size.width) * size.height;
    // The length must match exactly before anything is copied: a still of 2 by 2 pixels has 12 + 4
    // * 3 = 24 bytes. A cut or overlong file is refused.
    if (header.magic != StillHeader{}.magic || count == 0 ||
        std::max(size.width, size.height) > longestPictureSide ||
        file.size() != sizeof header + count * sizeof(Yuv))
        return std::nullopt;
    Picture picture{size, std::vector<Yuv>(count)};
    std::memcpy(picture.pixels.data(), file.data() + sizeof header, count * sizeof(Yuv));
    return picture;
}

} // namespace vantry
