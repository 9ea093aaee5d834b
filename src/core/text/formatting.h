#pragma once

#include "core/geodesy/position.h"

#include <string>

// Fractions of minutes and seconds are cut, never rounded, so nothing ever carries over.
namespace vantry {

/// Stands in for a figure that does not exist.
constexpr const char* noFigure = "-----";

/// Angles are split on a grid of a hundred-millionth of a second of arc, 0.3 um on the ground: far
/// finer than any figure that means something, and a hundred times coarser than what a double loses
/// on its way to radians and back. So an angle that came in as 23.86 minutes and returns as
/// 23.8599999999 splits as the 23.86 that it stands for.
constexpr int64_t ticksPerSecond = 100'000'000;
constexpr int64_t ticksPerMinute = 60 * ticksPerSecond;
constexpr int64_t ticksPerDegree = 60 * ticksPerMinute;

struct AngleParts {
    int degrees;
    int minutes;
    int64_t ticks; ///< what is left of the minute
    bool negative;

    int wholeSeconds() const { return static_cast<int>(ticks / ticksPerSecond); }
    double minutesWithFraction() const {
        return minutes + static_cast<double>(ticks) / ticksPerMinute;
    }
};

/// Radians in.
AngleParts splitAngle(double angle);

// In the coordinate system, the angle style, the unit and the decimals that the settings choose.

struct PositionText {
    std::string lat; ///< or the northing
    std::string lon; ///< or the easting
};

/// UTM coordinates are those of the position's own zone. An unknown style gives empty texts.
PositionText formatPosition(Position position);
std::string formatLatitude(double lat);
std::string formatLongitude(double lon);
std::string formatLength(double metres);

struct LengthUnit {
    double perMetre;
    const char* symbol;
};

LengthUnit lengthUnit();

// In fixed forms, for the logs and for other systems. A time of 0 means the current second.

std::string formatTimeText(double time = 0); ///< "123 14:05:30.250 "
std::string formatLogTime(double time);      ///< "1231405300"
std::string formatYearDayTime(double time);  ///< "2026/123 14:05:30.25"
std::string formatDayTime(double time);      ///< "123 14:05:30"
std::string formatWeekDateTime(double time); ///< "SUN 123 03-MAY-126 14:05:30"
std::string formatDateTime(double time);     ///< "SUN 03-MAY-126 14:05:30"
std::string formatStandardTime(double time); ///< "Sun May  3 14:05:30 2026"; 0 is 1970

std::string formatDMSLat(double lat);  ///< "041 30 15.000N"
std::string formatDMSLon(double lon);  ///< "070 40 30.000W"
std::string formatNmeaLat(double lat); ///< "4130.25,N"
std::string formatNmeaLon(double lon); ///< "07040.50,W"

std::string formatLatDM(double latDegrees); ///< "41:30.2500N"
std::string formatLonDM(double lonDegrees); ///< "70:40.5000W"

} // namespace vantry
