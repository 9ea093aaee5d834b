/*
 * Turns positions into transverse Mercator grid metres and back by closed series. Both forward
 * routes end in project: geoToUtm applies the zone exceptions and takes the hemisphere from the
 * latitude, while toWorkingGrid takes zone and band from the configuration unchanged. The way
 * back, utmToGeo, must be given the zone and hemisphere that the point was really projected with,
 * since the coordinates themselves do not tell them.
 */
#include "core/geodesy/utm.h"

#include "core/geodesy/geodesic.h"
#include "core/records/configuration.h"
#include "core/text/numbers.h"
#include "platform/host/text.h"

#include <algorithm>
#include <string_view>

// The series are Snyder's, from "Map Projections: A Working Manual".
namespace vantry {
namespace {

constexpr double k0 = 0.9996;
constexpr double falseEasting = 500000;
constexpr double southernFalseNorthing = 10000000;
// These are 80 degrees south and 84 north, each widened by a ten-millionth of a degree, about a
// centimetre on the ground, so that a point on the limit passes despite rounding.
constexpr double southLimit = -1.3962634033407928;
constexpr double northLimit = 1.4660765734205659;

double wrappedDegrees(double angle) {
    const double d = degrees(angle);
    return std::abs(d) <= 180 ? d : std::remainder(d, 360);
}

double falseNorthing(bool south) {
    return south ? southernFalseNorthing : 0;
}

bool isSouthern(UtmZone zone) {
    return zone.band <= 'M';
}

double centralMeridian(int zone) {
    return radians(zoneCentralMeridian(zone));
}

double meridianDistance(const Ellipsoid& ellipsoid, double lat, double sinLat, double cosLat) {
    const double e2 = ellipsoid.e2;
    // The sines of two, four and six times the latitude follow from the one sine and cosine by the
    // multiple-angle identities. At 30 degrees sin2 is 0.866, so sin6 is 0.866 * (3 - 4 * 0.75) =
    // 0, the sine of 180 degrees.
    const double sin2 = 2 * sinLat * cosLat;
    const double sin4 = 2 * sin2 * (1 - 2 * sinLat * sinLat);
    const double sin6 = sin2 * (3 - 4 * sin2 * sin2);
    return ellipsoid.a *
           ((1 - e2 / 4 * (1 + e2 / 16 * (3 + 5 * e2 / 4))) * lat -
            3 * e2 / 8 * (1 + e2 / 4 * (1 + 15 * e2 / 32)) * sin2 +
            15 * e2 * e2 / 256 * (1 + 3 * e2 / 4) * sin4 - 35 * power(e2, 3) / 3072 * sin6);
}

std::optional<UtmPoint> project(Position p, int zone, bool south, const Ellipsoid& ellipsoid) {
    // The range test is negated as a whole so that a NaN latitude, which fails every comparison,
    // is refused too.
    if (!(p.lat >= southLimit && p.lat <= northLimit && std::isfinite(p.lon))) return std::nullopt;
    const double sinLat = std::sin(p.lat);
    const double cosLat = std::cos(p.lat);
    const double tanLat = sinLat / cosLat;
    const double secondE2 = ellipsoid.e2 / (1 - ellipsoid.e2);
    const double n = ellipsoid.a / std::sqrt(1 - ellipsoid.e2 * sinLat * sinLat);
    const double t = tanLat * tanLat;
    const double c = secondE2 * cosLat * cosLat;
    // The wrap keeps the difference short across the 180th meridian: from zone 1's meridian at
    // -177 degrees, a longitude of 179 is 4 degrees west and not 356 east.
    const double a = wrapSigned(p.lon - centralMeridian(zone)) * cosLat;
    const double a2 = a * a;

    const double east = a + (1 - t + c) * a * a2 / 6 +
                        (5 - 18 * t + t * t + 72 * c - 58 * secondE2) * a * a2 * a2 / 120;
    const double north = a2 / 2 + (5 - t + 9 * c + 4 * c * c) * a2 * a2 / 24 +
                         (61 - 58 * t + t * t + 600 * c - 330 * secondE2) * power(a2, 3) / 720;
    const double scale = 1 + (1 + c) * a2 / 2 +
                         (5 - 4 * t + 42 * c + 13 * c * c - 28 * secondE2) * a2 * a2 / 24 +
                         (61 - 148 * t + 16 * t * t) * power(a2, 3) / 720;
    const double meridian = meridianDistance(ellipsoid, p.lat, sinLat, cosLat);
    return UtmPoint{k0 * n * east + falseEasting,
                    k0 * (meridian + n * tanLat * north) + falseNorthing(south), k0 * scale};
}

/// The latitude on the central meridian that lies so many metres north of the equator.
double footLatitude(const Ellipsoid& ellipsoid, double distance) {
    const double e2 = ellipsoid.e2;
    const double e1 = (1 - std::sqrt(1 - e2)) / (1 + std::sqrt(1 - e2));
    // The distance becomes an angle at a uniform rate along the meridian; the sine terms then
    // correct it to the geodetic latitude.
    const double mu =
        distance / (ellipsoid.a * (1 - e2 / 4 - 3 * e2 * e2 / 64 - 5 * power(e2, 3) / 256));
    return mu + (3 * e1 / 2 - 27 * power(e1, 3) / 32) * std::sin(2 * mu) +
           (21 * e1 * e1 / 16 - 55 * power(e1, 4) / 32) * std::sin(4 * mu) +
           151 * power(e1, 3) / 96 * std::sin(6 * mu);
}

} // namespace

int utmZone(double lon) {
    const double d = wrappedDegrees(lon);
    // Either side of Greenwich needs its own offset because the quotient is cut toward zero: -123
    // degrees gives -20 + 30 = 10, and 3 degrees gives 0 + 31 = 31. At 180 degrees the sum is 61,
    // which the next step turns into 1.
    const int zone = truncated(d / 6) + (d < 0 ? 30 : 31);
    return (zone + 59) % 60 + 1;
}

char utmBand(double lat) {
    const double d = wrappedDegrees(lat);
    if (d < -80) return 'A';
    if (d >= 84) return 'Z';
    if (d >= 72) return 'X';
    constexpr std::string_view bands = "CDEFGHJKLMNPQRSTUVWX";
    return bands[std::clamp(truncated((d + 80) / 8), 0, 18)];
}

UtmZone utmZoneExceptions(Position position, UtmZone zone) {
    const double lon = degrees(position.lon);
    if (zone.number == 31 && zone.band == 'V' && lon > 3) return {32, 'V'};
    // Band X has no zones 32, 34 and 36. Each is shared out at its central meridian: 32 becomes 31
    // west of 9 degrees east, and 33 from there on.
    if (zone.band == 'X' && (zone.number == 32 || zone.number == 34 || zone.number == 36))
        zone.number += lon >= zoneCentralMeridian(zone.number) ? 1 : -1;
    return zone;
}

UtmZone ownUtmZone(Position position) {
    return utmZoneExceptions(position, {utmZone(position.lon), utmBand(position.lat)});
}

std::optional<UtmPoint> geoToUtm(Position position, UtmZone zone, const Ellipsoid& ellipsoid) {
    return project(position, utmZoneExceptions(position, zone).number, position.lat < 0, ellipsoid);
}

Position utmToGeo(UtmPoint point, UtmZone zone, const Ellipsoid& ellipsoid) {
    const double foot =
        footLatitude(ellipsoid, (point.northing - falseNorthing(isSouthern(zone))) / k0);
    const double secondE2 = ellipsoid.e2 / (1 - ellipsoid.e2);
    const double c = secondE2 * power(std::cos(foot), 2);
    const double t = power(std::tan(foot), 2);
    const double n = ellipsoid.a / std::sqrt(1 - ellipsoid.e2 * power(std::sin(foot), 2));
    const double d = (point.easting - falseEasting) / (n * k0);

    const double south =
        d * d / 2 - (5 + 3 * t + 10 * c - 4 * c * c - 9 * secondE2) * power(d, 4) / 24 +
        (61 + 90 * t + 298 * c + 45 * t * t - 252 * secondE2 - 3 * c * c) * power(d, 6) / 720;
    const double east =
        d - (1 + 2 * t + c) * power(d, 3) / 6 +
        (5 - 2 * c + 28 * t - 3 * c * c + 8 * secondE2 + 24 * t * t) * power(d, 5) / 120;
    // The point lies nearer the equator than its foot latitude. The tangent carries the sign of
    // the hemisphere, so the one subtraction serves both.
    return {foot - n * std::tan(foot) / meridianRadius(ellipsoid, foot) * south,
            wrapSigned(centralMeridian(zone.number) + east / std::cos(foot))};
}

std::optional<UtmPoint> toWorkingGrid(Position position) {
    const Ellipsoid* ellipsoid = getEllipsoid();
    const UtmZone zone = getUtmZone();
    // The band settles the false northing even when the latitude disagrees: just south of the
    // equator a northern band gives a northing slightly below zero, not a jump of 10,000,000
    // metres.
    return ellipsoid ? project(position, zone.number, isSouthern(zone), *ellipsoid) : std::nullopt;
}

std::optional<Position> fromWorkingGrid(UtmPoint point) {
    const Ellipsoid* ellipsoid = getEllipsoid();
    if (!ellipsoid) return std::nullopt;
    const Position position = utmToGeo(point, getUtmZone(), *ellipsoid);
    // The series yield a number for points far off the grid as well, so a latitude beyond the pole
    // is turned into no answer here, and so is NaN.
    return std::abs(position.lat) <= latitudeBound ? std::optional(position) : std::nullopt;
}

UtmZone getUtmZone() {
    return {getConfig().utmZoneNumber, getConfig().utmZoneLetter};
}

void setUtmZone(UtmZone zone) {
    getConfig().utmZoneNumber = truncated<int16_t>(zone.number);
    getConfig().utmZoneLetter = zone.band;
}

std::string formatUtmZone(Position position) {
    const UtmZone zone = ownUtmZone(position);
    return format("%02d%c", zone.number, zone.band);
}

double utmZoneEdgeDistance(Position position, int zone, const Ellipsoid& ellipsoid) {
    // The zone is judged by longitude alone, without the exceptions. At 60 north, 5 east, zone 32
    // is therefore about 56 km away, although ownUtmZone gives 32 there.
    if (zone == utmZone(position.lon)) return 0;
    const auto distanceTo = [&](int edge) {
        // Just short of the edge, since arclen refuses the 180th meridian itself.
        const double lon = std::nextafter(radians(zoneCentralMeridian(zone) + edge), 0);
        return arclen(position, {position.lat, lon}, ellipsoid).arc.distance;
    };
    return std::min(distanceTo(-3), distanceTo(3));
}

} // namespace vantry
