/*
 * Decides whether a record's fix can be steered by and which heading stands for the ship, looking
 * the gyro up afresh each time.
 */
#include "core/navigation/fix.h"

#include "core/records/far_data.h"
#include "core/text/calendar.h"

namespace vantry {
namespace {
const NAV* gyro() {
    return find_nav(getConfig().gyroIndex);
}
} // namespace

Status checkFix(const NAV* nav) {
    if (!nav) return status::NoNavRecord;
    // NaN would slip through the age comparison, hence the separate test; exactly 30 seconds still
    // passes.
    if (!std::isfinite(nav->tim) || static_cast<double>(clockSecond()) - nav->tim > oldestFix)
        return status::StaleFix;
    return checkPosition(positionOf(*nav));
}

void copyGyroHeading() {
    if (gyro()) farData.currentNav->hdg = gyro()->hdg;
}

double getShipHeading() {
    return gyro() ? gyro()->hdg : farData.currentNav->crs;
}

double headingForOffsets() {
    const NAV& nav = *farData.currentNav;
    return !gyro() && nav.id == kind::Magnavox ? nav.hdg : getShipHeading();
}

} // namespace vantry
