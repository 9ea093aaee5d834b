/*
 * Runs the two settings forms opened from a menu entry. Each loads its form, fills it from the
 * shared configuration, runs it until Okay or Cancel ends it, and writes the choices back for Okay
 * alone.
 */
#include "dialogs/display_settings.h"

#include "core/records/configuration.h"
#include "dialogs/form_helpers.h"

namespace vantry {
namespace {
constexpr int choiceGroup = 1;
}

int coordSysDialog(const FormItem& menuItem) {
    enum Item { Okay, Cancel, InAngles, InUtm, ItemCount };
    auto form = loadFormFile("coordsys.frf", ItemCount);
    if (!form) return 0;

    setRadio(*form, choiceGroup, getConfig().coordinateSystem);
    const OpenForm shown(*form, below(menuItem));
    const int ended = runUntil(*form, {Okay, Cancel});
    if (ended == Okay) getConfig().coordinateSystem = form->checked(InUtm) ? Utm : Geographic;
    return ended;
}

int unitsDialog(const FormItem& menuItem) {
    // Numbering Decimals 5 makes ItemCount 6, so loadFormFile refuses a form with fewer than six
    // items.
    enum Item { Okay, Cancel, Decimals = 5, ItemCount };
    auto form = loadFormFile("units.frf", ItemCount);
    if (!form) return 0;

    Configuration& config = getConfig();
    setRadio(*form, choiceGroup, config.angleType);
    form->setText(Decimals, format("%d", config.decimalAccuracy));

    // Moves the form left by half its own width from the entry's lower left corner.
    const OpenForm shown(*form, below(menuItem) - Point{form->size.width / 2, 0});
    const int ended = runUntil(*form, {Okay, Cancel});
    if (ended == Okay) {
        config.angleType = static_cast<int16_t>(getRadio(*form, choiceGroup));
        // A typed -2 is stored as 0, and a number above mostDecimals as mostDecimals.
        config.decimalAccuracy =
            std::clamp<int16_t>(leadingInt16(form->text(Decimals)), 0, mostDecimals);
    }
    return ended;
}

} // namespace vantry
