/*
 * Reports the current fix on the printer, on a timetable or on demand. Both reports share one
 * layout for position and depth; the timed one adds steering figures, speed and headings, while
 * the mark also goes to the event log.
 */
#include "recording/printing/printout.h"

#include "core/navigation/steering.h"
#include "core/records/far_data.h"
#include "core/system/event_log.h"
#include "core/system/messages.h"
#include "core/system/timers.h"
#include "core/text/calendar.h"
#include "core/text/formatting.h"
#include "platform/host/devices/printer_port.h"

namespace vantry {
namespace {

int64_t lastPrintout = 0;

std::string positionAndDepth(const NAV& nav, double depth) {
    const PositionText at = formatPosition(positionOf(nav));
    return at.lat + ' ' + at.lon + ' ' + formatLength(depth);
}

std::string steeringFigures(const Configuration& config) {
    // The track panel gets the distances along and across the line; any other panel gets range and
    // bearing for the current site.
    if (config.sidePanel != TrackPanel)
        return format("%s Range: %.1lf Bearing: %.1lf", config.currentSite.name.str().c_str(),
                      getSiteState().range, degrees(getSiteState().bearing));
    const Track& track = getTrack();
    return format("%s Cross: %.1lf Along: %.1lf ToEnd: %.1lf",
                  config.currentLine.name.str().c_str(), track.offLine, track.fromStart,
                  track.toEnd);
}

} // namespace

int printerStatus() {
    return host::printerReady() ? 0 : 1;
}

void printPosition() {
    const Configuration& config = getConfig();
    const int64_t now = clockSecond();
    // The port is asked last, when a report is due. A printer that is not ready leaves
    // lastPrintout alone, so a missed report does not count as printed.
    if (!config.printerEnabled || !onTimetable(now, lastPrintout, config.printerInterval) ||
        printerStatus() != 0)
        return;
    lastPrintout = now;
    const NAV& nav = *farData.currentNav;
    printText(format("%s %s %s\n    %s\n   Speed: %.1lf  Gyro: %.1lf  Course: %.1lf\n\n",
                     formatTimeText().c_str(), positionAndDepth(nav, nav.depth).c_str(),
                     kindText(sensorNames, nav.id, sensorKind(nav.id).name),
                     steeringFigures(config).c_str(), nav.spd, degrees(nav.hdg), degrees(nav.crs)));
}

void markPosition() {
    const std::string banner = "************************* Mark Position *****************";
    // The depth is given as 0 here; the record's own depth is not used.
    const std::string text =
        '\n' + banner + '\n' + positionAndDepth(*farData.currentNav, 0) + '\n' + banner;
    printLine(text);
    logEvent(text);
}

} // namespace vantry
