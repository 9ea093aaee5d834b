#include "platform/gui/schemes.h"

#include "platform/gui/screen.h"

#include <array>

namespace vantry {
namespace {

std::array<Scheme, 64> schemes;

Scheme& slot(int number) {
    return schemes[static_cast<unsigned>(number) % schemes.size()];
}

bool isLight(Color color) {
    return brightnessOf(color) > 127;
}

} // namespace

void setAllSchemeColors(int foreground, int background) {
    Scheme scheme{colorOf(foreground), colorOf(background)};
    if (scheme.foreground == scheme.background)
        scheme.foreground = isLight(scheme.background) ? color::black : color::white;
    schemes.fill(scheme);
    repaintAllLayers();
}

Scheme getScheme(int number) {
    return slot(number);
}

void setScheme(int number, Scheme scheme) {
    slot(number) = scheme;
}

Theme theme() {
    const auto [ink, face] = schemes[0];
    const bool darkInk = brightnessOf(ink) < brightnessOf(face);
    const bool grayShows =
        colorCount() > 1 && std::abs(brightnessOf(face) - brightnessOf(color::darkGray)) > 50;
    return {ink, face, darkInk ? color::white : color::black, grayShows ? color::darkGray : ink};
}

} // namespace vantry
