#pragma once

#include "core/records/nav_record.h"

namespace vantry {

/// Finds the position that fits the ranges best, by Gauss-Newton steps from `fix`, until a step is
/// a metre or less or ten have been taken. Fills in the azimuths, the residuals and the count of
/// passes. After TooFewRanges or NoSolution, `fix` is as it was.
Status reduceObservations(Observations& ranges, Position& fix);

} // namespace vantry
