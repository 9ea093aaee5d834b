/*
 * Does the program's recurring work in the idle hook and answers the keys and presses that work
 * everywhere in the event hook. Sensors are polled on each idle pass while a navigation sensor is
 * set, but the chain of navigation steps runs at most once per clock second. Those steps share the
 * current navigation record and the history, so their order counts.
 */
#include "nav_program/hooks.h"

#include "chart/chart_screen.h"
#include "chart/drawing/redraw.h"
#include "chart/panels/side_panel.h"
#include "chart/video_window.h"
#include "chart/view/chart_window.h"
#include "chart/view/view.h"
#include "chart/view/zoom.h"
#include "core/navigation/fix.h"
#include "core/navigation/history.h"
#include "core/records/far_data.h"
#include "core/text/calendar.h"
#include "platform/gui/dragging.h"
#include "recording/logs/log_forms.h"
#include "recording/logs/nav_logs.h"
#include "recording/printing/printout.h"
#include "recording/printing/screen_dump.h"
#include "recording/relay_timetable.h"
#include "recording/replay/replay.h"
#include "recording/system_info.h"
#include "sensors/outputs/outputs.h"
#include "sensors/ports/polling.h"
#include "sensors/positioning/offsets.h"

namespace vantry {
namespace {

constexpr double zoomStep = 0.1;

int64_t lastSecond = 0;
bool chainRunning = false; ///< a step that shows a box calls the idle hook from within the chain

/// Also when a step ends the program, so that the next run starts with the chain free.
struct ChainRun {
    ChainRun() { chainRunning = true; }
    ~ChainRun() { chainRunning = false; }
    ChainRun(const ChainRun&) = delete;
    ChainRun& operator=(const ChainRun&) = delete;
};

// The history is updated before processFix receives it. The fix and then the offset work on the
// same record before the side panel, the printout and the chart follow.
void onceASecond() {
    copyGyroHeading();
    send_outputs();
    updateHistory(getHistory());
    processFix(*farData.currentNav, getHistory());
    applyOffset(*farData.currentNav);
    updateSidePanel();
    printPosition();
    updateChart();
    relayService();
    if (plotting) plotNextRecords();
}

void pressKey(const EventRecord& event, const FormItem& item) {
    if (event.is(key::function(1))) logbookEntry(item);
    if (event.is(key::function(2))) markPosition();
    if (event.is(key::function(7))) showSystemInfo();
    if (event.is(key::home)) clickCenter(item);
    if (event.is(key::pageUp)) zoomByFactor(zoomStep);
    if (event.is(key::pageDown)) zoomByFactor(-zoomStep);
}

void pressPointer(const EventRecord& event, const FormItem& item) {
    if (!menusClosed()) return;
    // A double click on the chart zooms unless the range table is displayed. Other presses go on
    // to the video window, if one lies under the pointer.
    const bool onChart = inChartWindow(event.at) && graphWn->showsAt(event.at);
    if (onChart && event.kind == EventRecord::Kind::DoubleClick &&
        getConfig().displayIndex != RangeTableView)
        zoomToRect(item);
    else if (Window* video = videoWindowAt(event.at)) {
        if (inVideoResizeCorner(event.at))
            resizeWindow(*video, event.at);
        else
            dragWindow(*video, event.at);
        relocateVideoWindow();
    }
}

} // namespace

void idleProc(Point pointer) {
    if (farData.navSensor) {
        poll_sensors([](const COM& com) { logFixRecord(com); });
        logAsciiLine();
    }
    // A nested idle pass still polls and updates the status line, but skips the chain.
    if (const int64_t now = clockSecond(); now != lastSecond && !chainRunning) {
        const ChainRun running;
        onceASecond();
        // Holds the second in which the chain began. If it began at 100 and ended at 103, the next
        // pass runs it once more, and 101 and 102 get no run of their own.
        lastSecond = now;
    }
    showStatusLine(pointer, false);
    // The request stays set while redrawChart answers false, so the next pass tries again.
    if (needRedraw && redrawChart()) {
        needRedraw = false;
        showStatusLine(pointer, true);
    }
}

int eventProc(const EventRecord& event, const FormItem* item) {
    if (event.is(key::escape)) {
        // With no menu or dialog to leave, Esc dismisses a replayed track.
        if (!item && plotShown()) finishPlot();
        return LeaveCancelled;
    }
    if (event.isCharacter()) return printScreen(event) ? Consumed : NotHandled;
    static const FormItem noItem;
    const FormItem& current = item ? *item : noItem;
    // The answer below is NotHandled even when a command ran, so the event is not claimed here.
    event.isPress() ? pressPointer(event, current) : pressKey(event, current);
    return NotHandled;
}

} // namespace vantry
