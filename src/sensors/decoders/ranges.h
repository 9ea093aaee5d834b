#pragma once

#include "core/records/nav_record.h"

namespace vantry {

/// A number, then four pairs of a station's id and the slant range to it. A readable line is taken
/// even when its ranges give no fix; the position then stays as it was.
bool parse_trispo(const std::string& line, NAV& nav);

} // namespace vantry
