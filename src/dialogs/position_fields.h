#pragma once

#include "core/geodesy/position.h"
#include "platform/gui/forms/form.h"

namespace vantry {

/// The field hook of every form with positions: it rewrites a typed angle in the configured style.
/// Latitude fields have the hot key '1' or '3', longitude fields '2' or '4'.
void coordFieldKey(FormItem& field);

/// Shows a position in a latitude field and the longitude field after it, and captions the two for
/// the coordinate system.
void putLatLonFields(FormRecord& form, int latItem, Position position);

/// Reads such a pair of fields, in which `shown` was put. Texts are cut short of the true value, so
/// a field that the operator left alone keeps its stored value, and a changed one counts as typed.
/// UTM coordinates are read in the zone in which they were shown. Nothing when a field is refused.
std::optional<Position> getLatLonFields(const FormRecord& form, int latItem, Position shown);

/// The same for a field with a plain number.
double getNumberField(const FormRecord& form, int item, double shown);

} // namespace vantry
