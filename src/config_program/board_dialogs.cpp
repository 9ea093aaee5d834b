/*
 * Runs the forms that switch the relay board and the video on or off. Each fills its form from the
 * configuration in memory and writes back on Okay alone, so any other ending leaves the settings
 * untouched.
 */
#include "config_program/board_dialogs.h"

#include "core/records/configuration.h"
#include "dialogs/form_helpers.h"

namespace vantry {
namespace {
// These index the items of both forms; the video form stops at Enabled.
enum Item { Okay, Cancel, Enabled, BaseAddress };
}

int relayDialog(const FormItem& menuItem) {
    auto form = loadFormFile("relaycfg.frf", BaseAddress + 1);
    if (!form) return 0;

    Configuration& config = getConfig();
    form->setChecked(Enabled, config.relayBoardEnabled != 0);
    // Decimal here, while the settings report prints the address in hexadecimal: 768 shows there
    // as 300.
    form->setText(BaseAddress, format("%d", config.baseAddress));

    const OpenForm shown(*form, over(menuItem));
    const int ended = runUntil(*form, {Okay, Cancel});
    if (ended == Okay) {
        config.relayBoardEnabled = form->checked(Enabled);
        config.baseAddress = truncated<uint16_t>(leadingInt(form->text(BaseAddress)));
    }
    return ended;
}

int videoDialog(const FormItem& menuItem) {
    auto form = loadFormFile("videocfg.frf", Enabled + 1);
    if (!form) return 0;

    form->setChecked(Enabled, getConfig().videoEnabled != 0);
    const OpenForm shown(*form, over(menuItem));
    const int ended = runUntil(*form, {Okay, Cancel});
    if (ended == Okay) getConfig().videoEnabled = form->checked(Enabled);
    return ended;
}

} // namespace vantry
