/*
 * Checks how text becomes angles, positions, numbers and times, and how these become text again.
 * Several tests walk a table of inputs and expected results. The position tests first set the
 * style, decimals, coordinate system or unit in the settings that getConfig() shares with the
 * formatters, so those lines must come before the call they affect. Angles are held in radians and
 * times in seconds as doubles, so many rows exist to show that the last digit survives this.
 */
#include "core/text/calendar.h"
#include "core/text/formatting.h"
#include "core/text/parsing.h"
#include "support/testing.h"

namespace vantry::test {
namespace {

class Texts : public testing::Test {
    Workspace workspace;
};

TEST_F(Texts, AnglesAreReadInEveryAcceptedForm) {
    // No accepted angle comes to 999 degrees, so a refused text, replaced by this value, cannot
    // pass for a reading.
    constexpr double refused = 999;
    // The parts are degrees, minutes and seconds: 45 + 30/60 + 36/3600 = 45.51. In "1E30" the E
    // parts degrees from minutes, 1 + 30/60 = 1.5, and is no exponent. A longitude of 400 loses a
    // full turn and gives 40, while a latitude beyond 90 is refused. The "s" in "s45.5" makes a
    // latitude negative but leaves a longitude positive.
    const std::tuple<const char*, double, double> cases[] = {{"45.5", 45.5, 45.5},
                                                             {"45,30", 45.5, 45.5},
                                                             {"45\370 30' 36\"", 45.51, 45.51},
                                                             {"45:30:36n", 45.51, 45.51},
                                                             {"s45.5", -45.5, 45.5},
                                                             {"-45 -30", -45.5, -45.5},
                                                             {"120 15 W", refused, -120.25},
                                                             {"1E30", 1.5, 1.5},
                                                             {"10.5.3", 10.5, 10.5},
                                                             {"400", refused, 40},
                                                             {"90", 90, 90},
                                                             {"1 2 3 4", refused, refused},
                                                             {"", refused, refused},
                                                             {"NE", refused, refused},
                                                             {"nan", refused, refused},
                                                             {"inf", refused, refused},
                                                             {"0x1A", refused, refused}};
    for (const auto& [text, lat, lon] : cases) {
        EXPECT_NEAR(degrees(parseAngle(text, AngleKind::Latitude).value_or(radians(refused))), lat,
                    1e-9)
            << text;
        EXPECT_NEAR(degrees(parseAngle(text, AngleKind::Longitude).value_or(radians(refused))), lon,
                    1e-9)
            << text;
    }
}

TEST_F(Texts, OnlyPlainDecimalsAreNumbers) {
    // Reading stops at the first character that cannot belong to the number, so "-12.5x" gives
    // -12.5. A number too large for a double, as 1e999, gives no value rather than infinity.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"  -12.5x", -12.5}, {"+.5", 0.5}, {"1e3", 1000}, {"nan", {}},
        {"-inf", {}},        {"0x10", {}}, {"1e999", {}}, {"-", {}}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(Scanner(text).real(), expected) << text;
    EXPECT_EQ(substrToInt("  12,3", 0, 6), 12);
    // A value beyond the range is held at the largest int16_t, not wrapped.
    EXPECT_EQ(leadingInt16("99999999999"), 32767);
}

// Each angle reaches the formatter through radians, as a received or typed one does.
TEST_F(Texts, PositionsShowTheDecimalsTheyStandForCutNotRounded) {
    // Digits past the last decimal are dropped: 23.86006 minutes show as 23.8600, and 59.99999 as
    // 59.9999, so minutes never reach 60. With no decimals, 59.994 minutes still show a point and
    // a zero. The PlainNumber row gives its values without at(), since that style shows them
    // unconverted, and an unknown style gives empty texts.
    const std::tuple<int16_t, int16_t, Position, const char*, const char*> cases[] = {
        {DecimalDegrees, 3, at(45.51, -7.25), "         45.510", "         -7.250"},
        {DegreesMinutes, 4, at(45.51, -0.0001), "45\370 30.6000' N", "000\370 00.0060' W"},
        {DegreesMinutes, 4, at(40 + 23.86 / 60, -(70 + 23.86006 / 60)), "40\370 23.8600' N",
         "070\370 23.8600' W"},
        {DegreesMinutes, 4, at(40 + 23.85999 / 60, -(70 + 59.99999 / 60)), "40\370 23.8599' N",
         "070\370 59.9999' W"},
        {DegreesMinutes, 2, at(41 + 10 / 60.0, 0), "41\370 10.00' N", "000\370 00.00' E"},
        {DegreesMinutes, 0, at(0, 179.9999), "00\370 00.0' N", "179\370 59.0' E"},
        {DegreesMinutesSeconds, 4, at(-45.51, 0), "45\370 30' 36.0000\" S",
         "000\370 00' 00.0000\" E"},
        {DegreesMinutesSeconds, 3, at(12 + 34 / 60.0 + 56.789 / 3600, -(0.7 / 3600)),
         "12\370 34' 56.789\" N", "000\370 00' 00.700\" W"},
        {DegreesMinutes, 10, at(1 + 0.98765432105 / 60, 0), "01\370 00.9876543210' N",
         "000\370 00.0000000000' E"},
        {PlainNumber, 2, {0.5, -1.25}, "0.50", "-1.25"},
        {4, 2, at(1, 2), "", ""}};
    for (const auto& [style, decimals, position, lat, lon] : cases) {
        getConfig().angleType = style;
        getConfig().decimalAccuracy = decimals;
        EXPECT_EQ(formatPosition(position).lat, lat);
        EXPECT_EQ(formatPosition(position).lon, lon);
    }
}

// A value such as 12.34 minutes may come back from radians a hair too small, and plain cutting
// would then show 12.3399.
TEST_F(Texts, EveryHundredthOfAMinuteThatAReceiverSendsShowsAsItself) {
    getConfig().angleType = DegreesMinutes;
    getConfig().decimalAccuracy = 4;
    for (const int whole : {0, 40, 89, 179}) {
        for (int hundredths = 1; hundredths < 6000; ++hundredths) {
            const std::string shown =
                format("%03d\370 %02d.%02d00' ", whole, hundredths / 100, hundredths % 100);
            // One degree has 60 * 100 = 6000 hundredths of a minute, so 1234 of them are 12.34
            // minutes.
            const double angle = radians(whole + hundredths / 6000.0);
            ASSERT_EQ(formatLongitude(angle), shown + 'E');
            ASSERT_EQ(formatLongitude(-angle), shown + 'W');
        }
    }
}

TEST_F(Texts, UtmIsShownAndReadInTheConfiguredUnit) {
    getConfig().coordinateSystem = Utm;
    getConfig().decimalAccuracy = 1;
    EXPECT_EQ(formatPosition(at(45, -69)).lat, "4982950.4");
    EXPECT_EQ(formatPosition(at(85, -69)).lat, "-----");

    getConfig().horizontalUnits = Feet;
    // This longitude is the middle of zone 19, where the easting is 500000 metres. At 3.28084 feet
    // to the metre that is 1640420.0; dividing by 0.3048 would show 1640419.9.
    const PositionText text = formatPosition(at(45, -69));
    EXPECT_EQ(text.lon, "1640420.0");
    EXPECT_LT(metresBetween(parsePosition(text.lat, text.lon, {19, 'T'}).position, at(45, -69)),
              0.05);
    EXPECT_EQ(parsePosition("0", text.lon, {19, 'T'}).code, ParsedPosition::NotPositive);
}

TEST_F(Texts, FixedForms) {
    EXPECT_EQ(formatTimeText(), "123 14:05:30.000 ");
    EXPECT_EQ(formatTimeText(startTime + 0.25), "123 14:05:30.250 ");
    // The digits are day 366, 23 hours, 59 minutes, 59 seconds and a closing 0.
    EXPECT_EQ(formatLogTime(1735689599), "3662359590"); // the last second of a leap year
    EXPECT_EQ(formatYearDayTime(startTime + 0.999), "2026/123 14:05:30.99");
    // As the clock stamps them: whole seconds and thousandths, which a double holds only nearly.
    EXPECT_EQ(formatTimeText(startTime + 0.123), "123 14:05:30.123 ");
    EXPECT_EQ(formatYearDayTime(startTime + 0.12), "2026/123 14:05:30.12");
    EXPECT_EQ(formatStandardTime(startTime), "Sun May  3 14:05:30 2026");
    // Cut as well: 15.1239 seconds show as 15.123, and 40.509 minutes below as 40.50.
    EXPECT_EQ(formatDMSLat(radians(-(41 + 30 / 60.0 + 15.1239 / 3600))), "041 30 15.123S");
    EXPECT_EQ(formatNmeaLon(radians(-(70 + 40.509 / 60))), "07040.50,W");
    EXPECT_EQ(formatDMSLat(radians(40 + 23.86 / 60)), "040 23 51.600N");
    EXPECT_EQ(formatNmeaLat(radians(40 + 23.86 / 60)), "4023.86,N");
    EXPECT_EQ(formatLatDM(-41.5), "41:30.0000S");
    // The year is counted from 1900, so 2026 shows as 126.
    EXPECT_EQ(formatWeekDateTime(startTime), "SUN 123 03-MAY-126 14:05:30");
}

TEST_F(Texts, TypedTimesAreInTheCurrentYear) {
    // The year 2026 has 365 days, so day 366 is refused, as are hour 25 and a time without
    // seconds.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"123 14:05:30.250", startTime + 0.25},
        {"001 00:00:00.000", 1767225600},
        {"001 00:00", {}},
        {"366 00:00:00.000", {}},
        {"123 25:00:00.000", {}}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(parseTimeText(text), expected) << text;
}

TEST_F(Texts, CalendarHelpers) {
    EXPECT_EQ(monthIndex("jun"), 5);
    EXPECT_EQ(monthIndex("Decimal"), 11);
    EXPECT_EQ(monthIndex("xyz"), std::nullopt);
    // Day 60 tells leap years apart: 2000 is one and 2100 is not. A year of two digits counts from
    // 1900.
    const std::tuple<int, int, int, int> days[] = {{2026, 60, 3, 1},
                                                   {2024, 60, 2, 29},
                                                   {2000, 60, 2, 29},
                                                   {2100, 60, 3, 1},
                                                   {96, 366, 12, 31}};
    for (const auto& [year, day, month, dayOfMonth] : days) {
        const auto date = dayOfYearToDate(year, day);
        ASSERT_TRUE(date) << year;
        EXPECT_EQ(date->month * 100 + date->day, month * 100 + dayOfMonth) << year;
    }
    EXPECT_EQ(dayOfYearToDate(2026, 366), std::nullopt);
    EXPECT_EQ(dayOfYearToDate(96, 1)->year, 1996);
    // Whole days and the fraction of a second are dropped, which leaves 01:00:00 of the current
    // day.
    EXPECT_EQ(timeOfDayToday(86400 + 3600.9), startTime - startTime % 86400 + 3600);
    // The sum 7 passes a full turn, 7 - 6.2832 = 0.7168, while the negative sum below stays
    // negative.
    EXPECT_NEAR(addAngles(6, 1), 0.7168, 1e-4);
    EXPECT_EQ(addAngles(-1, -0.5), -1.5);
    EXPECT_EQ(gpsToUnixTime(604800), 315964800.0 + 604800);
}

} // namespace
} // namespace vantry::test
