/*
 * Finds each station's bias by comparing measured ranges with those computed from the ship's
 * position. The form's loop waits for a button while range messages come in from outside it; the
 * two sides share the table of measurements, the form and the `calibrating` flag. Start zeroes the
 * biases of the stations in the table and lets messages in, and a stop closes the form, with the
 * last measurements turned into biases if asked for.
 */
#include "sensors/positioning/calibration.h"

#include "core/geodesy/geodesic.h"
#include "core/navigation/fix.h"
#include "core/records/far_data.h"
#include "dialogs/form_helpers.h"
#include "sensors/positioning/stations.h"

namespace vantry {
namespace {

enum Item { Start, Stop, StopAndApply, FirstRow };
enum Column { Name, Id, Observed, Computed, Residual, ColumnCount };
constexpr int rowCount = 4;

struct Measurement {
    int id;
    double computed;
    double residual; ///< computed less observed
    double bias;     ///< that the observed range already held
};

/// By place in the message. A shorter message leaves the later entries as they were.
std::array<std::optional<Measurement>, mostRanges> calibration;

std::unique_ptr<FormRecord> calibForm;
bool calibrating = false;

// On failure the entries before the failing one are already replaced, and the form keeps its old
// rows because the caller then does not show them.
bool compute_residuals(const Observations& ranges, const NAV& ship) {
    for (int i = 0; i < ranges.count(); ++i) {
        const Station& station = *stationOf(ranges, i);
        const auto arc = arclen(positionOf(ship), positionOf(station));
        if (!arc) return false;
        calibration[i] = {station.id, arc->distance, arc->distance - ranges.range[i], station.bias};
    }
    return true;
}

void show_calibration(FormRecord& form, const Observations& ranges) {
    // All rows are written each time: those past the end of the message get empty texts, which
    // wipes what a longer message left there. Ranges after the fourth are measured but not shown.
    for (int row = 0; row < rowCount; ++row) {
        std::array<std::string, ColumnCount> texts;
        if (row < ranges.count())
            texts = {stationOf(ranges, row)->name.str(), format("%d", calibration[row]->id),
                     format("%.1lf", ranges.range[row]),
                     format("%.1lf", calibration[row]->computed),
                     format("%.1lf", calibration[row]->residual)};
        for (int column = 0; column < ColumnCount; ++column)
            form.setText(FirstRow + row * ColumnCount + column, texts[column]);
    }
}

/// From the last entry up: where a station stands twice, the earlier place is the newer one.
void setBiases(double (*biasOf)(const Measurement&)) {
    for (auto entry = calibration.rbegin(); entry != calibration.rend(); ++entry) {
        // A disabled station, or an id no longer in the table, keeps its bias or is passed over.
        Station* station = *entry ? findStationById((*entry)->id) : nullptr;
        if (station && station->enabled) station->bias = biasOf(**entry);
    }
}

void clear_biases() {
    setBiases([](const Measurement&) { return 0.0; });
}

void apply_calibration() {
    // The observed range already includes the old bias, so that has to be added back. With a raw
    // range of 990, a bias of 4 and a computed 1000, the residual is 6 and the new bias 10.
    setBiases([](const Measurement& entry) { return entry.residual + entry.bias; });
}

} // namespace

int calibrate_ranges(const FormItem& menuItem) {
    calibForm = loadFormFile("calib.frf", FirstRow + rowCount * ColumnCount);
    if (!calibForm) return 0;

    const OpenForm shown(*calibForm, leftEdgeBelow(menuItem));
    do {
        const int ended = runUntil(*calibForm, {Start, Stop, StopAndApply});
        // Start pressed during a run keeps the loop going and clears the biases again.
        calibrating = ended == Start;
        if (ended == Start) clear_biases();
        if (ended == StopAndApply) apply_calibration();
    } while (calibrating);
    return 0;
}

void calibrateWith(const Observations& ranges) {
    // The tests run from left to right, so without a calibration or a valid fix the table stays
    // untouched.
    if (calibrating && isFix(farData.currentNav) && compute_residuals(ranges, *farData.currentNav))
        show_calibration(*calibForm, ranges);
}

} // namespace vantry
