#pragma once

#include "core/geodesy/datum.h"
#include "core/geodesy/position.h"

#include <optional>

namespace vantry {

struct UtmZone {
    int number = 0; ///< 1 to 60
    char band = 0;  ///< up to 'M' is south of the equator
};

/// Metres.
struct UtmPoint {
    double easting = 0;
    double northing = 0;
    double scale = 1; ///< the point scale factor
};

int utmZone(double lon);
char utmBand(double lat);

/// Whole degrees.
constexpr int zoneCentralMeridian(int zone) {
    return 6 * zone - 183;
}

/// The zone with the exceptions for Norway and Svalbard applied.
UtmZone utmZoneExceptions(Position position, UtmZone zone);

/// The zone that a position is in, exceptions included.
UtmZone ownUtmZone(Position position);

/// Standard UTM coordinates: the exceptions apply, and the position's own hemisphere decides the
/// false northing. Nothing outside 80 degrees south to 84 degrees north.
std::optional<UtmPoint> geoToUtm(Position position, UtmZone zone, const Ellipsoid& ellipsoid);

/// In this and the next, the zone's band decides the false northing.
Position utmToGeo(UtmPoint point, UtmZone zone, const Ellipsoid& ellipsoid);

/// The grid of the chart and the plotter: the working zone as it stands, on the current datum. It
/// has no seam at the equator or at any zone's edge.
std::optional<UtmPoint> toWorkingGrid(Position position);
std::optional<Position> fromWorkingGrid(UtmPoint point);

/// The working zone.
UtmZone getUtmZone();
void setUtmZone(UtmZone zone);

/// Such as "07U".
std::string formatUtmZone(Position position);

/// Metres along the position's parallel to the nearer edge of a zone; 0 inside it.
double utmZoneEdgeDistance(Position position, int zone, const Ellipsoid& ellipsoid);

} // namespace vantry
