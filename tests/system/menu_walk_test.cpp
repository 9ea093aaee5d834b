/*
 * Drives the menus of both programs by key, as an operator would, and checks what the commands
 * bring up. walk goes depth first through the menu records, and its Openers replay the whole way
 * from the bare bar, so that no step depends on where the last command left the menus. The titles
 * or status lines it collects are then compared with a list in menu order. Exit is put aside
 * during the walk and chosen last, because it ends the program.
 */
#include "chart/view/chart_window.h"
#include "config_program/config.h"
#include "core/system/program.h"
#include "support/testing.h"

namespace vantry::test {
namespace {

/// Opens a pull-down, starting from the bare menu bar.
using Opener = std::function<void(Operator&)>;

/// The hot key of an entry that is a command as well runs the command; its submenu opens by the
/// arrow key.
Opener openerOf(const FormItem& entry, int index, const Opener& openMenu) {
    if (!entry.callback)
        return [openMenu, hotKey = std::string(1, entry.hotKey)](Operator& op) {
            openMenu(op);
            op.type(hotKey);
        };
    // The highlight is taken to start on the first entry, so index 2 is reached by two presses of
    // down, and right opens its submenu without running the command.
    return [openMenu, index](Operator& op) {
        openMenu(op);
        for (int step = 0; step < index; ++step) op.press(key::down);
        op.press(key::right);
    };
}

struct Walk {
    std::vector<std::string> shown; ///< by each command, in menu order
    Opener chooseExit;              ///< which ends the walk
};

/// Chooses every command but Exit by its hot keys, and leaves it again.
void walk(Operator& op, const FormRecord& menu, const Opener& openMenu, Walk& walked) {
    std::vector<std::string>& shown = walked.shown;
    for (int index = 0; index < countOf(menu.items); ++index) {
        const FormItem& entry = menu.items[index];
        const std::string hotKey(1, entry.hotKey);
        EXPECT_TRUE(entry.callback || entry.submenu) << entry.text;
        if (entry.callback && entry.text == "Exit") {
            // The way to Exit is captured by value, as the caller uses it after this call and its
            // variables are gone.
            walked.chooseExit = [openMenu, hotKey](Operator& o) {
                openMenu(o);
                o.type(hotKey);
            };
        } else if (entry.callback) {
            openMenu(op);
            op.type(hotKey);
            const FormRecord* dialog = op.dialog();
            // A command without a dialog is known by its prompt on the status line, such as " Draw
            // a RECT, ESC to Abort ".
            shown.push_back(dialog ? dialog->title : graphWn->statusLine());
            if (shown.back().starts_with("nv")) shown.back() = "(listing)";
            if (dialog) {
                // The layer must have the size that the form asks for, and cutting it to the
                // screen must take nothing away: a dialog that hangs over the edge fails here.
                EXPECT_EQ(dialog->layer->rect().width(), dialog->size.width) << entry.text;
                EXPECT_EQ(dialog->layer->rect().height(), dialog->size.height) << entry.text;
                EXPECT_EQ(intersection(dialog->layer->rect(), screenRect()), dialog->layer->rect())
                    << entry.text;
                // The text is read anew for each name, so a button of a dialog that an earlier
                // click brought up is pressed too. A button shown as " Okay " is clicked by its
                // name without the spaces.
                for (const char* button : {"Cancel", "Close", "Stop", "Okay", " Okay "})
                    if (contains(op.dialogText(), format("\n%s\n", button)))
                        op.click(button[0] == ' ' ? "Okay" : button);
            }
            // Ends what has no button, such as the wait for a rectangle. ASSERT_FALSE leaves only
            // this call of walk, so an outer one goes on with its next entry.
            op.press(key::escape);
            ASSERT_FALSE(op.dialog()) << entry.text;
        }
        // An entry may be both a command and a submenu, so the submenu is walked after the command
        // and its titles follow in the list.
        if (!entry.submenu) continue;
        walk(op, *entry.submenu, openerOf(entry, index, openMenu), walked);
    }
}

const Opener theBar = [](Operator& /*op*/) {};

TEST(MenuWalk, EveryCommandOfVantryOpensItsDialogOnTheSmallestScreen) {
    const Workspace workspace(Workspace::Demonstration);
    fs::create_directory("sim");
    writeWhole("sim/camera", "");
    Operator op({"/640x480"});
    Walk walked;
    walk(op, getMainMenu(), theBar, walked);
    // Leading and trailing spaces belong to the texts. A command added to a menu needs its line
    // here at the place where the walk meets it.
    const std::vector<std::string> expected{"Log Settings",
                                            "Printer",
                                            "Select Parameters for COM1 ",
                                            "Vant",
                                            "Select Active Sensor",
                                            "Select Parameters for COM1 ",
                                            "Heading Source",
                                            "Station 1 of 10",
                                            "Speed and Course Filter",
                                            "Range Calibration",
                                            "Line Entry Form",
                                            "Pick a Line to Edit",
                                            "Select Lines for Deletion",
                                            "(listing)",
                                            "Select Line For Steering",
                                            "Line Generator",
                                            "Working UTM Zone",
                                            "Select Shape File",
                                            "Antenna Offsets",
                                            "Vessel Reference Point",
                                            "Site Entry Form",
                                            "Pick a Site to Edit",
                                            "Select Sites for Deletion",
                                            "Select Site For Steering",
                                            "(listing)",
                                            "Range and Bearing",
                                            "Position from Range and Bearing",
                                            "UTM Converter",
                                            "Logbook Entry",
                                            "Track Plot",
                                            "Select Video Filename",
                                            "Enter File Name",
                                            "Select Coastline File",
                                            "Select Lines for Display",
                                            "Video",
                                            "Select Sensors for Main Display",
                                            "Chart Scale",
                                            " Draw a RECT, ESC to Abort ",
                                            " Click on desired screen center",
                                            "Display Type",
                                            "Side Panel",
                                            "Chart Options",
                                            "Coordinate System",
                                            "Units",
                                            "Depth Correction",
                                            "Bridge Terminal",
                                            "Relay Timetable"};
    EXPECT_EQ(walked.shown, expected);

    op.press(key::function(7));
    op.type("s");
    // At least two digits, the first not 0, so totals of 0 to 9 fail.
    EXPECT_THAT(op.dialogText(), testing::ContainsRegex("EMS total=[1-9][0-9]+\n"));
    op.click("Okay");
    op.type("m");
    EXPECT_THAT(op.dialogText(), HasSubstr("(last_block)"));

    while (op.dialog()) op.press(key::escape);
    // Set only if the walk met an Exit; otherwise calling the empty function throws.
    walked.chooseExit(op);
    EXPECT_FALSE(op.running());
    EXPECT_EQ(op.exit(), 0);
}

TEST(MenuWalk, EveryCommandOfVantrycfgOpensItsDialog) {
    const Workspace workspace;
    Operator op({"/640x480"}, runConfigProgram);
    Walk walked;
    // getMainMenu serves both programs, so it is asked only after the Operator for this one is
    // built.
    walk(op, getMainMenu(), theBar, walked);
    EXPECT_THAT(walked.shown, ElementsAre("Configuration Saved", "(listing)", "Video Board",
                                          "Relay Board", "Foreground Color", "Background Color"));
    walked.chooseExit(op);
    EXPECT_FALSE(op.running());
    EXPECT_EQ(op.exit(), 0);
}

} // namespace
} // namespace vantry::test
