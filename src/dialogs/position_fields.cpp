/*
 * Moves positions and numbers between stored values and form fields. putLatLonFields writes a
 * position as text, coordFieldKey tidies a typed angle, and getLatLonFields reads the pair back as
 * angles or UTM coordinates. The longitude or easting field has to come directly after latItem.
 * The caller passes the value it showed, so that unchanged fields give back the stored number and
 * not its rounded text.
 */
#include "dialogs/position_fields.h"

#include "core/records/configuration.h"
#include "core/text/formatting.h"
#include "core/text/numbers.h"
#include "core/text/parsing.h"

namespace vantry {
namespace {

// A text without a digit, such as an empty field, is refused here and not handed to parseAngle.
std::optional<double> readAngle(std::string_view text, AngleKind kind) {
    return hasDigit(text) ? parseAngle(text, kind) : std::nullopt;
}

std::optional<Position> readAngles(const FormRecord& form, int latItem, Position shown) {
    const auto read = [&](int item, AngleKind kind, double stored) {
        return form.changed(item) ? readAngle(form.entered(item), kind) : stored;
    };
    const auto lat = read(latItem, AngleKind::Latitude, shown.lat);
    const auto lon = read(latItem + 1, AngleKind::Longitude, shown.lon);
    // Written as a negation so that a longitude that is not a number is refused too, since its
    // comparison with pi is false.
    if (!lat || !lon || !(std::abs(*lon) <= pi)) return std::nullopt;
    return Position{*lat, *lon};
}

std::optional<Position> readGrid(const FormRecord& form, int latItem, Position shown) {
    // A default Position stands for "none shown"; the configured zone is then used, as there is no
    // position to take one from.
    const bool placed = shown != Position{};
    const UtmZone zone = placed ? ownUtmZone(shown) : getUtmZone();
    const Ellipsoid* ellipsoid = getEllipsoid();
    const auto exact = placed && ellipsoid ? geoToUtm(shown, zone, *ellipsoid) : std::nullopt;
    // If only the easting was changed, the northing is computed again from `shown`, not taken from
    // its rounded text. Without exact coordinates the field's text has to do.
    const auto textOf = [&](int item, double UtmPoint::*coordinate) {
        if (form.changed(item) || !exact) return form.entered(item);
        // Seventeen significant digits bring a double back unchanged. The factor turns metres into
        // the configured unit, which parsePosition expects.
        return format("%.17g", *exact.*coordinate * lengthUnit().perMetre);
    };
    const ParsedPosition parsed = parsePosition(
        textOf(latItem, &UtmPoint::northing), textOf(latItem + 1, &UtmPoint::easting), zone, shown);
    return parsed.code == ParsedPosition::Ok ? std::optional(parsed.position) : std::nullopt;
}

/// No easting is as small as a longitude, so angles can be told from UTM coordinates.
bool holdsTypedAngles(const FormRecord& form, int latItem) {
    // Both fields must be typed, because a single new number stands beside a UTM coordinate. A
    // second field of -120.5 reads as an angle, and one of 500000 as an easting.
    return form.changed(latItem) && form.changed(latItem + 1) &&
           std::abs(leadingDouble(form.entered(latItem + 1))) <= 360;
}

} // namespace

void coordFieldKey(FormItem& field) {
    if (getConfig().coordinateSystem != Geographic) return;
    if (field.hotKey == '1' || field.hotKey == '3') {
        // An unreadable angle stays as typed, and getLatLonFields refuses it later.
        if (const auto lat = readAngle(field.text, AngleKind::Latitude))
            field.text = formatLatitude(*lat);
    } else if (field.hotKey == '2' || field.hotKey == '4') {
        if (const auto lon = readAngle(field.text, AngleKind::Longitude))
            field.text = formatLongitude(*lon);
    }
}

void putLatLonFields(FormRecord& form, int latItem, Position position) {
    const PositionText text = formatPosition(position);
    const bool inUtm = getConfig().coordinateSystem == Utm;
    form.setText(latItem, text.lat);
    // In UTM the lat and lon texts hold northing and easting, as the captions below say.
    form.setText(latItem + 1, text.lon);
    form.edit(latItem).caption = inUtm ? "Northing" : "Latitude";
    form.edit(latItem + 1).caption = inUtm ? "Easting" : "Longitude";
    form.edit(latItem).unit = form.edit(latItem + 1).unit = inUtm ? lengthUnit().symbol : "";
}

std::optional<Position> getLatLonFields(const FormRecord& form, int latItem, Position shown) {
    // Answering `shown` itself avoids the small errors of converting to text or UTM and back.
    if (!form.changed(latItem) && !form.changed(latItem + 1)) return shown;
    return getConfig().coordinateSystem == Geographic || holdsTypedAngles(form, latItem)
               ? readAngles(form, latItem, shown)
               : readGrid(form, latItem, shown);
}

double getNumberField(const FormRecord& form, int item, double shown) {
    // A stored 2.345678 shown as 2.35 comes back as 2.345678 unless the operator changed the
    // field.
    return form.changed(item) ? leadingDouble(form.entered(item)) : shown;
}

} // namespace vantry
