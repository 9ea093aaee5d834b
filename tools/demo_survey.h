#pragma once

#include "core/geodesy/geodesic.h"

#include <array>

// The made-up survey of the demonstration, which vantry-init plans and vantry-sim sails.
namespace vantry::tools {

constexpr Ellipsoid ellipsoidOf(double a, double inverseFlattening) {
    const double f = 1 / inverseFlattening;
    return {.a = a, .b = a * (1 - f), .e2 = f * (2 - f)};
}

constexpr Ellipsoid wgs84 = ellipsoidOf(6378137, 298.257223563);

namespace demo {

/// Metres from the middle of the survey.
struct Place {
    double east = 0;
    double north = 0;
};

constexpr Position middle{radians(43.5), radians(-69.2)};

inline Position positionAt(Place place) {
    return *geodeticDirect(middle, std::hypot(place.east, place.north),
                           std::atan2(place.east, place.north), wgs84);
}

constexpr int lineCount = 5;
constexpr double lineLength = 1400;
constexpr double lineSpacing = 240;
constexpr double lineBearing = radians(65);

/// Along the lines from their middle, and across them to the right of the first.
inline Place surveyPlace(double along, double across) {
    across -= lineSpacing * (lineCount - 1) / 2;
    return {along * std::sin(lineBearing) + across * std::cos(lineBearing) + 100,
            along * std::cos(lineBearing) - across * std::sin(lineBearing) - 200};
}

/// Every other line is sailed the other way.
constexpr double directionOf(int line) {
    return line % 2 == 0 ? 1 : -1;
}

struct RangeStation {
    int id;
    const char* name;
    Place place;
};

constexpr std::array<RangeStation, 4> stations{{{11, "Gull Point", {-1050, 620}},
                                                {12, "Harbour Light", {-150, 1080}},
                                                {13, "North Head", {950, 1130}},
                                                {14, "Seal Rock", {-880, -980}}}};

} // namespace demo
} // namespace vantry::tools
