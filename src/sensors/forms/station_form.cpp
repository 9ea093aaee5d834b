/*
 * Edits the range stations one at a time through a single form. showStation fills the form from
 * the station at currentStationIndex, and readStation writes it back on Okay or StoreAndNext.
 * Previous and Next move on without storing, and Cancel leaves what StoreAndNext has already
 * stored.
 */
#include "sensors/forms/station_form.h"

#include "core/records/far_data.h"
#include "core/text/formatting.h"
#include "core/text/parsing.h"
#include "dialogs/form_helpers.h"
#include "dialogs/position_fields.h"
#include "platform/gui/events.h"
#include "sensors/positioning/stations.h"

namespace vantry {
namespace {

enum Item {
    Okay,
    Previous,
    Next,
    Cancel,
    StoreAndNext,
    Name,
    Latitude,
    Longitude,
    Depth,
    Code,
    Enabled,
    Bias,
    ItemCount
};

// Kept between calls, so editing resumes at the station last shown.
int currentStationIndex = 0;

// A transponder's code is its id with a 4 behind it; a shorter number is the id itself.
int codeOf(int id) {
    // Id 12 is shown as 124.
    return 10 * id + 4;
}
int16_t idOf(int code) {
    // 124 gives 12, while 57 is below 100 and stays 57.
    return truncated<int16_t>(code >= 100 ? code / 10 : code);
}

void showStation(FormRecord& form) {
    const Station& station = *getStationByIndex(currentStationIndex);
    form.setTitle(format("Station %d of %d", currentStationIndex + 1, stationCount));
    form.setText(Name, station.name.str());
    putLatLonFields(form, Latitude, positionOf(station));
    form.setText(Depth, formatLength(station.depth));
    form.edit(Depth).unit = lengthUnit().symbol;
    form.setText(Code, format("%d", codeOf(station.id)));
    form.setChecked(Enabled, station.enabled != 0);
    form.setText(Bias, format("%.1lf", station.bias));
}

bool readStation(const FormRecord& form) {
    Station& station = *getStationByIndex(currentStationIndex);
    // The position is checked before anything is written, so a refused one leaves the station
    // untouched.
    const auto position = getLatLonFields(form, Latitude, positionOf(station));
    if (!position) return false;
    station.lat = position->lat;
    station.lon = position->lon;
    station.name.assign(form.text(Name));
    if (form.changed(Depth)) station.depth = parseLength(form.text(Depth));
    // Read only after an edit, because the shown code need not lead back to the id: id 5 is shown
    // as 54, which would be read as id 54.
    if (form.changed(Code)) station.id = idOf(leadingInt(form.text(Code)));
    station.bias = getNumberField(form, Bias, station.bias);
    station.enabled = form.checked(Enabled);
    needRedraw = true;
    return true;
}

} // namespace

int editStations(const FormItem& menuItem) {
    static bool retried = false; // a later try would undo what has been entered since
    // The exchange runs only when the stations are not loaded, so the one retry is not used up
    // earlier.
    if (!stationsLoaded() && !std::exchange(retried, true)) loadStations();
    auto form = loadFormFile("station.frf", ItemCount);
    if (!form) return 0;

    showStation(*form);
    setFieldHook(coordFieldKey);
    const OpenForm shown(*form, leftEdgeBelow(menuItem));
    for (;;) {
        const int ended = runUntil(*form, {Okay, Previous, Next, Cancel, StoreAndNext});
        // After a refusal the form is not filled again, so the operator can correct the entries
        // that are still there.
        if ((ended == Okay || ended == StoreAndNext) && !readStation(*form)) {
            beep();
            continue;
        }
        if (ended == Okay || ended == Cancel) return ended == Okay ? 1 : 0;
        // Stepping back adds one less than the count: with ten stations, 0 + 9 gives 9. Next and
        // StoreAndNext add 1, and 9 wraps to 0.
        currentStationIndex =
            (currentStationIndex + (ended == Previous ? stationCount - 1 : 1)) % stationCount;
        showStation(*form);
    }
}

} // namespace vantry
