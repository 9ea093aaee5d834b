#include "core/text/formatting.h"

#include "core/geodesy/utm.h"
#include "core/records/configuration.h"
#include "core/text/calendar.h"
#include "core/text/numbers.h"
#include "platform/host/text.h"

#include <array>

namespace vantry {
namespace {

AngleParts splitDegrees(double angleDegrees) {
    const auto ticks = truncated<int64_t>(std::round(std::abs(angleDegrees) * ticksPerDegree));
    return {static_cast<int>(ticks / ticksPerDegree), static_cast<int>(ticks / ticksPerMinute % 60),
            ticks % ticksPerMinute, angleDegrees < 0};
}

/// The first digits of a part's decimals of the whole, cut: long division, so none is lost.
long cutDecimals(int64_t part, int64_t whole, int digits) {
    long decimals = 0;
    for (int i = 0; i < digits; ++i) {
        part = part % whole * 10;
        decimals = decimals * 10 + static_cast<long>(part / whole);
    }
    return decimals;
}

long minuteDecimals(const AngleParts& parts, int digits) {
    return cutDecimals(parts.ticks, ticksPerMinute, digits);
}

long secondDecimals(const AngleParts& parts, int digits) {
    return cutDecimals(parts.ticks % ticksPerSecond, ticksPerSecond, digits);
}

struct Axis {
    int degreeDigits;
    char positive;
    char negative;

    char letter(const AngleParts& parts) const { return parts.negative ? negative : positive; }
};

constexpr Axis latitude{2, 'N', 'S'};
constexpr Axis longitude{3, 'E', 'W'};

int decimals() {
    return std::clamp<int>(getConfig().decimalAccuracy, 0, mostDecimals);
}

/// The first digits of a time's fraction of its second. The clock counts milliseconds, which a
/// double of seconds since 1970 holds only to a quarter of a microsecond, so the fraction is taken
/// to the microsecond first: 0.123, stored as 0.12299990654, still shows as 123.
long cutFraction(double time, int digits) {
    constexpr int64_t perSecond = 1'000'000;
    const double fraction = (time - std::floor(time)) * perSecond;
    return cutDecimals(std::min(truncated<int64_t>(std::round(fraction)), perSecond - 1), perSecond,
                       digits);
}

std::string formatAngle(double angle, const Axis& axis) {
    const int n = decimals();
    const AngleParts parts = splitAngle(angle);
    switch (getConfig().angleType) {
    case DecimalDegrees: return format("%15.*lf", n, degrees(angle));
    case DegreesMinutes:
        return format("%0*d\370 %02d.%0*ld' %c", axis.degreeDigits, parts.degrees, parts.minutes, n,
                      minuteDecimals(parts, n), axis.letter(parts));
    case DegreesMinutesSeconds:
        return format("%0*d\370 %02d' %02d.%0*ld\" %c", axis.degreeDigits, parts.degrees,
                      parts.minutes, parts.wholeSeconds(), n, secondDecimals(parts, n),
                      axis.letter(parts));
    default: return format("%.*lf", n, angle);
    }
}

std::string formatDMS(double angle, const Axis& axis) {
    const AngleParts parts = splitAngle(angle);
    return format("%03d %02d %02d.%03ld%c", parts.degrees, parts.minutes, parts.wholeSeconds(),
                  secondDecimals(parts, 3), axis.letter(parts));
}

std::string formatNmea(double angle, const Axis& axis) {
    const AngleParts parts = splitAngle(angle);
    return format("%0*d%02d.%02ld,%c", axis.degreeDigits, parts.degrees, parts.minutes,
                  minuteDecimals(parts, 2), axis.letter(parts));
}

/// These take degrees, and split them as they are given.
std::string formatDM(double angleDegrees, const Axis& axis) {
    const AngleParts parts = splitDegrees(angleDegrees);
    return format("%02d:%02d.%04ld%c", parts.degrees, parts.minutes, minuteDecimals(parts, 4),
                  axis.letter(parts));
}

CalendarTime calendarOrNow(double time) {
    return calendarOf(std::trunc(time) == 0 ? timeNow() : time);
}

std::string clockText(const CalendarTime& t) {
    return format("%02d:%02d:%02d", t.hour, t.minute, t.second);
}

std::string weekdayName(const CalendarTime& t) {
    return std::array{"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"}[t.weekday];
}

std::string dateAndClock(const CalendarTime& t) {
    return format("%02d-%.3s-%02d %s", t.date.day, monthName(t.date.month - 1).data(),
                  t.date.year - 1900, clockText(t).c_str());
}

std::string capitalized(std::string_view capitals) {
    std::string word(capitals);
    for (size_t i = 1; i < word.size(); ++i) word[i] = static_cast<char>(word[i] - 'A' + 'a');
    return word;
}

} // namespace

AngleParts splitAngle(double angle) {
    return splitDegrees(degrees(angle));
}

PositionText formatPosition(Position position) {
    const Configuration& config = getConfig();
    if (config.coordinateSystem == Utm) {
        const Ellipsoid* ellipsoid = getEllipsoid();
        const auto point =
            ellipsoid ? geoToUtm(position, ownUtmZone(position), *ellipsoid) : std::nullopt;
        if (!point) return {noFigure, noFigure};
        return {formatLength(point->northing), formatLength(point->easting)};
    }
    if (config.coordinateSystem != Geographic || config.angleType < 0 ||
        config.angleType > PlainNumber)
        return {};
    return {formatLatitude(position.lat), formatLongitude(position.lon)};
}

std::string formatLatitude(double lat) {
    return formatAngle(lat, latitude);
}

std::string formatLongitude(double lon) {
    return formatAngle(lon, longitude);
}

std::string formatLength(double metres) {
    return format("%.*lf", decimals(), metres * lengthUnit().perMetre);
}

LengthUnit lengthUnit() {
    switch (getConfig().horizontalUnits) {
    case Feet: return {3.28084, "ft"};
    case UsSurveyFeet: return {3.2808333333333333, "ft"};
    default: return {1, "m"};
    }
}

std::string formatTimeText(double time) {
    return formatDayTime(time) + format(".%03ld ", cutFraction(time, 3));
}

std::string formatLogTime(double time) {
    const CalendarTime t = calendarOrNow(time);
    return format("%03d%02d%02d%02d0", t.dayOfYear, t.hour, t.minute, t.second);
}

std::string formatYearDayTime(double time) {
    const CalendarTime t = calendarOrNow(time);
    return format("%04d/%03d %s.%02ld", t.date.year, t.dayOfYear, clockText(t).c_str(),
                  cutFraction(time, 2));
}

std::string formatDayTime(double time) {
    const CalendarTime t = calendarOrNow(time);
    return format("%03d ", t.dayOfYear) + clockText(t);
}

std::string formatWeekDateTime(double time) {
    const CalendarTime t = calendarOrNow(time);
    return weekdayName(t) + format(" %03d ", t.dayOfYear) + dateAndClock(t);
}

std::string formatDateTime(double time) {
    const CalendarTime t = calendarOrNow(time);
    return weekdayName(t) + ' ' + dateAndClock(t);
}

std::string formatStandardTime(double time) {
    const CalendarTime t = calendarOf(time);
    return capitalized(weekdayName(t)) + ' ' + capitalized(monthName(t.date.month - 1)) +
           format("%3d %s %d", t.date.day, clockText(t).c_str(), t.date.year);
}

std::string formatDMSLat(double lat) {
    return formatDMS(lat, latitude);
}
std::string formatDMSLon(double lon) {
    return formatDMS(lon, longitude);
}
std::string formatNmeaLat(double lat) {
    return formatNmea(lat, latitude);
}
std::string formatNmeaLon(double lon) {
    return formatNmea(lon, longitude);
}
std::string formatLatDM(double latDegrees) {
    return formatDM(latDegrees, latitude);
}
std::string formatLonDM(double lonDegrees) {
    return formatDM(lonDegrees, longitude);
}

} // namespace vantry
