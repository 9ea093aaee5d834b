/*
 * Runs the configuration program: it starts the screen, ties the callbacks to the menu and then
 * runs the menu in a loop that has no end of its own. The dialogs change the configuration in
 * memory, and saveCallback and cfg_exit write it out. Quitting goes through navExit.
 */
#include "config_program/config.h"

#include "config_program/board_dialogs.h"
#include "config_program/color_dialog.h"
#include "config_program/report.h"
#include "core/system/critical_error.h"
#include "core/system/program.h"
#include "dialogs/text_viewer.h"
#include "platform/gui/menu.h"

namespace vantry {
namespace {

constexpr int doubleClickTicks = 2;
constexpr int settingsEntry = 1; ///< on the menu bar

int saveCallback(const FormItem& /*menuItem*/) {
    const SaveOutcome saved = saveConfig();
    if (saved) {
        messageBox("Configuration Saved", configFile);
        return 1;
    }
    messageBox("Error Saving Configuration",
               std::string(configFile) + "\nCould not be saved: " + whyNotWritten(saved.result));
    return 0;
}

int dumpConfig(const FormItem& /*menuItem*/) {
    // Lists the configuration in memory, so changes that are not yet saved show as well.
    return viewListing(settingsReport(getConfig()));
}

[[noreturn]] int quitCallback(const FormItem& /*menuItem*/) {
    navExit("Terminated by Operator", ExitCode::Success);
}

void cfg_init(const Arguments& arguments, const DisplayOpener& openDisplay) {
    startScreen(arguments, openDisplay, "navcfg.mrf", doubleClickTicks, quitCallback);
}

void cfg_wireMenu() {
    // A path gives the entry on the bar, then the one in its pull-down. Both colour entries share
    // colorDialog, which tells them apart by their text.
    wireMenu({
        {{0, 0}, saveCallback},
        {{0, 1}, dumpConfig},
        {{0, 2}, quitCallback},
        {{settingsEntry, 0}, videoDialog},
        {{settingsEntry, 1}, relayDialog},
        {{settingsEntry, 2}, colorDialog},
        {{settingsEntry, 3}, colorDialog},
        {{2}, quitCallback},
    });
    FormRecord& cfgMenu = getMainMenu();
    cfgMenu.options |= FormRecord::staysOpen;
    // The third entry on the bar quits by itself, so it gets no submenu flag.
    for (const int pullDown : {0, 1}) cfgMenu.edit(pullDown).set(flag::submenu, true);
}

bool cfg_exit(const std::string& /*message*/) {
    // Saves on the way out without asking, so edits are written even if the operator never chose
    // to save.
    restoreCriticalErrorHandler();
    return saveConfig();
}

} // namespace

int runConfigProgram(const Arguments& arguments, const DisplayOpener& openDisplay) {
    const auto configure = [&] {
        cfg_init(arguments, openDisplay);
        cfg_wireMenu();
        for (;;) runMenu(getMainMenu());
    };
    return runProgram(configure, cfg_exit);
}

FormRecord* settingsPullDown() {
    const FormItem* settings = menuItemAt(getMainMenu(), {settingsEntry});
    return settings ? settings->submenu.get() : nullptr;
}

} // namespace vantry
