#pragma once

#include "core/records/nav_record.h"
#include "core/records/survey_records.h"

#include <optional>

// Draws a binary log as a track, on the chart or on the plotter, a slice each second. A track on
// the chart stays until it is dismissed, and is drawn anew whenever the chart is.
namespace vantry {

/// Sets `plotting`, or says in a box why not.
void startPlot(const PlotSettings& settings);

/// One slice, of at most 20 ms.
void plotNextRecords();

/// Whether the running replay, or else the stored settings, draw on the chart and not the plotter.
bool plotsOnChart();

/// The last whole record of the running replay's file, with the file's length, the replay's place
/// in it and the last record's place on the standard output.
std::optional<NAV> readLastPlotRecord();

/// Whether a track stands complete on the chart.
bool plotShown();

/// Ends the replay and gives the operator's own view back.
void finishPlot();

} // namespace vantry
