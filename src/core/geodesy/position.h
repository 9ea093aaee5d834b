#pragma once

#include "core/status.h"

#include <cmath>
#include <numbers>

namespace vantry {

/// Radians; north and east are positive. A coordinate of exactly 0.0 means "no position".
struct Position {
    double lat = 0;
    double lon = 0;

    bool operator==(const Position&) const = default;
};

/// The position of any record that has a `lat` and a `lon`.
template <class Located>
Position positionOf(const Located& record) {
    return {record.lat, record.lon};
}

constexpr double pi = std::numbers::pi;
constexpr double twoPi = 2 * pi;

/// Two units in the last place beyond the pole, so that 90 degrees, however computed, is inside.
constexpr double latitudeBound = 1.570796326794897;

constexpr double degrees(double angle) {
    return angle * 57.29577951308232;
}
constexpr double radians(double angle) {
    return angle * 0.017453292519943295;
}

/// Into [-pi, pi].
inline double wrapSigned(double angle) {
    return std::abs(angle) <= pi ? angle : std::remainder(angle, twoPi);
}

/// Into [0, 2 pi).
inline double wrapPositive(double angle) {
    const double wrapped = wrapSigned(angle);
    return wrapped < 0 ? wrapped + twoPi : wrapped;
}

/// The sum less whole turns; it keeps its sign.
inline double addAngles(double a, double b) {
    return std::fmod(a + b, twoPi);
}

/// Ok, BadLatitude or BadLongitude.
inline Status checkPosition(Position p) {
    if (!(std::abs(p.lat) <= latitudeBound) || p.lat == 0.0) return status::BadLatitude;
    if (!(std::abs(p.lon) <= pi) || p.lon == 0.0) return status::BadLongitude;
    return status::Ok;
}

inline bool isPosition(Position p) {
    return checkPosition(p) == status::Ok;
}

inline bool samePosition(Position a, Position b) {
    return isPosition(a) && a == b;
}

} // namespace vantry
