#pragma once

#include "core/geodesy/utm.h"

#include <vector>

namespace vantry {

enum class AngleKind { Plain, Latitude, Longitude };

/// The one to three numbers of an angle text, with every separator, letter and sign taken out.
std::vector<std::string> angleFields(std::string_view text);

/// Radians from degrees, with or without minutes and seconds, written almost any way: "45.5",
/// "45:30:36n", "W120 15". "S", "W" or a minus sign makes a latitude or a longitude negative.
std::optional<double> parseAngle(std::string_view text, AngleKind kind);

struct ParsedPosition {
    enum Code { Ok = 0, BadAngle = -1, BadLongitude = -3, BadLatitude = -4, NotPositive = -5 };

    Code code = Ok;
    Position position;
};

/// Reads latitude and longitude, or northing and easting in the zone and in the configured unit.
/// The grid system has no conversion, so there the position stays `previous`. Without an
/// ellipsoid, UTM texts cannot be read and count as BadAngle.
ParsedPosition parsePosition(std::string_view first, std::string_view second, UtmZone zone,
                             Position previous = {});

/// Negative for the hemispheres 'S' and 'W'.
double dmsToRadians(int wholeDegrees, double minutes, double seconds, char hemisphere);

/// Metres from a length in the configured unit.
double parseLength(std::string_view text);

} // namespace vantry
