#pragma once

#include "core/geodesy/datum.h"
#include "core/geodesy/position.h"

#include <optional>

// Both problems are solved by closed series, with no iteration. They are meant for the distances
// of a survey: up to 150 km, arclen is good to 2 mm and geodeticDirect to 10 cm.
namespace vantry {

/// Metres, and radians clockwise from north at each end.
struct Arc {
    double distance = 0;
    double azimuth = 0;     ///< in [0, 2 pi)
    double backAzimuth = 0; ///< in (-pi, pi]
};

struct ArcResult {
    enum Code { Ok = 0, Identical = 1, NegativeChord = -1, BadLatitude = -2, BadLongitude = -3 };

    Code code = Ok;
    Arc arc; ///< all zero unless the code is Ok
};

/// Points on exactly one meridian or parallel are first moved apart by a quarter of a metre.
ArcResult arclen(Position from, Position to, const Ellipsoid& ellipsoid);

/// Nothing when checkPosition refuses the start, or the way leads nowhere.
std::optional<Position> geodeticDirect(Position from, double distance, double azimuth,
                                       const Ellipsoid& ellipsoid);

// The same on the current datum. Points too close to tell apart give an arc of zeros.
std::optional<Arc> arclen(Position from, Position to);
std::optional<Position> geodeticDirect(Position from, double distance, double azimuth);

constexpr double power(double x, int n) {
    double product = 1;
    for (; n > 0; --n) product *= x;
    return product;
}

} // namespace vantry
