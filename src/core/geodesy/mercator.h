#pragma once

#include "core/geodesy/datum.h"
#include "core/geodesy/position.h"

// The plane in which the steered line is straight. The bridge terminal receives these coordinates
// and expects them as they are: x counts from the 180th meridian, so it jumps at Greenwich, and the
// formula takes `e2` where the textbook has the eccentricity.
namespace vantry {

struct MercatorPoint {
    double x = 0;
    double y = 0;
};

MercatorPoint mercatorForward(Position position, const Ellipsoid& ellipsoid);
Position mercatorInverse(MercatorPoint point, const Ellipsoid& ellipsoid);

/// How far east one x lies of another, the short way round.
double mercatorEastOf(double x, double origin, const Ellipsoid& ellipsoid);

} // namespace vantry
