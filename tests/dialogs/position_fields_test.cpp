/*
 * Edits a site's position through its form and compares the stored record with what was typed. The
 * settings and the site file are written before the start, then the form is opened and confirmed.
 */
#include "chart/plan/sites.h"
#include "support/testing.h"

namespace vantry::test {
namespace {

class PositionFields : public AtSea {
protected:
    /// In zone 20, while the working zone is 19.
    const Position stored = at(41.123456789, -65.987654321);

    void editSite(int16_t system) {
        editConfig([&](Configuration& config) {
            config.coordinateSystem = system;
            config.decimalAccuracy = 2;
        });
        writeRecords<SiteRec>("sites.dat", {siteAt("site", stored)});
        start();
        reopen();
    }

    void reopen() {
        op->choose({"Navigation", "Sites", "Edit"});
        op->click("Okay");
    }

    // When the form refuses an entry the record is unchanged, so this returns the old position;
    // after "New" it returns the added site.
    Position confirm() {
        op->click("Okay");
        return positionOf(samplingSites().records.back());
    }
};

TEST_F(PositionFields, ATypedAngleCountsAsTypedAndTheOtherStaysExact) {
    editSite(Geographic);
    op->fill("Latitude", "41 10");
    op->press(key::tab);
    EXPECT_EQ(op->value("Latitude"), "41\370 10.00' N");
    const Position entered = confirm();
    EXPECT_DOUBLE_EQ(degrees(entered.lat), 41 + 10 / 60.0);
    // Exact equality shows that the untouched field was not read back from its text, which holds
    // just two decimals.
    EXPECT_EQ(entered.lon, stored.lon);
}

TEST_F(PositionFields, ARefusedEntryKeepsTheFormOpenAndChangesNothing) {
    editSite(Geographic);
    op->fill("Latitude", "42");
    for (const char* longitude : {"abc", "", "200"}) {
        op->fill("Longitude", longitude);
        EXPECT_EQ(confirm(), stored);
        EXPECT_TRUE(op->dialog());
    }
}

TEST_F(PositionFields, UtmIsReadInTheZoneInWhichItWasShown) {
    editSite(Utm);
    EXPECT_EQ(confirm(), stored);
    reopen();
    // The zone must stay 20: the same figures read in zone 19 would lie about six degrees further
    // west.
    op->fill("Northing", format("%.2f", figure("Northing") + 100));
    EXPECT_NEAR(metresBetween(confirm(), stored), 100, 0.1);
}

TEST_F(PositionFields, AFirstUtmPositionIsReadInTheWorkingZone) {
    editConfig([](Configuration& config) { config.coordinateSystem = Utm; });
    start();
    op->choose({"Navigation", "Sites", "New"});
    op->fill("Northing", "4982950.40");
    op->fill("Easting", "500000");
    EXPECT_LT(metresBetween(confirm(), at(45, -69)), 0.01);
}

} // namespace
} // namespace vantry::test
