/*
 * Checks the distance, projection and datum code, partly by long sweeps of random points compared
 * with GeographicLib and partly by single points at the limits. Positions hold radians, while at()
 * takes degrees. Most calls name the ellipsoid; the datum tests at the end leave it out, and the
 * code then takes it from the datum index in the settings.
 */
#include "core/geodesy/math_error.h"
#include "core/geodesy/mercator.h"
#include "core/geodesy/utm.h"
#include "demo_survey.h"
#include "support/testing.h"

#include <GeographicLib/TransverseMercator.hpp>
#include <random>

namespace vantry::test {
namespace {

using tools::wgs84;

class Sweep : public testing::Test {
protected:
    // Both limits are in the caller's unit. Each call moves the shared generator on, so adding or
    // removing one changes the points that follow in that test.
    double between(double low, double high) {
        return std::uniform_real_distribution(low, high)(random);
    }

    /// Every fourth lies next to Greenwich or to 180 degrees.
    Position somewhere(int i) {
        // With i = 4 the longitude lies within half a degree of Greenwich, and with i = 8 within
        // half a degree of 180. A value such as 180.3 is then wrapped to -179.7.
        const double lon =
            i % 4 != 0 ? between(-180, 180) : between(-0.5, 0.5) + (i % 8 == 0 ? 180 : 0);
        return {radians(between(-80, 80)), wrapSigned(radians(lon))};
    }

    // The fixed seed repeats the same points on every run, so the index printed on failure is
    // enough to find the case again. Each test gets a new fixture and starts from the seed.
    std::mt19937 random{1};
};

TEST_F(Sweep, ArclenAndDirectAgreeWithGeographicLib) {
    for (int i = 0; i < 20000; ++i) {
        const Position from = somewhere(i);
        // Every third bearing lies within a degree of due east, where the two latitudes are nearly
        // equal.
        const double bearing = i % 3 == 0 ? 90 + between(-1, 1) : between(0, 360);
        // Spreads the distances evenly by ratio, from 100 m to 150 km: a draw of 0.5 gives about
        // 3.9 km. An even spread in metres would leave hardly any short ones.
        const double metres = 100 * std::pow(1500, between(0, 1));
        const Position to = displaced(from, bearing, metres);

        const Arc arc = arclen(from, to, wgs84).arc;
        ASSERT_NEAR(arc.distance, metres, 0.002) << i;
        // The remainder brings the difference into -180 to 180, so 359.999 and 0.001 count as
        // 0.002 apart.
        ASSERT_NEAR(std::remainder(degrees(arc.azimuth) - bearing, 360), 0, 0.005) << i;
        const Position reached = *geodeticDirect(from, metres, radians(bearing), wgs84);
        ASSERT_LT(metresBetween(reached, to), 0.1) << i;
        ASSERT_LE(std::abs(reached.lon), pi) << i;
    }
}

TEST_F(Sweep, UtmAgreesWithGeographicLibAcrossAZone) {
    for (int i = 0; i < 20000; ++i) {
        const Position p = somewhere(i);
        if (p.lat > radians(56)) continue; // the exceptions widen the zones there
        const UtmZone zone = ownUtmZone(p);
        double x = 0;
        double y = 0;
        // The first argument is the zone's central meridian in degrees: zone 31 gives 6 * 31 - 183
        // = 3.
        GeographicLib::TransverseMercator::UTM().Forward(6 * zone.number - 183, degrees(p.lat),
                                                         degrees(p.lon), x, y);
        // GeographicLib returns plain offsets from the central meridian and the equator, so the
        // 500 km of false easting and the 10000 km for the south are added here.
        const UtmPoint expected{x + 500000, p.lat < 0 ? y + 10000000 : y};
        const UtmPoint point = *geoToUtm(p, zone, wgs84);
        ASSERT_LT(std::hypot(point.easting - expected.easting, point.northing - expected.northing),
                  0.002)
            << i;
        // The way back starts from GeographicLib's point and not from ours, so errors in the two
        // directions cannot cancel out.
        ASSERT_LT(metresBetween(utmToGeo(expected, zone, wgs84), p), 0.002) << i;
    }
}

TEST_F(Sweep, UtmAgreesWithGeographicLibInTheFarNorth) {
    for (int i = 0; i < 5000; ++i) {
        // These longitudes make up zone 19, whose central meridian is -69. It keeps its plain
        // width this far north, so the meridian can be written as a constant.
        const Position p = at(between(56, 84), between(-72, -66));
        double x = 0;
        double y = 0;
        GeographicLib::TransverseMercator::UTM().Forward(-69, degrees(p.lat), degrees(p.lon), x, y);
        const UtmPoint point = *geoToUtm(p, ownUtmZone(p), wgs84);
        ASSERT_LT(std::hypot(point.easting - 500000 - x, point.northing - y), 0.002) << i;
    }
}

TEST(Arclen, GoesTheShortWayAlongASouthernParallel) {
    EXPECT_NEAR(arclen(at(-33.9, 151.3), at(-33.9, 151.4), wgs84).arc.distance, 9249.29, 0.01);
}

TEST(Arclen, AlongAMeridianTheNudgeCostsLessThanAMillimetre) {
    const Arc arc = arclen(at(60, 10), at(61, 10), wgs84).arc;
    EXPECT_NEAR(arc.distance, metresBetween(at(60, 10), at(61, 10)), 0.001);
    // Equal longitudes are moved apart a little, which turns the course by 0.00006 degrees. Over
    // 111 km that is some 12 cm to the side and next to nothing in length.
    EXPECT_NEAR(degrees(arc.azimuth), 359.99994, 0.00002);
}

TEST(Arclen, NamesWhatItCannotMeasure) {
    EXPECT_EQ(arclen(at(1, 2), at(1, 2), wgs84).code, ArcResult::Identical);
    // The limits themselves are refused: latitudeBound as a latitude, and exactly pi or -pi as a
    // longitude. NAN is refused as well.
    EXPECT_EQ(arclen({latitudeBound, 1}, at(1, 2), wgs84).code, ArcResult::BadLatitude);
    EXPECT_EQ(arclen({NAN, 1}, at(1, 2), wgs84).code, ArcResult::BadLatitude);
    EXPECT_EQ(arclen(at(1, 2), {1, pi}, wgs84).code, ArcResult::BadLongitude);
    EXPECT_EQ(arclen(at(1, 2), {1, -pi}, wgs84).code, ArcResult::BadLongitude);
    // Equal latitudes are nudged apart, and here that takes the first beyond the pole.
    const double nearPole = latitudeBound - 2e-8;
    EXPECT_EQ(arclen({nearPole, 1}, {nearPole, 1.1}, wgs84).code, ArcResult::BadLatitude);
    EXPECT_FALSE(geodeticDirect(at(0, 5), 100, 0, wgs84));
}

TEST(Utm, ZonesAndBands) {
    // Plain zones of six degrees would give 31, 32 and 36 for the points (60, 4), (78, 9) and (78,
    // 33). The widened zones off Norway and Svalbard make them 32, 33 and 37.
    const std::tuple<double, double, const char*> cases[] = {
        {-80, -6, "29C"}, {-80.1, 0, "31A"}, {0, 6, "32N"},  {71.9, -180, "60W"},
        {72, 180, "01X"}, {84, -69, "19Z"},  {60, 4, "32V"}, {78, 8.9, "31X"},
        {78, 9, "33X"},   {78, 33, "37X"}};
    for (const auto& [lat, lon, expected] : cases) EXPECT_EQ(formatUtmZone(at(lat, lon)), expected);
    EXPECT_TRUE(geoToUtm(at(84, 1), {31, 'X'}, wgs84));
    EXPECT_FALSE(geoToUtm(at(84.0001, 1), {31, 'X'}, wgs84));
}

TEST(Utm, AZoneReachesAcross180Degrees) {
    // Zone 60 is centred on 177, so -179.9 lies 3.1 degrees east of it. Without wrapping, the
    // difference would come out near -357 degrees.
    const UtmPoint point = *geoToUtm(at(10, -179.9), {60, 'P'}, wgs84);
    EXPECT_NEAR(point.easting, 839900, 100);
    EXPECT_NEAR(degrees(utmToGeo(point, {60, 'P'}, wgs84).lon), -179.9, 1e-7);
}

TEST(Mercator, KeepsTheValuesThatTheBridgeTerminalExpects) {
    const MercatorPoint point = mercatorForward(at(45, -90), wgs84);
    EXPECT_NEAR(point.y, 5621319, 1);
    // A longitude of 90 degrees west gives a positive x, so x grows towards the west, and the
    // inverse has to turn the sign back.
    EXPECT_NEAR(point.x, 6378137 * pi / 2, 1e-6);
    EXPECT_LT(metresBetween(mercatorInverse(point, wgs84), at(45, -90)), 1e-5);
}

TEST(MathErrors, AreReportedAndGivenAResult) {
    testing::internal::CaptureStdout();
    // The logarithm is taken of the absolute value, so minus e squared gives 2, along with the
    // message.
    EXPECT_DOUBLE_EQ(checkedLog(-std::exp(2)), 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Special: using absolute value: log: DOMAIN error\n");
}

TEST(Datums, TheLowByteOfTheIndexChooses) {
    const Workspace workspace;
    // 259 is 0x103, and its low byte 3 picks the same datum as a plain 3 would.
    editConfig([](Configuration& config) { config.datumIndex = 256 + 3; });
    EXPECT_NEAR(getEllipsoid()->b, 6356583.8, 0.001); // Clarke 1866
}

TEST(Datums, WithoutOneComputationsAreSkippedAndItIsSaidOnce) {
    const Workspace workspace;
    editConfig([](Configuration& config) { config.datumIndex = 9; });
    testing::internal::CaptureStdout();
    // Both calls need the ellipsoid from the settings and come back empty, but the message may
    // appear only once.
    EXPECT_FALSE(arclen(at(1, 2), at(3, 4)));
    EXPECT_FALSE(toWorkingGrid(at(1, 2)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed to load datum file datums.dat\n");
}

} // namespace
} // namespace vantry::test
