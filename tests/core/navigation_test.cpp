/*
 * Checks the step from raw positions to speed, course and line offsets, and the record that
 * resumes navigation after a restart. Most tests sail a made-up ship second by second, passing
 * each position through the history first and then through processFix, which takes speed and
 * course from that history. The global farData points at the fixture's own nav, and line offsets
 * are read back through getTrack.
 */
#include "core/navigation/fix.h"
#include "core/navigation/history.h"
#include "core/navigation/nav_file.h"
#include "core/navigation/steering.h"
#include "core/text/calendar.h"
#include "platform/host/clock.h"
#include "support/testing.h"

namespace vantry::test {
namespace {

class Navigation : public testing::Test {
protected:
    Navigation() { farData.currentNav = &nav; }

    /// Sails north-east for so many seconds, with a fix in each.
    void sail(
        double knots, int seconds, const std::function<void()>& eachSecond = [] {}) {
        for (; seconds > 0; --seconds) {
            // The clock moves before the time is taken, so each position carries a new second. The
            // history is updated before processFix, which would otherwise work without the newest
            // sample.
            host::stepClock(1000);
            // A knot is 1852 m an hour, so 10 knots move the ship 5.14 m in each step.
            nav.setPosition(displaced(positionOf(nav), 45, knots * 1852 / 3600));
            nav.tim = timeNow();
            updateHistory(history);
            processFix(nav, history);
            eachSecond();
        }
    }

    // Declared first, so the folder and its settings exist before the other members are made and
    // go after them.
    Workspace workspace;
    NAV nav{.lat = radians(-33.9), .lon = radians(151.3)};
    History history;
};

TEST_F(Navigation, AFixMustBeFreshAndSomewhere) {
    // An age of exactly 30 s still passes, and so does a time ahead of the clock. Age is judged
    // before latitude and latitude before longitude, as the rows with two faults show. A
    // coordinate of exactly 0 counts as not set, while latitudeBound and -pi are accepted.
    const std::tuple<double, double, double, Status> cases[] = {
        {30, 1, 1, status::Ok},
        {-500, 1, 1, status::Ok},
        {30.5, 0, 1, status::StaleFix},
        {NAN, 1, 1, status::StaleFix},
        {0, 0, 0, status::BadLatitude},
        {0, NAN, 1, status::BadLatitude},
        {0, 1, 0, status::BadLongitude},
        {0, 1, 3.2, status::BadLongitude},
        {0, 1, INFINITY, status::BadLongitude},
        {0, latitudeBound, -pi, status::Ok}};
    for (const auto& [age, lat, lon, expected] : cases) {
        const NAV fix{.tim = startTime - age, .lat = lat, .lon = lon};
        EXPECT_EQ(checkFix(&fix), expected) << age << ' ' << lat << ' ' << lon;
    }
}

TEST_F(Navigation, SpeedAndCourseComeFromFiftySamplesFiveSecondsApart) {
    sail(10, 300);
    EXPECT_NEAR(nav.spd, 10, 0.001);
    EXPECT_NEAR(degrees(nav.crs), 45, 0.01);
    ASSERT_EQ(history.fix.size(), 50U);
    // Fifty samples have 49 gaps of 5 s between them, which makes 245 s.
    EXPECT_EQ(history.fix.back().tim - history.fix.front().tim, 245);
}

TEST_F(Navigation, TheFilteredSpeedRisesByItsWeightAndIsHeldBetweenSamples) {
    getConfig().filterTime = 5;
    getConfig().filterWeight = 10;
    sail(0.1, 31);
    std::vector<double> speeds;
    sail(10, 10, [&] { speeds.push_back(std::round(100 * nav.spd) / 100); });
    // Samples fall on seconds 36 and 41, the fifth and the tenth of this stretch. Each takes a
    // tenth of the difference: 0.1 + 0.1 * 9.9 = 1.09, then 1.09 + 0.1 * 8.91 = 1.98.
    EXPECT_THAT(speeds, ElementsAre(0.1, 0.1, 0.1, 0.1, 1.09, 1.09, 1.09, 1.09, 1.09, 1.98));
}

TEST_F(Navigation, TheFilterMeasuresOverTheNewestSampleAtLeastItsSpanOld) {
    getConfig().filterTime = 60;
    // With the full weight nothing of the previous speed is kept, so the result is the bare
    // measurement over the span.
    getConfig().filterWeight = 100;
    sail(10, 120);
    sail(4, 30);
    // Samples fall on seconds 1, 6, 11 ...: 146 is the newest and 86 the one it is measured from,
    // 34 s at 10 knots and 26 s at 4 knots before it.
    EXPECT_NEAR(nav.spd, (34 * 10 + 26 * 4) / 60.0, 0.005);
}

TEST_F(Navigation, AClockSetBackStartsTheHistoryAnew) {
    sail(10, 60);
    // The new samples are an hour older than those in the history. If any of the old ones stayed,
    // the speed would not come out as a clean 4 knots.
    setSystemTime(clockSecond() - 3600);
    sail(4, 12);
    EXPECT_NEAR(nav.spd, 4, 0.001);
}

TEST_F(Navigation, LineOffsetsAgreeWithGeographicLibAllOverTheWorld) {
    // Among these are lines that cross Greenwich, the 180 degree meridian and the equator within
    // their 3000 m.
    const std::pair<Position, double> lines[] = {
        {at(43.5, -69.2), 0},    {at(44.9, 10), 200},    {at(-33.9, 151.3), 90},
        {at(-33.9, 151.3), 270}, {at(44, -0.01), 80},    {at(-20, 0.01), 250},
        {at(-17, 179.99), 100},  {at(30, -179.99), 300}, {at(-0.01, 30), 20}};
    // Metres along the line and to its right. The -200 lies before the start and the 3050 beyond
    // the end, where fromStart and toEnd have to turn negative.
    const std::pair<double, double> places[] = {
        {1500, 100}, {200, -100}, {-200, 30}, {3050, -60}, {1000, 0}};
    for (const auto& [start, bearing] : lines) {
        const LineRec line = lineBetween("line", start, displaced(start, bearing, 3000), bearing);
        // Called once for each line, before any offsets are asked for.
        prepareLine(line);
        for (const auto& [along, right] : places) {
            SCOPED_TRACE(format("%g %g %g: %g %g", degrees(start.lat), degrees(start.lon), bearing,
                                along, right));
            ASSERT_EQ(
                lineOffsets(displaced(displaced(start, bearing, along), bearing + 90, right), line),
                status::Ok);
            EXPECT_NEAR(getTrack().offLine, right, 1.5);
            EXPECT_NEAR(getTrack().fromStart, along, 1.5);
            EXPECT_NEAR(getTrack().toEnd, 3000 - along, 1.5);
        }
    }
}

TEST_F(Navigation, ALineExactlyAlongASouthernParallelHasOffsetsToo) {
    const LineRec line = lineBetween("east", at(-33.9, 151.3), at(-33.9, 151.33), 90);
    prepareLine(line);
    lineOffsets(displaced(at(-33.9, 151.31), 180, 50), line);
    // The line runs east, so 50 m to the south is to its right and counts as positive. A hundredth
    // of a degree along this parallel is 924.9 m.
    EXPECT_NEAR(getTrack().offLine, 50, 1.5);
    EXPECT_NEAR(getTrack().fromStart, 924.9, 1.5);
}

TEST(NavFile, TheFirstEnabledPortOfTheStoredKindResumesWithTheWholeRecord) {
    const Workspace workspace;
    // Three ports have the right kind, but port 0 is disabled, so port 2 is the first that may be
    // taken and its slot receives the record.
    for (const int port : {0, 2, 5}) {
        farData.com[port] = {.port = static_cast<uint8_t>(port), .kind = kind::DelNorte};
        farData.com[port].enabled = port != 0;
    }
    NAV stored{.id = kind::DelNorte, .tim = startTime, .lat = 0.75, .lon = -1.25};
    stored.ranges.numObs = 3;
    stored.ranges.range[2] = 1234.5;
    // Bytes after the record are ignored, while the record one byte short, written further down,
    // has to be refused.
    writeWhole("nav.nav", std::string(bytesOf(stored)) + "and more");

    ASSERT_TRUE(loadNavFile("nav.nav"));
    EXPECT_EQ(farData.navSensor, &farData.com[2]);
    EXPECT_EQ(farData.currentNav, &farData.navSlots[2]);
    EXPECT_EQ(bytesOf(*farData.currentNav), bytesOf(stored));

    writeWhole("nav.nav", std::string(bytesOf(stored)).substr(1));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(loadNavFile("nav.nav"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nfread failed");
}

} // namespace
} // namespace vantry::test
