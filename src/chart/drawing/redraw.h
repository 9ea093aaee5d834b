#pragma once

// The chart is drawn in two tempos: the planned and fixed things when `needRedraw` asks for it, and
// the moving things once a second. Neither happens while a pull-down is open.
namespace vantry {

/// False when it has to wait.
bool redrawChart();

void updateChart();

} // namespace vantry
