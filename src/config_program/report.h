#pragma once

#include "core/records/configuration.h"

namespace vantry {

/// Every setting that the operator may want to see, one a line under its name, angles in degrees.
std::string settingsReport(const Configuration& config);

} // namespace vantry
