/*
 * Drives the Units and Coordinate System forms through the operator's keys and clicks, then looks
 * at the settings and at the figures on the screen. Okay must store what was entered, and Cancel
 * must leave the settings alone.
 */
#include "support/testing.h"

#include <GeographicLib/TransverseMercator.hpp>

namespace vantry::test {
namespace {

using DisplaySettings = AtSea;

TEST_F(DisplaySettings, TheUnitsFormHoldsTheDecimalsToTenAndKnowsOnlyItsThreeStyles) {
    editConfig([](Configuration& config) { config.angleType = PlainNumber; });
    start();
    // Each row starts from the value that the one before stored. The last leaves 7, which the
    // check after Cancel relies on.
    const std::pair<const char*, int> cases[] = {{"12", 10}, {"-3", 0}, {"", 0}, {"7x", 7}};
    for (const auto& [typed, stored] : cases) {
        op->choose({"Settings", "Units"});
        op->fill("Decimals", typed);
        op->click("Okay");
        EXPECT_EQ(getConfig().decimalAccuracy, stored) << typed;
    }
    EXPECT_EQ(getConfig().angleType, DecimalDegrees);

    op->choose({"Settings", "Units"});
    op->click("Degrees and minutes");
    op->fill("Decimals", "4");
    op->click("Cancel");
    EXPECT_EQ(getConfig().angleType, DecimalDegrees);
    EXPECT_EQ(getConfig().decimalAccuracy, 7);
}

TEST_F(DisplaySettings, UtmShowsFromTheNextSecondAndCancelChangesNothing) {
    start();
    fixAt(harbour);
    op->choose({"Settings", "Coordinate System"});
    op->click("UTM");
    op->click("Cancel");
    EXPECT_EQ(getConfig().coordinateSystem, Geographic);

    op->choose({"Settings", "Coordinate System"});
    op->click("UTM");
    op->press(key::escape);
    ASSERT_TRUE(op->dialog()) << "Esc closed the form";
    op->click("Okay");
    EXPECT_EQ(getConfig().coordinateSystem, Utm);
    fixAt(harbour);
    double easting = 0;
    double northing = 0;
    // Forward gives the easting from the zone's middle meridian, negative here because 69.2 W lies
    // west of 69 W; UTM adds 500000 to it.
    GeographicLib::TransverseMercator::UTM().Forward(-69, 43.5, -69.2, easting, northing);
    EXPECT_NEAR(figure("Easting"), easting + 500000, 0.01);
    EXPECT_NEAR(figure("Northing"), northing, 0.01);
}

} // namespace
} // namespace vantry::test
