/*
 * Computes the distance and azimuths between two positions, and the position reached from one over
 * a distance at an azimuth. Both come in a form that is given the ellipsoid and one that takes it
 * from the current datum and answers nothing without it. Angles are radians, and lengths are in
 * the unit of the ellipsoid's axes. The distance is built from the two ends of the arc, each
 * described by an ArcEnd, plus a series that corrects for the ellipse's flattening.
 */
#include "core/geodesy/geodesic.h"

#include "core/geodesy/math_error.h"

namespace vantry {
namespace {

// In radians, about a quarter of a metre on the ground.
constexpr double nudge = 4e-08;

/// One end of an arc of the great ellipse through two points.
struct ArcEnd {
    double azimuth;
    double sigma; ///< the angle from the ellipse's vertex
    double sin2Sigma;
    double cos2Sigma;
};

/// The tangents are those of the geocentric latitudes here and at the other end.
ArcEnd arcEnd(double tanHere, double tanThere, double sinDLon, double cosDLon) {
    // north and sinDLon are the northward and eastward legs of the direction to the other end, in
    // the same scale, so their arc tangent is the azimuth.
    const double north = (tanThere - tanHere * cosDLon) / std::sqrt(1 + tanHere * tanHere);
    // Where the azimuth is undefined, its arc tangent answers 0, and so north.
    const double across = std::sqrt(north * north + sinDLon * sinDLon);
    const double cosAzimuth = across > 0 ? north / across : 1;
    // The sine and cosine of twice sigma follow from its tangent, cosAzimuth / tanHere, without
    // computing the angle. On the equator heading due east both parts are 0, and the values fall
    // back to those of sigma = 0.
    const double norm = power(cosAzimuth, 2) + power(tanHere, 2);
    return {checkedAtan2(sinDLon, north), checkedAtan2(cosAzimuth, tanHere),
            norm > 0 ? 2 * cosAzimuth * tanHere / norm : 0,
            norm > 0 ? (power(tanHere, 2) - power(cosAzimuth, 2)) / norm : 1};
}

/// The periodic part of the series for the arc's length.
double periodicTerms(const ArcEnd& end, double k) {
    // On a sphere k is 0 and all the terms vanish.
    const double c2 = k / 4 + 21.0 / 128 * power(k, 3);
    const double c4 = -power(k, 2) / 64;
    const double c6 = -5.0 / 128 * power(k, 3);
    // The sines of four and six times sigma come from the double and triple angle formulas.
    const double sin4 = 2 * end.sin2Sigma * end.cos2Sigma;
    const double sin6 = end.sin2Sigma * (3 - 4 * power(end.sin2Sigma, 2));
    return -c2 * end.sin2Sigma + c4 * sin4 - c6 * sin6;
}

} // namespace

ArcResult arclen(Position from, Position to, const Ellipsoid& ellipsoid) {
    // Has to come before the nudges, which would otherwise move equal points apart and give them a
    // distance.
    if (from == to) return {ArcResult::Identical};
    if (from.lon == to.lon) from.lon += nudge;
    if (from.lat == to.lat) from.lat += nudge;
    if (!(std::abs(from.lat) < latitudeBound && std::abs(to.lat) < latitudeBound))
        return {ArcResult::BadLatitude};
    if (!(std::abs(from.lon) < pi && std::abs(to.lon) < pi)) return {ArcResult::BadLongitude};

    const double a2 = power(ellipsoid.a, 2);
    const double b2 = power(ellipsoid.b, 2);
    const double sinDLon = std::sin(to.lon - from.lon);
    const double cosDLon = std::cos(to.lon - from.lon);
    // The factor b2 / a2 turns the tangent of a geodetic latitude into that of the geocentric one,
    // which arcEnd expects.
    const double t1 = b2 / a2 * std::tan(from.lat);
    const double t2 = b2 / a2 * std::tan(to.lat);
    const ArcEnd first = arcEnd(t1, t2, sinDLon, cosDLon);
    // Seen from the far end the longitude difference changes sign, so this azimuth points back to
    // the start.
    const ArcEnd second = arcEnd(t2, t1, -sinDLon, cosDLon);

    const double chord = power(t1, 2) + power(t2, 2) - 2 * t1 * t2 * cosDLon;
    // By the law of cosines this is at least 0, but rounding can take a value near 0 below it.
    if (chord < 0) return {ArcResult::NegativeChord};
    const double cos2Gamma = power(sinDLon, 2) / (power(sinDLon, 2) + a2 / b2 * chord);
    // The squared minor axis of the great ellipse. Along the equator chord is 0 and cos2Gamma 1,
    // which gives a2, a circle; close to a meridian cos2Gamma nears 0 and gives b2.
    const double minor2 = b2 + (a2 - b2) * cos2Gamma;
    const double k = (a2 - minor2) / (a2 + minor2);
    const double radius = std::sqrt((a2 + minor2) / 2) * (1 - power(k, 2) / 16);

    // South of the equator both angles lie near half a turn, and their sum is the long way round.
    const double angle = wrapSigned(first.sigma + second.sigma);
    const double distance = radius * (angle + periodicTerms(first, k) + periodicTerms(second, k));
    // The first azimuth is wrapped to positive, while the second stays as the arc tangent gave it.
    return {ArcResult::Ok, {std::abs(distance), wrapPositive(first.azimuth), second.azimuth}};
}

// Clarke's best formula.
std::optional<Position> geodeticDirect(Position from, double distance, double azimuth,
                                       const Ellipsoid& ellipsoid) {
    if (!isPosition(from)) return std::nullopt;
    const double e2 = 1 - power(ellipsoid.b / ellipsoid.a, 2);
    const double secondE2 = e2 / (1 - e2);
    const double sinLat = std::sin(from.lat);
    const double northward = std::cos(from.lat) * std::cos(azimuth);

    // Heading due east or west northward is practically 0, so r and u vanish and angle is simply
    // d.
    const double r = -secondE2 * power(northward, 2);
    const double u = 3 * secondE2 * (1 - r) * sinLat * northward;
    // The distance as an angle, divided by the radius of curvature across the meridian at the
    // start.
    const double d = distance * std::sqrt(1 - e2 * power(sinLat, 2)) / ellipsoid.a;
    const double angle = d - r * (1 + r) * power(d, 3) / 6 - u * (1 + 3 * r) * power(d, 4) / 24;
    const double zeta = 1 - r * power(angle, 2) / 2 - u * power(angle, 3) / 6;

    const double sinPsi = sinLat * std::cos(angle) + northward * std::sin(angle);
    const double cosPsi = std::sqrt(1 - power(sinPsi, 2));
    const Position to{
        std::atan((1 + secondE2) * (sinPsi - e2 * zeta * sinLat) / cosPsi),
        wrapSigned(from.lon + std::asin(std::sin(azimuth) * std::sin(angle) / cosPsi))};
    // One test covers both coordinates, since a sum with NaN is NaN. An arc sine of more than 1
    // leads here, as can happen close to a pole, where cosPsi nears 0.
    return std::isfinite(to.lat + to.lon) ? std::optional(to) : std::nullopt;
}

std::optional<Arc> arclen(Position from, Position to) {
    const Ellipsoid* ellipsoid = getEllipsoid();
    if (!ellipsoid) return std::nullopt;
    const auto [code, arc] = arclen(from, to, *ellipsoid);
    // Identical points and a negative chord still answer an arc, with the values that ArcResult
    // gives it by default.
    if (code == ArcResult::BadLatitude || code == ArcResult::BadLongitude) return std::nullopt;
    return arc;
}

std::optional<Position> geodeticDirect(Position from, double distance, double azimuth) {
    const Ellipsoid* ellipsoid = getEllipsoid();
    return ellipsoid ? geodeticDirect(from, distance, azimuth, *ellipsoid) : std::nullopt;
}

} // namespace vantry
