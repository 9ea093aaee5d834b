/*
 * Runs three forms for the ship's settings: the offset of each instrument kind, the vrp offset,
 * and the depth correction. They share one pattern: load the form, fill it from the stored values,
 * run it, and write back only after Okay. The two offset forms use the same helpers, showOffset
 * and readOffset, and so the same X, Y and Z items.
 */
#include "sensors/forms/ship_forms.h"

#include "core/records/configuration.h"
#include "core/records/sensor_kinds.h"
#include "dialogs/form_helpers.h"
#include "dialogs/position_fields.h"
#include "sensors/positioning/offsets.h"

namespace vantry {
namespace {

enum Item { Okay, Cancel, X, Y, Z, Kind };

// Changes only on Okay, so a cancelled look at another kind does not alter where the form opens
// next.
int offsetKindIndex = 0;

void showOffset(FormRecord& form, const Offset& offset) {
    // Shown without decimals: 12.4 appears as 12.
    form.setText(X, format("%.0lf", offset.x));
    form.setText(Y, format("%.0lf", offset.y));
    form.setText(Z, format("%.0lf", offset.z));
}

void readOffset(const FormRecord& form, Offset& offset) {
    offset.x = getNumberField(form, X, offset.x);
    offset.y = getNumberField(form, Y, offset.y);
    offset.z = getNumberField(form, Z, offset.z);
    // Comes last so that it works from the three new figures.
    offsetPolar(offset);
}

Point beside(const FormItem& menuItem) {
    return over(menuItem) - Point{40, 0};
}

} // namespace

int offsetForm(const FormItem& menuItem) {
    auto form = loadFormFile("offset.frf", Kind + 1);
    if (!form) return 0;

    // The list's selection is held to the last kind, so getOffset is not asked for one beyond it.
    const auto chosenKind = [&] { return std::min(form->selected(Kind), kind::Count - 1); };
    form->select(Kind, offsetKindIndex);
    const OpenForm shown(*form, beside(menuItem));
    // Starting from Kind makes the loop show an offset before the first run. Choosing another kind
    // ends a run too, and the new kind's stored offset then replaces any unsaved entries.
    int ended = Kind;
    while (ended != Okay && ended != Cancel) {
        showOffset(*form, *getOffset(chosenKind()));
        ended = runForm(*form);
    }
    if (ended == Okay) {
        offsetKindIndex = chosenKind();
        readOffset(*form, *getOffset(offsetKindIndex));
    }
    return ended;
}

int vrpForm(const FormItem& menuItem) {
    auto form = loadFormFile("vrp.frf", Z + 1);
    if (!form) return 0;

    showOffset(*form, getConfig().vrp);
    const OpenForm shown(*form, beside(menuItem));
    const int ended = runUntil(*form, {Okay, Cancel});
    if (ended == Okay) readOffset(*form, getConfig().vrp);
    return ended;
}

int depthCorrectionForm(const FormItem& menuItem) {
    // Starts at 2 because Okay and Cancel, 0 and 1 in the outer enum, are used here as well.
    enum DepthItem { Enabled = 2, SoundVelocity, ItemCount };
    auto form = loadFormFile("depthcor.frf", ItemCount);
    if (!form) return 0;

    Configuration& config = getConfig();
    form->setChecked(Enabled, config.depthCorrection != 0);
    form->setText(SoundVelocity, format("%.2lf", config.soundVelocity));

    const OpenForm shown(*form, leftEdgeBelow(menuItem));
    const int ended = runUntil(*form, {Okay, Cancel});
    if (ended == Okay) {
        config.depthCorrection = form->checked(Enabled);
        config.soundVelocity = leadingDouble(form->text(SoundVelocity));
    }
    return ended;
}

} // namespace vantry
