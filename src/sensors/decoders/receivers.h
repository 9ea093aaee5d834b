#pragma once

#include "core/records/nav_record.h"

// The position receivers that send text. Each answers whether it took the line; columns count
// from 0.
namespace vantry {

/// Lines with the keywords "LAT", "LON" and "HDG", one or several to a line.
bool parse_magnavox(const std::string& line, NAV& nav);

/// "$PASHR,PBN" with the position in fixed columns.
bool parse_ashtech(const std::string& line, NAV& nav);

bool parse_ns7000(const std::string& line, NAV& nav);

/// Sets the clock from a record that falls on the hour.
bool parse_trimble4000(const std::string& line, NAV& nav);

/// Sentences shaped like NMEA's GGA. Sets the clock from one that falls on a whole ten minutes.
bool parse_navtrak(const std::string& line, NAV& nav);

} // namespace vantry
