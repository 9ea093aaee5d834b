/*
 * Fills the side panel with time, position, steering figures, depth and logging state. Two forms
 * share it, one for a survey line and one for a site, and the sidePanel setting decides which is
 * opened and filled. openSidePanel loads the form and fills it through renewSidePanel;
 * updateSidePanel then refreshes it. If no form could be loaded, the update functions leave
 * without writing.
 */
#include "chart/panels/side_panel.h"

#include "chart/plan/sites.h"
#include "core/navigation/fix.h"
#include "core/navigation/steering.h"
#include "core/records/far_data.h"
#include "core/system/machine.h"
#include "core/system/timers.h"
#include "core/text/calendar.h"
#include "core/text/formatting.h"
#include "dialogs/form_helpers.h"
#include "dialogs/position_fields.h"
#include "platform/gui/menu.h"

#include <cinttypes>

namespace vantry {
namespace {

// Item numbers in the form files. Both panels share these; items 7 to 9, 11 and 12 mean different
// things on each and have their own lists below. A change here needs the same change in both
// forms.
enum Item {
    Time,
    Latitude,
    Longitude,
    Speed,
    Course,
    Heading,
    Sensor,
    Name = 10,
    LogStatus = 13,
    Depth,
    ItemCount
};
enum TrackItem { OffLine = 7, FromStart, ToEnd, LineBearing = 11, LineLength };
enum SiteItem { Range = 7, Bearing, SampleType = 11 };

constexpr int logStatusInterval = 21;

std::unique_ptr<FormRecord> navDispFm;
std::optional<OpenForm> shown;
int64_t lastLogStatusTime = 0;
// The start value of -1 differs from the 0 that stands for no sensor.
int lastTrackSensorKind = -1; ///< whose name each panel last showed
int lastSiteSensorKind = -1;

std::string inMetres(double distance, bool known) {
    // Half a metre or less either way becomes a plain zero: -0.4 would print as "-0", while -0.6
    // still prints as "-1".
    const double shown = std::abs(distance) <= 0.5 ? 0 : distance; // never "-0"
    return known ? format("%6.0lf", shown) : noFigure;
}

std::string inDegrees(double angle, bool known = true) {
    return known ? format("%5.1lf", degrees(angle)) : noFigure;
}

void showShip(FormRecord& form, const NAV& nav) {
    form.setText(Time, formatTimeText());
    putLatLonFields(form, Latitude, positionOf(nav));
    form.setText(Speed, format("%5.1lf", nav.spd));
    form.setText(Course, inDegrees(nav.crs));
    form.setText(Heading, inDegrees(getShipHeading()));
}

void showTrackPanel(FormRecord& form, bool haveFix) {
    const Track& track = getTrack();
    // A line that starts at the default position counts as not chosen, and its distances show the
    // mark for no figure.
    const bool known = haveFix && getConfig().currentLine.start() != Position{};
    form.setText(OffLine, inMetres(track.offLine, known));
    form.setText(FromStart, inMetres(track.fromStart, known));
    form.setText(ToEnd, inMetres(track.toEnd, known));
    form.setText(Name, track.name.str());
    form.setText(LineBearing, format("%.0lf", degrees(track.azimuth)));
    form.setText(LineLength, format("%.0lf", track.length));
}

void showSitePanel(FormRecord& form, bool haveFix) {
    const SiteState& state = getSiteState();
    // The default position means that no site has been chosen; range and bearing then show no
    // figure and the sample type is blank.
    const bool chosen = positionOf(state.site) != Position{};
    form.setText(Range, inMetres(state.range, haveFix && chosen));
    form.setText(Bearing, inDegrees(state.bearing, haveFix && chosen));
    form.setText(Name, state.site.name.str());
    form.setText(SampleType, chosen ? sampleTypeName(state.site.sampleType) : "");
}

/// Names the active sensor; answers its kind, 0 when there is none.
int showNavSensor(FormRecord& form) {
    const COM* sensor = farData.navSensor;
    if (!sensor) {
        printToScrollWindow("Null COM pointer");
        return 0;
    }
    form.setText(Sensor, sensor->sensorType.str());
    return sensor->kind;
}

void showFigures(FormRecord& form, bool haveFix) {
    // Without a fix the ship's own figures are left alone, while the panel below replaces its
    // distances with the mark for no figure.
    if (haveFix) showShip(form, *farData.currentNav);
    if (getConfig().sidePanel == TrackPanel)
        showTrackPanel(form, haveFix);
    else
        showSitePanel(form, haveFix);
}

/// The sensor is named again only when one of another kind has become active.
void showNewSensorKind(FormRecord& form) {
    // Each panel has its own memory because the two are separate forms: a name written on one says
    // nothing about the other.
    int& lastKind = getConfig().sidePanel == TrackPanel ? lastTrackSensorKind : lastSiteSensorKind;
    if (!farData.navSensor)
        printToScrollWindow("Null COM pointer");
    else if (farData.navSensor->kind != lastKind)
        lastKind = showNavSensor(form);
}

void showDepth(FormRecord& form) {
    form.setText(Depth, format("%.0lf%c", farData.currentNav->depth, depthMark ? '*' : ' '));
}

} // namespace

std::optional<Rect> openSidePanel() {
    // The open form was made from the record in navDispFm, so it is closed before that record is
    // replaced.
    shown.reset();
    navDispFm = loadFormFile(getConfig().sidePanel == TrackPanel ? "linedisp.frf" : "sitedisp.frf",
                             ItemCount);
    if (!navDispFm) return std::nullopt;
    shown.emplace(*navDispFm, Point{workArea().x2, workArea().y1}, Level::Panel);
    renewSidePanel();
    // The rectangle is read back from the opened layer, since the form file decides the panel's
    // size.
    return navDispFm->layer->rect();
}

void updateSidePanel() {
    if (!navDispFm) return;
    if (!screenFrozen) {
        // A sensor chosen before its first fix is named at once, beside the last figures, so the
        // navigator sees that they are not its own.
        if (isFix(farData.currentNav)) showFigures(*navDispFm, true);
        showNewSensorKind(*navDispFm);
    }
    // Depth is written even while the screen is frozen; showLogStatus checks for that itself.
    showDepth(*navDispFm);
    showLogStatus(false);
}

void renewSidePanel() {
    // Steering restarts before the figures are read, so they already belong to the new line or
    // site. It comes ahead of the form check because it is needed without a panel too.
    restartSteering();
    if (!navDispFm) return;
    showFigures(*navDispFm, isFix(farData.currentNav));
    showNavSensor(*navDispFm);
    showDepth(*navDispFm);
    showLogStatus(true);
}

void showLogStatus(bool force) {
    const int64_t now = clockSecond();
    if (!force && !intervalPassed(now, lastLogStatusTime, logStatusInterval)) return;
    // Leaving here does not touch lastLogStatusTime, so a status held back by a frozen screen is
    // written at the first call after it thaws.
    if (screenFrozen || !navDispFm) return;
    const Configuration& config = getConfig();
    // The drive comes from the path of the binary log, whichever kind of logging is on.
    const int drive = driveOfPath(config.binaryNav.str());
    const bool logging = config.binaryLoggingEnabled || config.asciiLoggingEnabled;
    navDispFm->setText(LogStatus, logging
                                      ? format("%c: %" PRIu64, driveLetter(drive), diskFree(drive))
                                      : "Logging OFF!");
    // The unit is part of the item, so it must be emptied as well or "bytes free" would follow
    // "Logging OFF!".
    navDispFm->edit(LogStatus).unit = logging ? "bytes free" : "";
    lastLogStatusTime = now;
}

} // namespace vantry
