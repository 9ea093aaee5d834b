/*
 * Finds a ship's position from its distances to known stations by repeated least squares. The
 * input is checked once, a start is chosen, and each pass returns a step while it writes azimuths
 * and residuals into the observations. The steps are added to a local position, so the caller's
 * fix changes only on success.
 */
#include "sensors/positioning/range_solver.h"

#include "core/geodesy/geodesic.h"
#include "sensors/positioning/stations.h"

namespace vantry {
namespace {

constexpr double metresPerMinute = 1852;
constexpr double closeEnough = 1;
constexpr int mostPasses = 10;

/// Below this the stations lie within a twentieth of a degree of one line through the ship.
constexpr double singular = 1e-6;

/// Where to start when the ship has no position yet.
Position middleOfStations(const Observations& ranges) {
    const Position first = positionOf(*stationOf(ranges, 0));
    Position middle = first;
    for (int i = 1; i < ranges.count(); ++i) {
        const Position other = positionOf(*stationOf(ranges, i));
        // Differences from the first station are averaged, not the longitudes themselves, so that
        // stations on both sides of 180 degrees work: 179 and -179 differ by 2, which gives 180
        // and not 0.
        middle.lat += (other.lat - first.lat) / ranges.count();
        middle.lon += wrapSigned(other.lon - first.lon) / ranges.count();
    }
    return {middle.lat, wrapSigned(middle.lon)};
}

/// One pass of least squares: the change of latitude and of longitude.
std::optional<Position> correctionAt(Position at, Observations& ranges) {
    double aa = 0, bb = 0, ab = 0, aw = 0, bw = 0;
    for (int i = 0; i < ranges.count(); ++i) {
        const auto arc = arclen(at, positionOf(*stationOf(ranges, i)));
        if (!arc) return std::nullopt;
        ranges.azimuth[i] = arc->azimuth;
        ranges.residual[i] = arc->distance - ranges.range[i];
        // The unknowns are in minutes of arc. A station due north whose computed range is 1852 m
        // too long gives a = 1, b = 0 and w = 1, which asks for one minute northward.
        const double a = std::cos(arc->azimuth);
        // A minute of longitude shrinks with the cosine of the latitude.
        const double b = std::sin(arc->azimuth) * std::cos(at.lat);
        const double w = ranges.residual[i] / metresPerMinute;
        aa += a * a;
        bb += b * b;
        ab += a * b;
        aw += a * w;
        bw += b * w;
    }
    const double determinant = aa * bb - ab * ab;
    // The squared cosine cancels the one inside b, so the test depends on the stations' directions
    // and not on the latitude. Written as a negation, it also refuses NaN.
    if (!(determinant > singular * power(std::cos(at.lat), 2))) return std::nullopt;
    return Position{radians((bb * aw - ab * bw) / determinant / 60),
                    radians((aa * bw - ab * aw) / determinant / 60)};
}

} // namespace

Status reduceObservations(Observations& ranges, Position& fix) {
    // Two unknowns need at least two ranges.
    if (ranges.count() < 2) return status::TooFewRanges;
    const Ellipsoid* ellipsoid = getEllipsoid();
    // The helpers dereference stationOf without a test and rely on this loop.
    for (int i = 0; i < ranges.count(); ++i)
        if (!ellipsoid || !stationOf(ranges, i)) return status::NoSolution;

    Position at = isPosition(fix) ? fix : middleOfStations(ranges);
    ranges.iterations = 0;
    for (double moved = INFINITY; moved > closeEnough && ranges.iterations++ < mostPasses;) {
        const auto step = correctionAt(at, ranges);
        if (!step) return status::NoSolution;
        moved = std::hypot(step->lat * meridianRadius(*ellipsoid, at.lat),
                           step->lon * parallelRadius(*ellipsoid, at.lat));
        at = {at.lat + step->lat, wrapSigned(at.lon + step->lon)};
    }
    if (!isPosition(at)) return status::NoSolution;
    fix = at;
    return status::Ok;
}

} // namespace vantry
