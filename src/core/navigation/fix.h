#pragma once

#include "core/records/nav_record.h"

namespace vantry {

/// Seconds after which a fix is no longer steered by.
constexpr double oldestFix = 30;

/// Ok, NoNavRecord, StaleFix, BadLatitude or BadLongitude, whichever applies first.
Status checkFix(const NAV* nav);

inline bool isFix(const NAV* nav) {
    return checkFix(nav) == status::Ok;
}

/// Copies the chosen gyro's heading into the current record, if that gyro's port is enabled.
void copyGyroHeading();

/// The chosen gyro's heading, or without one the course.
double getShipHeading();

/// The heading that offsets turn with. It is the ship symbol's, except that a receiver which
/// reports a heading of its own is believed before the course.
double headingForOffsets();

} // namespace vantry
