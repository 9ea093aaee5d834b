#pragma once

#include "core/records/nav_record.h"

namespace vantry {

/// Shows a radio-range fix as a table in place of the chart, opening the table first if need be.
Status drawRangeTable(const NAV& fix);

void closeRangeForm();

/// The same figures as running messages.
void dumpRangeFix(const Observations& ranges);

} // namespace vantry
