/*
 * Lets the operator pick the foreground or background colour from swatches and applies it to the
 * screen at once. The choice passes through a radio group into the configuration in memory, and
 * writing that to disk is left to the program.
 */
#include "config_program/color_dialog.h"

#include "core/records/configuration.h"
#include "core/system/program.h"
#include "dialogs/form_helpers.h"
#include "platform/gui/schemes.h"

namespace vantry {
namespace {

/// Shows the whole screen in the configured colours. Every window repaints itself, so the menu and
/// its open pull-down stay as the operator left them.
void applyColors() {
    applyScreenColors();
}

} // namespace

int colorDialog(const FormItem& menuItem) {
    // The swatches follow the two buttons, so colour c is item FirstColor + c.
    enum Item { Okay, Cancel, FirstColor, ItemCount = FirstColor + color::count };
    constexpr int choiceGroup = 1;
    constexpr int buttonScheme = 20;
    constexpr int firstSwatchScheme = 40;
    auto form = loadFormFile("color.frf", ItemCount);
    if (!form) return 0;

    Configuration& config = getConfig();
    // The entry's text alone decides which colour is edited, so rewording the menu entry changes
    // what it does.
    const bool foreground = equalsIgnoringCase(menuItem.text, "Foreground");
    form->setTitle(foreground ? "Foreground Color" : "Background Color");
    setRadio(*form, choiceGroup, colorOf(foreground ? config.foreground : config.background));
    for (Color c = 0; c < color::count; ++c) {
        // Overwrites one scheme per colour from 40 upwards, each pairing its colour with the
        // background of the buttons.
        setScheme(firstSwatchScheme + c, {c, getScheme(buttonScheme).background});
        form->edit(FirstColor + c).scheme = firstSwatchScheme + c;
    }

    const OpenForm shown(*form, over(menuItem));
    const int ended = runUntil(*form, {Okay, Cancel});
    if (ended == Okay) {
        const Color chosen = colorOf(getRadio(*form, choiceGroup));
        if (foreground)
            config.foreground = chosen;
        else
            config.background = chosen;
        applyColors();
    }
    return ended;
}

} // namespace vantry
