/*
 * Asks for the settings of a replay, checks them and starts it, or ends one that is running;
 * plotMenu() chooses between the two by the shared plotting state. The settings live in the
 * configuration. showSettings() fills the form from there, and readSettings() builds a full copy
 * that replaces them once its checks have passed.
 */
#include "recording/replay/plot_form.h"

#include "core/records/far_data.h"
#include "core/text/calendar.h"
#include "core/text/formatting.h"
#include "core/text/plot_text.h"
#include "dialogs/file_dialog.h"
#include "dialogs/form_helpers.h"
#include "dialogs/position_fields.h"
#include "platform/gui/events.h"
#include "recording/replay/replay.h"

namespace vantry {
namespace {

// Center begins a pair of fields, latitude and longitude, so the next name starts at 11.
enum Item {
    Okay,
    Cancel,
    OnChart,
    OnPlotter,
    Interval,
    Sensor,
    Start,
    Stop,
    Scale,
    Center,
    File = 11,
    ItemCount
};

void showSettings(FormRecord& form, const PlotSettings& plot) {
    form.setChecked(plot.destination == PlotSettings::Chart ? OnChart : OnPlotter, true);
    form.select(Sensor, plot.sensor);
    form.setText(Interval, format("%d", plot.Interval));
    form.setText(Start, formatTimeText(plot.start));
    form.setText(Stop, formatTimeText(plot.stop));
    form.setText(Scale, format("%d", plot.scale));
    form.setText(File, plot.file.str());
    putLatLonFields(form, Center, {plot.centerLat, plot.centerLon});
}

/// The text has no year, so a time that was left alone keeps the one it had.
std::optional<double> readTime(const FormRecord& form, int item, double stored) {
    // A stored 0 is no time worth keeping, so the text is then read even if it was left alone.
    return form.changed(item) || stored == 0 ? parseTimeText(form.text(item)) : stored;
}

// plot comes by value and starts as the stored settings, so a refusal halfway leaves the caller's
// own untouched.
std::optional<PlotSettings> readSettings(const FormRecord& form, PlotSettings plot) {
    const auto center = getLatLonFields(form, Center, {plot.centerLat, plot.centerLon});
    const auto start = readTime(form, Start, plot.start);
    const auto stop = readTime(form, Stop, plot.stop);
    plot.scale = leadingInt(form.text(Scale));
    // The plotter divides its page by the scale, so 0 must not get through.
    if (!center || !start || !stop || plot.scale < 1) return std::nullopt;
    plot.centerLat = center->lat;
    plot.centerLon = center->lon;
    plot.start = *start;
    plot.stop = *stop;
    plot.destination = form.checked(OnChart) ? PlotSettings::Chart : PlotSettings::Plotter;
    plot.Interval = leadingInt16(form.text(Interval));
    plot.sensor = static_cast<int16_t>(form.selected(Sensor));
    plot.file.assign(form.text(File));
    return plot;
}

void plotFileField(FormRecord& form) {
    // The limit is the length of the settings' own field, so that a chosen path fits into it
    // whole.
    if (const auto path = selectFile(form.text(File), "Enter Plot Filename", FileMode::Open,
                                     decltype(PlotSettings::file)::longest))
        form.setText(File, *path);
}

int plotSettingsForm() {
    auto form = loadFormFile("plot_cfg.frf", ItemCount);
    if (!form) return 0;

    PlotSettings& stored = getConfig().plotter;
    showSettings(*form, stored);
    setFieldHook(coordFieldKey);
    const OpenForm shown(*form, {10, 40});
    for (;;) {
        const int ended = runUntil(*form, {Okay, Cancel, File});
        if (ended == Cancel) return ended;
        if (ended == File) {
            plotFileField(*form);
        } else if (const auto entered = readSettings(*form, stored)) {
            // The assignment is done before the call, so the replay starts from what the
            // configuration now holds.
            startPlot(stored = *entered);
            return ended;
        } else {
            // Bad input keeps the form open with what was typed.
            beep();
        }
    }
}

/// Ends the replay when the operator agrees; a track that stands complete goes without asking.
void stopPlot() {
    if (plotShown() || questionBox(shortName, "Do You want to stop Plotting?")) finishPlot();
}

} // namespace

int plotMenu(const FormItem& /*menuItem*/) {
    if (!plotting) return plotSettingsForm();
    stopPlot();
    return 0;
}

void dumpPlotSettings() {
    messageBox(shortName, formatPlotSettings(getConfig().plotter));
}

} // namespace vantry
