/*
 * Simulates a survey voyage as a pure function of time: seconds sailed become metres along an
 * endless track, and metres become a place. Ship, towed body and heading all come from sampling
 * that one track at different distances, so no state is kept between calls.
 */
#include "sim/voyage.h"

namespace vantry::tools {
namespace {

using namespace demo;

constexpr double speed = 5; ///< metres a second
// Exceeds the cable, so the towed body's distance is already positive (140 m) at zero seconds; a
// negative one would give a negative leg.
constexpr double headStart = 250;
constexpr double cable = 110;
constexpr double turnRadius = lineSpacing / 2;
constexpr double legLength = lineLength + pi * turnRadius;

/// Each leg is a line and the half circle that leads to the next.
Place placeAfter(double metres) {
    constexpr int legs = 2 * (lineCount - 1);
    const int leg = static_cast<int>(metres / legLength) % legs;
    const bool outward = leg < lineCount - 1;
    const int line = outward ? leg : legs - leg;
    const double gone = std::fmod(metres, legLength);
    const double turned = std::max(gone - lineLength, 0.0) / turnRadius;
    const double along =
        std::min(gone, lineLength) - lineLength / 2 + turnRadius * std::sin(turned);
    const double aside = (outward ? 1 : -1) * turnRadius * (1 - std::cos(turned));
    // Uses total metres, not the leg's, so the sideways wander doesn't jump between legs.
    const double helmsman = 6 * std::sin(metres / 90);
    return surveyPlace(directionOf(line) * along, line * lineSpacing + aside + helmsman);
}

double bearing(Place from, Place to) {
    return wrapPositive(std::atan2(to.east - from.east, to.north - from.north));
}

} // namespace

Moment momentAt(double time, double secondsSailed) {
    const double metres = headStart + speed * secondsSailed;
    const Place ship = placeAfter(metres);
    const Place fish = placeAfter(metres - cable);
    const double heading = bearing(placeAfter(metres - 5), placeAfter(metres + 5));
    return {.time = time,
            .ship = positionAt(ship),
            .heading = heading,
            .knots = speed * 3600 / 1852,
            .depth = 48 - ship.north / 40 + 3 * std::sin(ship.east / 120),
            .fishBearing = wrapPositive(bearing(ship, fish) - heading),
            .fishDistance = std::hypot(fish.east - ship.east, fish.north - ship.north),
            .fishDepth = 25};
}

} // namespace vantry::tools
