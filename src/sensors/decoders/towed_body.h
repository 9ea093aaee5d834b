#pragma once

#include "core/records/nav_record.h"

namespace vantry {

/// A transponder's place as the hydrophone sees it. The line is of no use without a fix of the
/// ship.
bool parse_trkpt(const std::string& line, NAV& nav);

/// The measurement on one line.
std::string formatTrackpointText(const TrackpointTail& fish);

} // namespace vantry
