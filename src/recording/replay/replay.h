#pragma once

#include "core/records/survey_records.h"

// Draws a binary log as a track, on the chart or on the plotter, a slice each second. A track on
// the chart stays until it is dismissed, and is drawn anew whenever the chart is.
namespace vantry {

/// Sets `plotting`, or says in a box why not.
void startPlot(const PlotSettings& settings);

/// One slice, of at most 20 ms.
void plotNextRecords();

/// Whether a track stands complete on the chart.
bool plotShown();

/// Ends the replay and gives the operator's own view back.
void finishPlot();

} // namespace vantry
