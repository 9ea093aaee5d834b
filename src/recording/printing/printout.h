#pragma once

namespace vantry {

/// 0 when LPT1 is ready, 1 otherwise.
int printerStatus();

/// Prints the position report when its time has come. To be called once a second.
void printPosition();

/// Puts the position between two banners, on the printer and in the event log.
void markPosition();

} // namespace vantry
