#pragma once

#include "core/records/survey_records.h"

namespace vantry {

/// The settings of the track plot, a line for each.
std::string formatPlotSettings(const PlotSettings& plot);

} // namespace vantry
