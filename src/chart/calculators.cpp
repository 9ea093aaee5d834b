/*
 * Runs three calculators and the form that sets the working zone. A calculator fills its form and
 * hands it to runCalculator, which shows it and passes each button except Close to the
 * calculator's own function until the form is closed or escaped. The positions and the way between
 * them are kept in variables that outlive the forms, so a result of one calculator is offered as
 * input by the next. The working zone is kept elsewhere, and of these forms utmZoneForm alone
 * changes it.
 */
#include "chart/calculators.h"

#include "core/geodesy/geodesic.h"
#include "core/geodesy/utm.h"
#include "core/records/far_data.h"
#include "core/text/formatting.h"
#include "dialogs/form_helpers.h"
#include "dialogs/position_fields.h"
#include "platform/gui/events.h"

namespace vantry {
namespace {

// A position takes two items, latitude and longitude, so FirstPosition covers 2 and 3 and the
// lists below go on from 4.
enum Item { Compute, Close, FirstPosition };

namespace between {
enum Item { SecondPosition = 4, Range = 6, Bearing, ItemCount };
}
namespace onward {
// The count is written out because Reached covers items 6 and 7.
enum Item { Range = 4, Bearing, Reached, ItemCount = 8 };
}
namespace converter {
enum Item { Zone = 4, Easting = 6, Northing, FindZone, ItemCount };
}

Position first;
Position second;
// Metres and radians; the forms show and take the bearing in degrees.
Arc way;

/// Takes a pair of fields into the memory, and shows what was understood.
bool takePosition(FormRecord& form, int latItem, Position& remembered) {
    const auto position = getLatLonFields(form, latItem, remembered);
    // Fields that cannot be read leave the remembered position as it was.
    if (position) putLatLonFields(form, latItem, remembered = *position);
    return position.has_value();
}

/// Runs a calculator until it is closed; `press` works any other button and answers whether it
/// could.
int runCalculator(FormRecord& form, const FormItem& menuItem,
                  bool (*press)(FormRecord&, int button)) {
    putLatLonFields(form, FirstPosition, first);
    setFieldHook(coordFieldKey);
    const OpenForm shown(form, leftEdgeAt(menuItem));
    for (;;) {
        const int ended = runForm(form);
        if (ended == Close || ended == escaped) return ended;
        if (!press(form, ended)) messageBox("Warning", "Can't compute");
    }
}

bool computeRangeBearing(FormRecord& form, int /*button*/) {
    using namespace between;
    // The first position is remembered even if the second cannot be read.
    if (!takePosition(form, FirstPosition, first) || !takePosition(form, SecondPosition, second) ||
        !isPosition(first) || !isPosition(second))
        return false;
    const auto arc = arclen(first, second);
    if (!arc) return false;
    way = *arc;
    // The same position twice has no bearing: the figures shown stay, and no warning is needed.
    if (first == second) return true;
    form.setText(Range, format("%7.1lf", way.distance));
    form.setText(Bearing, format("%5.1lf", degrees(way.azimuth)));
    return true;
}

bool computePosition(FormRecord& form, int /*button*/) {
    using namespace onward;
    if (!takePosition(form, FirstPosition, first)) return false;
    // The typed figures are kept even if no position can be computed from them. A reached position
    // becomes `second`, so the range and bearing form opens with it.
    way.distance = leadingDouble(form.text(Range));
    way.azimuth = radians(leadingDouble(form.text(Bearing)));
    const auto reached = geodeticDirect(first, way.distance, way.azimuth);
    if (reached) putLatLonFields(form, Reached, second = *reached);
    return reached.has_value();
}

// A zone is two fields: its number, then its band.
void putZoneFields(FormRecord& form, int numberItem, UtmZone zone) {
    form.setText(numberItem, format("%02d", zone.number));
    // A band of 0 means none and gives an empty field.
    form.setText(numberItem + 1, std::string(zone.band == 0 ? 0 : 1, zone.band));
}

UtmZone getZoneFields(const FormRecord& form, int numberItem) {
    return {leadingInt16(form.text(numberItem)), form.text(numberItem + 1)[0]};
}

bool convertToUtm(FormRecord& form, int button) {
    using namespace converter;
    const Ellipsoid* ellipsoid = getEllipsoid();
    // takePosition stands first, so the position is remembered even without an ellipsoid. A
    // failure is told by the beep and the emptied figures, and the function answers true so that
    // runCalculator adds no warning.
    if (!takePosition(form, FirstPosition, first) || !ellipsoid) {
        beep();
        form.setText(Easting, "");
        form.setText(Northing, "");
    } else if (button == FindZone) {
        // Fills in the zone alone; the coordinates wait for Compute, which reads the zone from the
        // fields and so lets the operator type a different one.
        putZoneFields(form, Zone, {utmZone(first.lon), utmBand(first.lat)});
    } else {
        const auto point = geoToUtm(first, getZoneFields(form, Zone), *ellipsoid);
        form.setText(Easting, point ? format("%.1lf", point->easting) : noFigure);
        form.setText(Northing, point ? format("%.1lf", point->northing) : noFigure);
    }
    return true;
}

} // namespace

int rangeBearingForm(const FormItem& menuItem) {
    auto form = loadFormFile("r_and_b.frf", between::ItemCount);
    if (!form) return 0;
    putLatLonFields(*form, between::SecondPosition, second);
    return runCalculator(*form, menuItem, computeRangeBearing);
}

int inverseForm(const FormItem& menuItem) {
    auto form = loadFormFile("inverse.frf", onward::ItemCount);
    if (!form) return 0;
    form->setText(onward::Range, format("%.1lf", way.distance));
    form->setText(onward::Bearing, format("%.1lf", degrees(way.azimuth)));
    // The result is captioned as it will be shown, and stays empty until it is computed.
    putLatLonFields(*form, onward::Reached, second);
    form->setText(onward::Reached, "");
    form->setText(onward::Reached + 1, "");
    return runCalculator(*form, menuItem, computePosition);
}

int utmToolForm(const FormItem& menuItem) {
    auto form = loadFormFile("utm_toll.frf", converter::ItemCount);
    if (!form) return 0;
    // Starts from the working zone, but what is found or typed here is not stored back.
    putZoneFields(*form, converter::Zone, getUtmZone());
    return runCalculator(*form, menuItem, convertToUtm);
}

int utmZoneForm(const FormItem& menuItem) {
    enum ZoneItem { Store, Cancel, Zone, ItemCount = 4 };
    auto form = loadFormFile("utm_zone.frf", ItemCount);
    if (!form) return 0;

    putZoneFields(*form, Zone, getUtmZone());
    const OpenForm shown(*form, leftEdgeAt(menuItem));
    const int ended = runUntil(*form, {Store, Cancel, escaped});
    if (ended == Store) {
        setUtmZone(getZoneFields(*form, Zone));
        needRedraw = true;
    }
    return ended;
}

} // namespace vantry
