#pragma once

#include "core/records/configuration.h"

namespace vantry {

std::string settingsReport(const Configuration& config);

} // namespace vantry
