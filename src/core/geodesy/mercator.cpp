/*
 * Converts between geographic positions and a Mercator plane in metres, both ways sharing one
 * flattening factor and one half-turn shift of longitude.
 */
#include "core/geodesy/mercator.h"

#include "core/geodesy/math_error.h"

namespace vantry {
namespace {

double flattening(double lat, double epsilon) {
    return std::pow((1 - epsilon * std::sin(lat)) / (1 + epsilon * std::sin(lat)), epsilon / 2);
}

} // namespace

MercatorPoint mercatorForward(Position p, const Ellipsoid& ellipsoid) {
    return {ellipsoid.a * (p.lon < 0 ? p.lon + pi : p.lon - pi),
            ellipsoid.a *
                checkedLog(std::tan(p.lat / 2 + pi / 4) * flattening(p.lat, ellipsoid.e2))};
}

Position mercatorInverse(MercatorPoint point, const Ellipsoid& ellipsoid) {
    const double t = std::exp(-point.y / ellipsoid.a);
    double lat = pi / 2 - 2 * std::atan(t);
    // The factor depends on the very latitude sought, so each pass feeds the last estimate back
    // in.
    for (int pass = 0; pass < 5; ++pass)
        lat = pi / 2 - 2 * std::atan(t * flattening(lat, ellipsoid.e2));
    return {lat, point.x / ellipsoid.a + (point.x > 0 ? -pi : pi)};
}

double mercatorEastOf(double x, double origin, const Ellipsoid& ellipsoid) {
    // Whole turns drop out: three quarters of a turn east comes back as a quarter west, negative.
    return std::remainder(x - origin, twoPi * ellipsoid.a);
}

} // namespace vantry
