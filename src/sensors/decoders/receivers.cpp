#include "sensors/decoders/receivers.h"

#include "core/system/messages.h"
#include "core/text/calendar.h"
#include "core/text/numbers.h"
#include "core/text/parsing.h"
#include "core/text/strings.h"

namespace vantry {
namespace {

constexpr size_t none = std::string::npos;

/// The receiver time that last set the clock.
std::optional<int64_t> clockSetTo;

/// A receiver that sends several records a second stamps them all with the same whole second. Only
/// the first of them is on time: setting the clock again from a later one would leave it slow.
void setClockOnce(int64_t receiverTime) {
    if (std::exchange(clockSetTo, receiverTime) != receiverTime) setSystemTime(receiverTime);
}

bool isPlainNumber(std::string_view text) {
    return hasDigit(text) && text.find_first_not_of("0123456789.") == none &&
           text.find('.') == text.rfind('.');
}

/// parseAngle forgives an operator much; from a receiver, anything odd is a garbled line.
std::optional<double> readCoordinate(std::string_view text, AngleKind kind) {
    double most = 180;
    for (const std::string& field : angleFields(text)) {
        if (!isPlainNumber(field) || leadingDouble(field) > most) return std::nullopt;
        most = 60;
    }
    const auto angle = parseAngle(text, kind);
    return angle && *angle != 0 && std::abs(*angle) <= pi ? angle : std::nullopt;
}

bool readPosition(std::string_view latText, std::string_view lonText, NAV& nav) {
    const auto lat = readCoordinate(latText, AngleKind::Latitude);
    const auto lon = readCoordinate(lonText, AngleKind::Longitude);
    if (lat && lon) nav.setPosition({*lat, *lon});
    return lat && lon;
}

bool reject(std::string_view message) {
    printToScrollWindow(message);
    return false;
}

/// The part of a Magnavox line that belongs to a keyword: all of it, or up to the next keyword.
std::string_view sectionOf(std::string_view line, std::string_view keyword) {
    // The speed stands in front of "HDG", behind a word of its own.
    const auto startOf = [line](std::string_view word) {
        const size_t at = line.find(word);
        return word == "HDG" && at != none ? std::min(at, line.find("SP")) : at;
    };
    const size_t start = startOf(keyword);
    size_t end = none;
    bool first = true;
    for (const char* other : {"LAT", "LON", "HDG"}) {
        if (startOf(other) > start) end = std::min(end, startOf(other));
        if (startOf(other) < start) first = false;
    }
    return line.substr(0, end).substr(first ? 0 : start);
}

/// Whole degrees, then four digits of hundredths of a minute, then the hemisphere.
std::optional<double> readLoranCoordinate(std::string_view line, size_t column, size_t degreeDigits,
                                          std::string_view hemispheres) {
    const auto digitsAt = [line](size_t from, size_t length) {
        const std::string text = squeezeBlanks(columns(line, from, length));
        return isPlainNumber(text) ? std::optional(leadingDouble(text)) : std::nullopt;
    };
    const auto wholeDegrees = digitsAt(column, degreeDigits);
    const auto hundredths = digitsAt(column + degreeDigits, 4);
    const char hemisphere = line[column + degreeDigits + 4];
    if (!wholeDegrees || !hundredths || *hundredths > 6000 || !contains(hemispheres, hemisphere))
        return std::nullopt;
    return dmsToRadians(truncated(*wholeDegrees), *hundredths / 100, 0, hemisphere);
}

/// "26-DEC-26"; two digits are a year from 1980 to 2079.
std::optional<int64_t> readDate(std::string_view text) {
    const std::string blanked = blankChar(text, '-');
    Scanner scan(blanked);
    const int day = scan.integer().value_or(0);
    const auto month = monthIndex(scan.word().value_or(""));
    const int year = scan.integer().value_or(-1);
    if (!month || year < 0 || year > 99) return std::nullopt;
    return midnightOf({year + (year < 80 ? 2000 : 1900), *month + 1, day});
}

/// NMEA runs its parts together, so only the count of digits before the point tells them apart.
bool hasWholeDigits(std::string_view text, size_t count) {
    return isPlainNumber(text) && std::min(text.find('.'), text.size()) == count;
}

/// Whether a sentence with the shape of a position gives something else.
bool isNoFix(const std::string& name, const std::string& line) {
    if (name.ends_with("BWC") || name.ends_with("BWR") || name.ends_with("BEC"))
        return true; // a waypoint
    // Without a fix, a receiver repeats its last position with the quality 0.
    constexpr size_t qualityField = 6;
    const std::vector<std::string> fields = splitLines(replaceChar(line, ',', '\n'));
    return name.ends_with("GGA") && fields.size() > qualityField &&
           leadingInt(fields[qualityField]) == 0;
}

} // namespace

bool parse_magnavox(const std::string& line, NAV& nav) {
    if (contains(line, "LAT")) {
        const auto lat =
            readCoordinate(blankChars(sectionOf(line, "LAT"), "LAT"), AngleKind::Latitude);
        if (!lat) return false;
        nav.lat = *lat;
    }
    if (contains(line, "LON")) {
        const auto lon =
            readCoordinate(blankChars(sectionOf(line, "LON"), "LON"), AngleKind::Longitude);
        if (!lon) return false;
        nav.lon = *lon;
    }
    if (contains(line, "HDG")) {
        const std::string numbers = blankChars(sectionOf(line, "HDG"), "SPEDMHDGA");
        Scanner scan(numbers);
        nav.spd = scan.real().value_or(0);
        nav.hdg = radians(scan.real().value_or(0));
        if (scan.failed()) return false;
    }
    nav.crs = nav.hdg;
    return true;
}

bool parse_ashtech(const std::string& line, NAV& nav) {
    constexpr size_t positionEnd = 77;
    if (!line.starts_with("$PASHR,PBN")) return reject(line);
    return std::min(line.find_first_of("\r\n"), line.size()) >= positionEnd &&
           readPosition(columns(line, 53, 11), columns(line, 65, 12), nav);
}

bool parse_ns7000(const std::string& line, NAV& nav) {
    constexpr const char* complaint = "Bad Ns7000\n";
    if (columns(line, 109, 1) != "T") return reject(complaint);
    const Position position{readLoranCoordinate(line, 58, 2, "NS").value_or(0),
                            readLoranCoordinate(line, 67, 3, "EW").value_or(0)};
    if (!isPosition(position)) return reject(complaint);

    nav.setPosition(position);
    for (size_t i = 0; i < 4; ++i) nav.loran.td[i] = substrToDouble(line, 6 + 13 * i, 8) / 1000;
    nav.loran.loranCode = truncated<int16_t>(substrToInt(line, 77, 4));
    nav.loran.loranValue = substrToDouble(line, 81, 9) / 1000;
    nav.spd = substrToDouble(line, 102, 4) / 10;
    return true;
}

bool parse_trimble4000(const std::string& line, NAV& nav) {
    if (line.size() < 3 || !contains(columns(line, line.size() - 3, 2), ']')) return false;
    nav.gps.dFlag = columns(line, 30, 1) == "d" ? 1 : 0;

    const std::string fields = blankChar(line, 'd');
    Scanner scan(fields);
    scan.word();
    scan.word();
    scan.integer();
    const auto midnight = readDate(scan.word().value_or(""));
    const int hour = scan.integer().value_or(0);
    const int minute = scan.expect(':').integer().value_or(0);
    const auto ofDay = secondOfDay(hour, minute, scan.expect(':').integer().value_or(0));
    const std::string lat = scan.word().value_or("");
    const std::string lon = scan.word().value_or("");
    scan.integer();
    nav.gps.quality = scan.real().value_or(0);
    scan.integer();
    scan.real();
    nav.spd = scan.real().value_or(0);
    if (scan.failed() || !midnight || !ofDay || !readPosition(lat, lon, nav))
        return reject("Bad Scanf\n");

    if (*ofDay % 3600 == 0) setClockOnce(*midnight + *ofDay);
    return true;
}

bool parse_navtrak(const std::string& line, NAV& nav) {
    const std::string fields = blankChar(line, ',');
    Scanner scan(fields);
    const auto next = [&scan] { return scan.word().value_or(""); };
    const std::string name = next();
    const std::string time = next();
    const std::string lat = next();
    const std::string northSouth = next();
    const std::string lon = next();
    const std::string eastWest = next();
    if (!hasWholeDigits(time, 6) || !hasWholeDigits(lat, 4) || !hasWholeDigits(lon, 5) ||
        (northSouth != "N" && northSouth != "S") || (eastWest != "E" && eastWest != "W") ||
        isNoFix(name, line))
        return false;

    const auto ofDay =
        secondOfDay(substrToInt(time, 0, 2), substrToInt(time, 2, 2), substrToInt(time, 4, 2));
    if (!ofDay || !readPosition(insertChar(lat + northSouth, 2, ' '),
                                insertChar(lon + eastWest, 3, ' '), nav))
        return false;
    scan.integer();
    nav.gps.status = truncated<int16_t>(scan.integer().value_or(0));
    nav.gps.quality = scan.integer().value_or(0);

    if (*ofDay % 600 == 0) setClockOnce(timeOfDayNearest(*ofDay));
    return true;
}

} // namespace vantry
