#pragma once

#include "core/records/nav_record.h"

namespace vantry {

/// A word, then the heading in degrees.
bool parse_kvh(const std::string& line, NAV& nav);

/// The heading in hundredths of a degree.
bool parse_gantle(const std::string& line, NAV& nav);

/// The depth in tenths of a metre. It also goes into the current record, to travel with the fix.
bool parse_pdd(const std::string& line, NAV& nav);

} // namespace vantry
