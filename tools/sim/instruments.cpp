/*
 * Turns one Moment of the voyage into the message of each simulated instrument, and draws the
 * camera's pictures. The message functions share a signature, so that instruments() can list them
 * beside their names, and they keep no state. Several formats have fixed columns, which padBlanks
 * and the zero-filled numbers hold in place.
 */
#include "sim/instruments.h"

#include "core/text/calendar.h"
#include "core/text/formatting.h"
#include "core/text/strings.h"
#include "platform/host/bytes.h"
#include "platform/host/text.h"

namespace vantry::tools {
namespace {

constexpr int cameraWidth = 160;
constexpr int cameraHeight = 120;

struct Coordinate {
    // The sign picks the letter: negative gives the second, S or W, and zero counts as N or E.
    Coordinate(double angle, const char* hemispheres)
        : whole(splitAngle(angle).degrees), minutes(splitAngle(angle).minutesWithFraction()),
          side(hemispheres[angle < 0 ? 1 : 0]) {}

    int whole;
    double minutes;
    char side;
};

Coordinate latitudeOf(const Moment& m) {
    return {m.ship.lat, "NS"};
}
Coordinate longitudeOf(const Moment& m) {
    return {m.ship.lon, "EW"};
}

std::string clockDigits(const Moment& m) {
    const CalendarTime t = calendarOf(m.time);
    return format("%02d%02d%02d", t.hour, t.minute, t.second);
}

// The checksum is the exclusive or of the characters between "$" and "*", so the body comes
// without them: "AB" gives 41 ^ 42 = 03 in hex and is sent as "$AB*03".
std::string nmea(const std::string& body) {
    int checksum = 0;
    for (const char c : body) checksum ^= c;
    return format("$%s*%02X\r\n", body.c_str(), checksum);
}

std::string magnavox(const Moment& m) {
    const Coordinate lat = latitudeOf(m);
    const Coordinate lon = longitudeOf(m);
    return padBlanks(format("LAT %c %02d %07.4f", lat.side, lat.whole, lat.minutes), 34) + "\r\n" +
           padBlanks(format("LON %c %03d %07.4f", lon.side, lon.whole, lon.minutes), 34) + "\r\n" +
           padBlanks(format("SPEED %4.1f HDG %05.1f", m.knots, degrees(m.heading)), 34) + "\r\n";
}

std::string ashtech(const Moment& m) {
    const Coordinate lat = latitudeOf(m);
    const Coordinate lon = longitudeOf(m);
    return padBlanks("$PASHR,PBN," + clockDigits(m) + ".00,", 53) +
           format("%c%02d:%07.4f,%c%03d:%07.4f,SHIP\r\n", lat.side, lat.whole, lat.minutes,
                  lon.side, lon.whole, lon.minutes);
}

std::string delNorte(const Moment& m) {
    std::string line = "001";
    for (const demo::RangeStation& station : demo::stations)
        line += format(" %03d %11.1f", station.id,
                       arclen(m.ship, demo::positionAt(station.place), wgs84).arc.distance);
    return line + "\r\n";
}

std::string northstar(const Moment& m) {
    const Coordinate lat = latitudeOf(m);
    const Coordinate lon = longitudeOf(m);
    std::string line = clockDigits(m) + "13254678     25871234     44213456     60012345     ";
    // Minutes go out in hundredths without a point, so 12.34 becomes "1234". The speed below is in
    // tenths of a knot, so 4.5 becomes "0045".
    line += format("%02d%04.0f%c  %03d%04.0f%c  9960000012500", lat.whole, 100 * lat.minutes,
                   lat.side, lon.whole, 100 * lon.minutes, lon.side);
    return padBlanks(padBlanks(line, 102) +
                         format("%04.0f%03.0fT", 10 * m.knots, degrees(m.heading)),
                     150) +
           "\r\n";
}

std::string trimble4000(const Moment& m) {
    const CalendarTime t = calendarOf(m.time);
    const Coordinate lat = latitudeOf(m);
    const Coordinate lon = longitudeOf(m);
    // Month names are looked up from 0, and "%.3s" takes at most three letters, so the name needs
    // no terminator after them.
    return padBlanks(format("[00 DAY %03d %02d-%.3s-%02d %02d:%02d:%02d %02d:%07.4f%c "
                            "%03d:%07.4f%c +0012 01.8 "
                            "000012 +000.00 %06.2f %05.1f +1.0E-09 0 4 3,11,17,24",
                            t.dayOfYear, t.date.day, monthName(t.date.month - 1).data(),
                            t.date.year % 100, t.hour, t.minute, t.second, lat.whole, lat.minutes,
                            lat.side, lon.whole, lon.minutes, lon.side, m.knots,
                            degrees(m.heading)),
                     125) +
           "]\r\n";
}

std::string trackpoint(const Moment& m) {
    const CalendarTime t = calendarOf(m.time);
    // The range is the slant one: 300 away and 400 deep gives 500. The next two split the
    // horizontal distance into its parts across and along the direction from which the bearing is
    // measured.
    return padBlanks(format("1 %02d:%02d:%02d %5.1f %7.1f %7.1f %7.1f %7.1f %7.1f", t.hour,
                            t.minute, t.second, degrees(m.fishBearing),
                            std::hypot(m.fishDistance, m.fishDepth),
                            m.fishDistance * std::sin(m.fishBearing),
                            m.fishDistance * std::cos(m.fishBearing), m.fishDepth, m.fishDepth),
                     63) +
           "00\r\n";
}

std::string kvh(const Moment& m) {
    return nmea(format("HEHDT,%05.1f,T", degrees(m.heading)));
}

std::string gantle(const Moment& m) {
    // Hundredths of a degree: 87.5 is sent as "08750".
    return format("%05.0f\r\n", 100 * degrees(m.heading));
}

std::string navTrak(const Moment& m) {
    const Coordinate lat = latitudeOf(m);
    const Coordinate lon = longitudeOf(m);
    // Degrees and minutes run together: 5 degrees and 7.5 minutes of latitude make "0507.50000".
    return nmea(format("GPGGA,%s,%02d%08.5f,%c,%03d%08.5f,%c,1,08,1.2,12.0,M,-28.1,M,,",
                       clockDigits(m).c_str(), lat.whole, lat.minutes, lat.side, lon.whole,
                       lon.minutes, lon.side));
}

std::string depthDigitizer(const Moment& m) {
    return format("%05.0f\r\n", 10 * m.depth);
}

template <Record T>
std::string bigEndian(T value) {
    // Turning the bytes round gives big-endian order on a little-endian machine. It suits single
    // numbers only, as a struct's fields would change places too.
    const std::string_view bytes = bytesOf(value);
    return {bytes.rbegin(), bytes.rend()};
}

std::string tsip(const Moment& m) {
    // Seconds into the GPS week, which has 604800; a float that large still resolves a sixteenth
    // of a second.
    const auto timeOfWeek =
        static_cast<float>(std::fmod(m.time - gpsToUnixTime(0), 7 * secondsPerDay));
    std::string packet = "\x10\x84";
    // A data byte of 10 hex is sent twice, so that the receiver can tell it from the one that
    // begins the closing pair 10 03.
    for (const char byte : bigEndian(m.ship.lat) + bigEndian(m.ship.lon) + bigEndian(12.0) +
                               bigEndian(0.0) + bigEndian(timeOfWeek))
        packet.append(byte == '\x10' ? 2 : 1, byte);
    return packet + "\x10\x03";
}

} // namespace

std::span<const Instrument> instruments() {
    // Static, as the span only points at it.
    static constexpr Instrument all[] = {{"magnavox", magnavox},
                                         {"ashtech", ashtech},
                                         {"delnorte", delNorte},
                                         {"northstar", northstar},
                                         {"trimble4000", trimble4000},
                                         {"trackpoint", trackpoint},
                                         {"kvh", kvh},
                                         {"gantle", gantle},
                                         {"navtrak", navTrak},
                                         {"pdd", depthDigitizer},
                                         {"tsip", tsip}};
    return all;
}

std::string cameraHeader() {
    // C444 means full-size colour planes, so a frame has three planes of 160 * 120 = 19200 bytes.
    // The 10 pictures a second match cameraRate in the simulator.
    return format("YUV4MPEG2 W%d H%d F10:1 Ip C444\n", cameraWidth, cameraHeight);
}

std::string cameraFrame(double secondsSailed) {
    std::string light;
    std::string blue;
    std::string red;
    for (int row = 0; row < cameraHeight; ++row) {
        // Moves the pattern down 12 rows a second, or 1.2 from one frame to the next.
        const double y = row - 12 * secondsSailed;
        for (int x = 0; x < cameraWidth; ++x) {
            const double ripples = std::sin(y / 3 + 2 * std::sin(x / 17.0 + y / 40));
            const bool stone =
                std::sin(x / 9.0 + std::sin(y / 23) * 2) * std::sin(y / 8 + x / 50.0) > 0.9;
            // This is 1 at the centre and 1/3 in the top left corner, 100 pixels away. It keeps
            // the light between about 30 and 190, which fits in a byte.
            const double lamp = 1 - std::hypot(x - cameraWidth / 2, row - cameraHeight / 2) / 150;
            light += static_cast<char>(static_cast<int>(lamp * (stone ? 90 : 170 + 20 * ripples)));
            blue += static_cast<char>(static_cast<int>(stone ? 110 : 160 - 45 * lamp));
            red += static_cast<char>(static_cast<int>(stone ? 160 : 85 + 45 * lamp));
        }
    }
    return "FRAME\n" + light + blue + red;
}

} // namespace vantry::tools
