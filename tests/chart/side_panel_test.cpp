/*
 * Checks which sensor name the side panel shows when another receiver is made active from the
 * menu. Both tests plug in the extra receiver before start(), select it, and then compare the
 * panel's name with the position in use.
 */
#include "support/testing.h"

namespace vantry::test {
namespace {

using SidePanel = AtSea;

TEST_F(SidePanel, KeepsTheSensorNameWhileTheKindStaysAndGivesItAgainOnANewPanel) {
    // A port file edited by hand may give two receivers of one kind names of their own.
    const auto spare = plugIn(1, kind::NavTrak);
    editRecord<COM>("nav.cmm", 1, [](COM& com) { com.sensorType.assign("Spare NavTrak"); });
    start();
    fixAt(harbour);
    EXPECT_EQ(op->value("Sensor"), "Trimble NavTrakII");

    op->choose({"Navigation", "Sensors", "Active Sensor"});
    op->clickEntry("COM2  Spare NavTrak");
    op->click("Okay");
    op->hear(*spare, gga(displaced(harbour, 90, 100)));
    op->advance(1);
    EXPECT_GT(degrees(farData.currentNav->lon), -69.2);
    // The longitude shows that fixes now come from COM2, but the kind is the same, so this panel
    // keeps the first name until a new one is opened.
    EXPECT_EQ(op->value("Sensor"), "Trimble NavTrakII");

    op->choose({"Display", "Side Panel"});
    op->click("Steering to a site");
    op->click("Okay");
    EXPECT_EQ(op->value("Sensor"), "Spare NavTrak");
}

TEST_F(SidePanel, NamesAChosenSensorAtOnceAndKeepsTheLastFiguresUntilItsFirstFix) {
    const auto silent = plugIn(2, kind::Trimble4000);
    start();
    fixAt(harbour);
    const std::string latitude = op->value("Latitude");

    op->choose({"Navigation", "Sensors", "Active Sensor"});
    op->clickEntry("COM3  Trimble 4000 AX");
    op->click("Okay");
    op->advance(1);
    EXPECT_EQ(op->value("Sensor"), "Trimble 4000 AX");
    // Nothing has been heard from COM3 yet, so the latitude is still that of the fix at harbour.
    EXPECT_EQ(op->value("Latitude"), latitude);
}

} // namespace
} // namespace vantry::test
