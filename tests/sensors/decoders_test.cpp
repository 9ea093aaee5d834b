/*
 * Feeds single instrument lines to the message decoder and checks the navigation record, the depth
 * and the clock that result. Lines enter as port 1, so their record is slot 1, while slot 0 holds
 * the ship's current fix, on which depths and the towed fish depend. Decoding also draws on the
 * station table, the sensor offsets and the configuration, which a test fills in before it
 * decodes. A refused line must leave both the record and the clock as they were.
 */
#include "core/text/calendar.h"
#include "platform/host/clock.h"
#include "sensors/decoders/decode.h"
#include "sensors/positioning/offsets.h"
#include "sensors/positioning/stations.h"
#include "support/testing.h"

namespace vantry::test {
namespace {

/// A line with texts at given columns.
std::string laidOut(std::initializer_list<std::pair<size_t, std::string>> pieces) {
    std::string line;
    for (const auto& [column, text] : pieces) {
        // Pieces must come in order of column: resize() pads a shorter line with blanks but would
        // cut the end off a longer one.
        line.resize(column, ' ');
        line += text;
    }
    return line;
}

std::string ashtech(const char* lat, const char* lon) {
    return laidOut({{0, "$PASHR,PBN,140530.00,"}, {53, lat}, {65, lon}});
}

// The figures carry no decimal point: 25871234 stands for 25871.234 and 0125 for a speed of 12.5,
// while 413000 is 41 degrees, 30 minutes and 0 seconds.
std::string northstar(const char* lat, const char* mark = "T") {
    return laidOut({{0, "14053013254678"},
                    {19, "25871234"},
                    {58, lat},
                    {67, "07015"
                         "00W"},
                    {77, "9960"},
                    {102, "0125"},
                    {109, mark}});
}

// The rest starts with the position and has the speed, 8.25, further on. Tests pass a shorter one
// to get a record that breaks off early.
std::string
trimble(const char* dateAndTime,
        const char* rest = "41:30.0000N 070:15.0000W 12 2.5 77 0.1 8.25 45.0 0 0 4 3,9]") {
    return std::string("[00 SUN 123 ") + dateAndTime + ' ' + rest;
}

class Decoders : public testing::Test {
protected:
    Decoders() {
        // Depths and the fish get their position from this fix, and the fish its speed and the
        // direction to turn by. Its time equals the clock's, so it counts as fresh.
        ship = {.id = kind::NavTrak,
                .tim = startTime,
                .lat = radians(43.5),
                .lon = radians(-69.2),
                .spd = 7,
                .crs = radians(90)};
        farData.currentNav = &ship;
        applyOffset(ship);
    }

    void decode(int kind, const std::string& line) {
        // Port 1 is what sends the result to slot 1. The line end is added here, so the cases are
        // written without one.
        COM com{.port = 1, .kind = static_cast<int16_t>(kind)};
        com.line.assign(line + "\r\n");
        decode_message(com);
    }

    /// Stations 11, 12 and so on, at these bearings from the ship and 4 km away.
    std::string rangesTo(Position truth, std::array<double, 4> bearings) {
        // Heights of 20 and -180 lie 200 apart, and the bias of 3 comes off the 4000, so each
        // range is hypot(3997, 200), printed as 4002.00. Taking out the height and adding the bias
        // leads back to 4000. The offset and stations stay set after the call, and a later line
        // can use them.
        getOffset(kind::DelNorte)->z = 20;
        std::string line = "001";
        for (int i = 0; i < 4; ++i) {
            const Position place = displaced(truth, bearings[i], 4000);
            *getStationByIndex(i) = {.enabled = 1,
                                     .id = static_cast<int16_t>(11 + i),
                                     .lat = place.lat,
                                     .lon = place.lon,
                                     .depth = -180,
                                     .bias = 3};
            line += format(" %03d %.2f", 11 + i, std::hypot(4000 - 3, 200));
        }
        return line;
    }

    Workspace workspace;
    NAV& ship = farData.navSlots[0];
    NAV& nav = farData.navSlots[1];
};

TEST_F(Decoders, GoodLinesFillTheRecordAndBadOnesLeaveItAlone) {
    // What a good line should leave, with angles in degrees. A figure that a case does not name
    // must be 0, so a decoder that fills in too much fails as well.
    struct Figures {
        double lat = 0, lon = 0, spd = 0, hdg = 0, depth = 0;
        double degreesOff = 1e-9; ///< a range fix stops within a metre
    };
    const Position ranged = at(43.51, -69.19);
    const Position fish = displaced(positionOf(ship), 270, 100); // astern, as the ship heads east
    const std::optional<Figures> refused;
    // Several refused lines give 15:00:00 or 14:20:00, times that would move the clock if the line
    // were taken. A decoder that set the clock before checking the rest of its line would be
    // caught by this.
    const std::tuple<int, std::string, std::optional<Figures>> cases[] = {
        {kind::Magnavox, "LAT S 41 30.00", Figures{.lat = -41.5}},
        {kind::Magnavox, "SPEED 10.0 HDG 045.5", Figures{.spd = 10, .hdg = 45.5}},
        {kind::Magnavox, "LAT N 41 30.0 LON W 70 15.0 SPD 8.5 HDG 90",
         Figures{41.5, -70.25, 8.5, 90}},
        {kind::Magnavox, "GMT 14 05 30", Figures{}},
        {kind::Magnavox, "LAT N 91 30.00", refused},
        {kind::Magnavox, "HDG 045.5", refused},
        {kind::Ashtech, ashtech("N41:30.0000", "W070:15.0000"), Figures{41.5, -70.25}},
        {kind::Ashtech, ashtech("N41:30.0000", "W070:1"), refused},
        {kind::Ashtech, ashtech("N41:3?.0000", "W070:15.0000"), refused},
        {kind::Ashtech, "$PASHR,SAT,03", refused},
        {kind::DelNorte, rangesTo(ranged, {10, 100, 170, 300}),
         Figures{.lat = degrees(ranged.lat), .lon = degrees(ranged.lon), .degreesOff = 1e-7}},
        {kind::DelNorte, "001 011 1000.0 012 2000.0", refused},
        {kind::Northstar, northstar("413000S"), Figures{-41.5, -70.25, 12.5}},
        {kind::Northstar, northstar("413000S", "M"), refused},
        {kind::Northstar, northstar("      N"), refused},
        {kind::Northstar, northstar("417500N"), refused},
        {kind::Trimble4000, trimble("03-MAY-26 14:05:30"), Figures{41.5, -70.25, 8.25}},
        {kind::Trimble4000, trimble("03-MAY-26 15:00:00", "41:30.0000N 070:15.0000W 12 2.5]"),
         refused},
        {kind::Trimble4000, trimble("03-MAY-26 15:00:00", "41:30.0N 070:15.0W 12 2.5 77 0.1 8.25"),
         refused},
        {kind::Trimble4000, trimble("31-FEB-26 15:00:00"), refused},
        {kind::Trackpoint, "1 14:05:30 180.0 100.0 0.0 -100.0 30.0 30.0",
         Figures{degrees(fish.lat), degrees(fish.lon), 7}},
        {kind::Trackpoint, "1 14:05:30 180.0 100.0 0.0 -.- 20.0 0.0", refused},
        {kind::Trackpoint, "1 14:05:30 180.0 100.0 0.0", refused},
        {kind::KvhGyro, "$HEHDT,045.5,T*2B", Figures{.hdg = 45.5}},
        {kind::KvhGyro, "$HEHDT,,T*01", refused},
        {kind::KvhGyro, "$HEHDT,nan,T", refused},
        {kind::GantleGyro, " 12345", Figures{.hdg = 123.45}},
        {kind::GantleGyro, "ERROR", refused},
        {kind::NavTrak, "$GPGGA,140530.25,4130.000,S,17045.000,E,2,07,1.9,10,M,,M,,*5C",
         Figures{-41.5, 170.75}},
        {kind::NavTrak, "$GPGGA,142000,4130.000,N,07015.000,W,0,00,,,M,,M,,*5C", refused},
        {kind::NavTrak, "$GPGGA,142000,,,,,0,00,,,M,,M,,*66", refused},
        {kind::NavTrak, "$GPGGA,142000,0000.000,N,00000.000,E,1,07,1.9", refused},
        {kind::NavTrak, "$GPGGA,142000,4130.000,N,1230.500,W,1,07,1.9", refused},
        {kind::NavTrak, "$GPBWC,142000,4130.000,N,07015.000,W,051.9,T,031.6,M,001.3,N,004*29",
         refused},
        {kind::NavTrak, "$GPBWR,142000,4130.000,N,07015.000,W,051.9,T,031.6,M,001.3,N,004*29",
         refused},
        {kind::NavTrak, "$GPBEC,142000,4130.000,N,07015.000,W,051.9,T,031.6,M,001.3,N,004*29",
         refused},
        {kind::NavTrak, "$GPRMC,142000,A,4130.000,N,07015.000,W,022.4,084.4,030526,003.1,W*6A",
         refused},
        {kind::NavTrak, "$GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39*75", refused},
        {kind::DepthDigitizer, "01234", Figures{.lat = 43.5, .lon = -69.2, .depth = 123.4}},
        {kind::DepthDigitizer, "-----", refused},
        {kind::DataSonics, "anything", refused},
        {99, "anything", refused},
    };
    for (const auto& [kind, line, expected] : cases) {
        SCOPED_TRACE(line);
        // Both outcomes are judged against a record of zeros, so nothing may remain from the case
        // before.
        nav = {};
        decode(kind, line);
        EXPECT_EQ(clockSecond(), startTime);
        if (!expected) {
            // Comparing the whole record catches even a changed id or time.
            EXPECT_EQ(bytesOf(nav), std::string(sizeof nav, '\0'));
            continue;
        }
        EXPECT_EQ(nav.id, kind);
        EXPECT_EQ(nav.tim, startTime);
        const auto near = [off = expected->degreesOff](double value) {
            return testing::DoubleNear(value, off);
        };
        EXPECT_THAT(
            (std::array{degrees(nav.lat), degrees(nav.lon), nav.spd, degrees(nav.hdg), nav.depth}),
            ElementsAre(near(expected->lat), near(expected->lon), near(expected->spd),
                        near(expected->hdg), near(expected->depth)));
    }
}

TEST_F(Decoders, TailsHoldWhatElseTheInstrumentSaid) {
    decode(kind::Northstar, northstar("413000N"));
    EXPECT_EQ(nav.loran.td[1], 25871.234);
    EXPECT_EQ(nav.loran.loranCode, 9960);
    decode(kind::NavTrak, "$GPGGA,140530,4130.0,N,07015.0,W,1,07,2.9");
    EXPECT_EQ(nav.gps.status, 7);
    // The 2.9 is cut to a whole number for this receiver, although the field can hold a fraction,
    // as the 2.5 below shows.
    EXPECT_EQ(nav.gps.quality, 2);
    decode(kind::Trimble4000,
           "[00 SUN 123 03-MAY-26 14:05:30d41:30.0N 070:15.0W 12 2.5 77 0.1 8.25]");
    // The d that stands in place of the blank after the time sets the flag.
    EXPECT_EQ(nav.gps.dFlag, 1);
    EXPECT_EQ(nav.gps.quality, 2.5);
}

TEST_F(Decoders, ReceiversSetTheClockAtRoundTimes) {
    constexpr int64_t midnight = 1777852800; // 2026-05-04
    // Two-digit years 80 and 99 are read as 1980 and 1999, but 79 as 2079. A GGA line has a time
    // without a date, so the day that brings it nearest the clock is taken: a second before
    // midnight, 000000 is the midnight to come, and five seconds after it, 235000 is ten minutes
    // before.
    const std::tuple<int64_t, int, std::string, int64_t> cases[] = {
        {startTime, kind::Trimble4000, trimble("04-MAY-26 01:00:00"), midnight + 3600},
        {startTime, kind::Trimble4000, trimble("01-JAN-99 00:00:00"), 915148800},
        {startTime, kind::Trimble4000, trimble("01-JAN-80 00:00:00"), 315532800},
        {startTime, kind::Trimble4000, trimble("31-DEC-79 23:00:00"), 3471289200},
        {startTime, kind::NavTrak, gga(at(1, 1), "141000"), startTime + 270},
        {midnight - 1, kind::NavTrak, gga(at(1, 1), "000000"), midnight},
        {midnight + 5, kind::NavTrak, gga(at(1, 1), "235000"), midnight - 600}};
    for (const auto& [before, kind, line, after] : cases) {
        setSystemTime(before);
        decode(kind, line);
        EXPECT_EQ(clockSecond(), after) << line;
    }

    // Records that repeat that time, as a receiver sends several a second, leave the clock running.
    for (const auto& [kind, line] : {std::pair{kind::Trimble4000, trimble("04-MAY-26 02:00:00")},
                                     std::pair{kind::NavTrak, gga(at(1, 1), "142000")}}) {
        decode(kind, line);
        const int64_t set = host::calendarMs();
        // Half a second passes between two records with the same time. Setting the clock again
        // would take it back to where it was.
        host::stepClock(500);
        decode(kind, line);
        EXPECT_EQ(host::calendarMs(), set + 500) << line;
    }
}

TEST_F(Decoders, DepthIsCorrectedAndTravelsWithTheFix) {
    getConfig().depthCorrection = 1;
    getConfig().soundVelocity = 1485;
    decode(kind::DepthDigitizer, "1234");
    // The raw 123.4 is scaled by 1485 / 1500 to 122.166 and goes into the ship's fix, while the
    // digitizer's own record keeps the uncorrected figure.
    EXPECT_NEAR(ship.depth, 122.166, 1e-9);
    EXPECT_EQ(nav.sounding.rawDepth, 123.4);
}

TEST_F(Decoders, TheFishLiesWhereTheHydrophoneHearsItAndTurnsWithTheCourse) {
    Offset& hydrophone = *getOffset(kind::Trackpoint);
    hydrophone.x = 10; // to starboard, which is south
    offsetPolar(hydrophone);
    // The distance comes from the horizontal pair, hypot(60, 80) = 100 m, and the direction from
    // the angle of 180 turned by the course of 90, which makes 270. Both are laid off from the
    // hydrophone, 10 m south of the ship's position.
    const std::string line = "1 14:05:30 180.0 104.4 -60.0 -80.0 30.0 29.5";
    decode(kind::Trackpoint, line);
    EXPECT_LT(
        metresBetween(positionOf(nav), displaced(displaced(positionOf(ship), 180, 10), 270, 100)),
        0.01);

    nav = {};
    // From a ship's fix 31 seconds old no position is worked out, so the cleared record keeps its
    // time of 0.
    ship.tim -= 31;
    decode(kind::Trackpoint, line);
    EXPECT_EQ(nav.tim, 0);
}

class RangeFix : public Decoders {};

TEST_F(RangeFix, RecoversThePositionFromSlantRanges) {
    // The stations around the second place lie on both sides of the 180 degree meridian, where
    // longitude changes its sign.
    const Position truths[] = {at(43.51, -69.19), at(-17, 179.9999)};
    for (const Position truth : truths)
        for (const Position start : {displaced(truth, 100, 900), Position{}}) {
            // The result must be the same whether the ship is thought to be 900 m away or has no
            // position at all.
            ship.setPosition(start);
            decode(kind::DelNorte, rangesTo(truth, {10, 100, 170, 300}));
            EXPECT_LT(metresBetween(positionOf(nav), truth), 0.05);
            // The fourth station was put at a bearing of 300 from the true place.
            EXPECT_NEAR(degrees(nav.ranges.azimuth[3]), 300, 0.05);
        }
}

TEST_F(RangeFix, KeepsThePositionWhenTheRangesGiveNone) {
    nav.setPosition(at(1, 2));
    // Ranges along a single line say next to nothing about how far to either side of it the ship
    // is, so the earlier position has to stand.
    decode(kind::DelNorte, rangesTo(positionOf(ship), {30, 210, 30, 210})); // all on one line
    EXPECT_EQ(positionOf(nav), at(1, 2));

    // Cleared so that the time checked below can only come from the next line.
    nav.tim = 0;
    // Stations and heights are still those that rangesTo() set, so 150.0 is less than the height
    // difference of 200 and cannot be a slant range. One range is left, too few for a fix, yet the
    // record still gets its time.
    decode(kind::DelNorte,
           "001 011 4000.0 012 150.0 013 0.0 099 4000.0"); // too short, none, unknown
    EXPECT_EQ(nav.ranges.numObs, 1);
    EXPECT_EQ(positionOf(nav), at(1, 2));
    EXPECT_EQ(nav.tim, startTime);
}

} // namespace
} // namespace vantry::test
