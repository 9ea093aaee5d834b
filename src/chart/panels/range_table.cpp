/*
 * Shows a radio-range fix as a table laid over the chart and can print the same figures as
 * messages. The form is loaded at the first draw and stays open until closeRangeForm. Each draw
 * rewrites the station rows, then the footer, whose place is counted back from the end of the
 * form.
 */
#include "chart/panels/range_table.h"

#include "chart/view/chart_window.h"
#include "core/geodesy/geodesic.h"
#include "core/navigation/fix.h"
#include "core/records/far_data.h"
#include "core/text/formatting.h"
#include "dialogs/form_helpers.h"
#include "dialogs/position_fields.h"
#include "sensors/positioning/stations.h"

namespace vantry {
namespace {

// The form is rows of five items; the last five are the footer.
constexpr int rowItems = 5;
// Offsets from the first footer item, not from the start of the form.
enum Footer { Iterations, Time, Latitude, Longitude, ToShip };

std::unique_ptr<FormRecord> rangeFm;
std::optional<OpenForm> shown;

bool openRangeForm() {
    rangeFm = loadFormFile("range.frf", rowItems);
    // After a failed load rangeFm stays empty, so the next draw tries again.
    if (!rangeFm) return false;
    // It covers the whole chart, which would otherwise stand still beside it.
    rangeFm->size = graphWn->rect().size();
    shown.emplace(*rangeFm, graphWn->rect().topLeft(), Level::Panel);
    return true;
}

// A row past the last observation, or one whose station is not found, gets five empty texts; this
// clears what an earlier fix with more stations left there.
std::array<std::string, rowItems> rowTexts(const Observations& ranges, int row) {
    const Station* station = row < ranges.count() ? stationOf(ranges, row) : nullptr;
    if (!station) return {};
    return {station->name.str(), format("%d", station->id), format("%.0lf", ranges.range[row]),
            format("%.1lf", ranges.residual[row]),
            format("%.1lf", degrees(wrapPositive(ranges.azimuth[row])))};
}

} // namespace

Status drawRangeTable(const NAV& fix) {
    if (!rangeFm && !openRangeForm()) return status::FormNotOpened;
    FormRecord& form = *rangeFm;
    const int footer = countOf(form.items) - rowItems;
    // The form file decides how many rows there are: 45 items leave 40 above the footer, which
    // makes 8 rows. Further observations are not shown.
    for (int row = 0; row < footer / rowItems; ++row) {
        int item = row * rowItems;
        for (const std::string& text : rowTexts(fix.ranges, row)) form.setText(item++, text);
    }

    form.setText(footer + Iterations, format("%d", fix.ranges.iterations));
    form.setText(footer + Time, formatTimeText(fix.tim));
    putLatLonFields(form, footer + Latitude, positionOf(fix));
    // The distance and bearing run from the fix to the current navigation position, and are worked
    // out only for a valid fix.
    const auto arc =
        isFix(&fix) ? arclen(positionOf(fix), positionOf(*farData.currentNav)) : std::nullopt;
    if (arc)
        form.setText(footer + ToShip,
                     format("%.1lfm at %3.1lf\370", arc->distance, degrees(arc->azimuth)));
    return status::Ok;
}

void closeRangeForm() {
    // The open form was made from the record that rangeFm owns, so it has to go first.
    shown.reset();
    rangeFm.reset();
}

void dumpRangeFix(const Observations& ranges) {
    for (int i = 0; i < ranges.count(); ++i)
        if (const Station* station = stationOf(ranges, i))
            printToScrollWindow(format("%s %d %.1lf %.1lf %.1lf\n", station->name.str().c_str(),
                                       station->id, ranges.range[i], ranges.residual[i],
                                       degrees(ranges.azimuth[i])));
    printToScrollWindow(
        format("Iterations = %d\nnumObs = %d\n\n", ranges.iterations, ranges.numObs));
}

} // namespace vantry
