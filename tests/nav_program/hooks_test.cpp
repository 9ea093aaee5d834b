/*
 * Takes the active sensor away from the running program, to show that the clock goes on while no
 * fix is read or logged.
 */
#include "support/testing.h"

namespace vantry::test {
namespace {

using Hooks = AtSea;

TEST_F(Hooks, WithoutAnActiveSensorNothingIsHeardButEachSecondStillComes) {
    start();
    fixAt(harbour);
    const size_t logged = readRecords<NAV>("navlog.bin").size();
    COM* const active = std::exchange(farData.navSensor, nullptr);
    const std::string shownTime = op->value("Time UTC");

    fixAt(displaced(harbour, 0, 500));
    EXPECT_NEAR(degrees(farData.currentNav->lat), 43.5, 1e-9);
    EXPECT_EQ(readRecords<NAV>("navlog.bin").size(), logged);
    EXPECT_NE(op->value("Time UTC"), shownTime);
    EXPECT_THAT(op->messages(), HasSubstr("Null COM pointer"));

    // The fix sent meanwhile was kept waiting; it is read now and moves the latitude north.
    farData.navSensor = active;
    op->settle();
    EXPECT_GT(degrees(farData.currentNav->lat), 43.5);
}

} // namespace
} // namespace vantry::test
