#include "core/text/parsing.h"

#include "core/records/configuration.h"
#include "core/text/formatting.h"
#include "core/text/numbers.h"
#include "core/text/strings.h"
#include "platform/host/text.h"

namespace vantry {

std::vector<std::string> angleFields(std::string_view text) {
    return splitWords(blankChars(upperCase(text), ",\"'\370NSEW+-:"));
}

std::optional<double> parseAngle(std::string_view text, AngleKind kind) {
    const std::string upper = upperCase(text);
    const std::vector<std::string> fields = angleFields(upper);
    if (fields.empty() || fields.size() > 3 || contains(upper, "NAN") || contains(upper, "INF") ||
        contains(upper, "0X"))
        return std::nullopt;

    double angle = 0;
    double perDegree = 1;
    for (const std::string& field : fields) {
        angle += radians(leadingDouble(field) / perDegree);
        perDegree *= 60;
    }
    if (kind == AngleKind::Plain) return angle;
    if (kind == AngleKind::Latitude && angle > latitudeBound) return std::nullopt;
    if (angle > twoPi) angle = std::fmod(angle, twoPi);
    const bool negative =
        contains(upper, kind == AngleKind::Latitude ? 'S' : 'W') || contains(upper, '-');
    return negative ? -angle : angle;
}

ParsedPosition parsePosition(std::string_view first, std::string_view second, UtmZone zone,
                             Position previous) {
    Position position = previous;
    const int system = getConfig().coordinateSystem;
    if (system == Geographic) {
        const auto lat = parseAngle(first, AngleKind::Latitude);
        const auto lon = parseAngle(second, AngleKind::Longitude);
        if (!lat || !lon) return {ParsedPosition::BadAngle};
        position = {*lat, *lon};
    } else if (system == Utm || system == Grid) {
        const UtmPoint point{.easting = parseLength(second), .northing = parseLength(first)};
        if (!(point.easting > 0 && point.northing > 0)) return {ParsedPosition::NotPositive};
        if (system == Utm) {
            const Ellipsoid* ellipsoid = getEllipsoid();
            if (!ellipsoid) return {ParsedPosition::BadAngle};
            position = utmToGeo(point, zone, *ellipsoid);
        }
    }
    if (!(std::abs(position.lat) <= latitudeBound)) return {ParsedPosition::BadLatitude};
    if (!(std::abs(position.lon) <= pi)) return {ParsedPosition::BadLongitude};
    return {ParsedPosition::Ok, position};
}

double dmsToRadians(int wholeDegrees, double minutes, double seconds, char hemisphere) {
    const double angle =
        radians(std::fabs(wholeDegrees) + std::abs(minutes) / 60 + std::abs(seconds) / 3600);
    return hemisphere == 'S' || hemisphere == 'W' ? -angle : angle;
}

double parseLength(std::string_view text) {
    return leadingDouble(text) / lengthUnit().perMetre;
}

} // namespace vantry
