/*
 * Runs the configuration program through an Operator that works its menus and dialogs, and checks
 * what it shows, prints, stores and returns. editConfig changes the stored settings before the
 * program starts, while getConfig gives what the running program holds in memory. The dialogs
 * change only the memory, and "nav.cfg" is written by Save or on the way out. Tests that go
 * through a table of cases give each case its own Workspace and its own run, so that no state
 * passes from one to the next.
 */
#include "config_program/config.h"
#include "config_program/report.h"
#include "platform/host/files/drives.h"
#include "support/testing.h"

#include <grp.h>
#include <sys/stat.h>

namespace vantry::test {
namespace {

// The row of sensors is a plain literal between two raw ones, which keeps the blank before its
// line end in view. The second raw literal opens with a line break, and that makes the empty line
// above "Relays:".
constexpr const char* expectedReport = R"(Initialized       1
Coordinate System 0
Angle Type 1
Horizontal Units 2
Decimal Accuracy 4
Datum Index  3
Gyro Index  8
Display Index  2
Side Panel 1

Log Disk Drive         3
Binary LoggingEnabled  1
Ascii Logging Enabled  0
Ascii Logging Interval  10
Current Line  L07
   45.498579   -69.250000
   43.500000   -69.000000
Current Site  Wreck
   -33.900000   151.300000
Ship File  ship.shp
Coastline File  coast.cst
Binary Nav navlog.bin
 Ascii Nav navlog.txt
   Logbook events.txt
Filter:   Time:15    Weight:50
Printer:   is Not enabled to write every 600 seconds
     idx         = 0
     name        = HP Color LaserJet (PostScript)
     xScale      = 1.00
     yScale      = 0.75
Plotter Interval: 5
Plotter destination: 1
Plotter sensor: 12
Plotter start: 100.0
Plotter stop: 200.5
Plotter scale: 70000
Plotter center lat: 0.50000000
Plotter center lon: -1.25000000
Plotter file: A:\OLD.BIN
Plotter center_UTM X: 500000.00 Y: 4982950.40
Plotter center X:  5000 Y:  3500
Plotter p1 X:   -20 Y:     0
Plotter p2 X: 10000 Y:  7000
Plotter xres: 10.00000000
Plotter yres: 7.00000000
Vrp:   dist = 5.0   bearing = 36.9
utm:   07U
foreground:  01
background:  07
depth Correction:  00
soundVelocity:  1500.00
Displayed Sensors:
)"
                                       " 0  0  1  0  0  0  0  0  0  0 \n"
                                       R"(
Relays:
Relay Board is Disabled
Base Address 330
Board status AB
Relay 0 is off  Interval 0 lastClosure 0
Relay 1 is on   Interval 600 lastClosure 1777817130
Relay 2 is off  Interval 0 lastClosure 0
Relay 3 is off  Interval 0 lastClosure 0
Relay 4 is off  Interval 0 lastClosure 0
Relay 5 is off  Interval 0 lastClosure 0
Relay 6 is off  Interval 0 lastClosure 0
Relay 7 is off  Interval 0 lastClosure 0

Video is not enabled

shipCentering is On
shipScaling is Off
drawCoastline is On
)";

// Sets values that can be told apart in the report. Whatever is not set here, such as the names of
// the ship and coastline files, is expected as the Workspace provides it, so a change of those
// defaults changes expectedReport too.
void fillSettings(Configuration& config) {
    config.horizontalUnits = UsSurveyFeet;
    config.datumIndex = config.logDiskDrive = 3;
    config.displayIndex = SiteView;
    config.sidePanel = SitePanel;
    config.asciiLoggingEnabled = 0;
    // The first end is given in radians and at() takes degrees, while the report prints degrees:
    // 0.7941 becomes 45.498579.
    config.currentLine = lineBetween("L07", {0.7941, radians(-69.25)}, at(43.5, -69), 0);
    config.currentSite = siteAt("Wreck", at(-33.9, 151.3));
    config.yScale = 0.75;
    // The values go by position, in the order of the struct's members and not of the report:
    // destination 1 stands before interval 5, and the scale of 70000 after the UTM centre. A
    // member added or moved in the struct would shift them.
    config.plotter = {1,           5,
                      12,          100,
                      200.5,       0.5,
                      -1.25,       10,
                      7,           {500000, 4982950.4},
                      70000,       {"A:\\OLD.BIN"},
                      {-20, 0},    {10000, 7000},
                      {5000, 3500}};
    // The bearing is in radians too, and 0.6435 is reported as 36.9 degrees.
    config.vrp = {.dist = 5, .bearing = 0.6435};
    config.utmZoneNumber = 7;
    config.utmZoneLetter = 'U';
    // Index 2 shows up as the third column in the row of sensors, and index 1 as "Relay 1 is on".
    config.displayedSensors[2] = config.relayOn[1] = 1;
    config.relayInterval[1] = 600;
    config.lastClosure[1] = startTime;
    config.boardStatus = 0xAB;
}

TEST(ConfigProgram, TheReportIsShownPrintedAndLeavesNoFile) {
    const Workspace workspace;
    editConfig(fillSettings);
    Operator op({}, runConfigProgram);
    op.choose({"File", "Show Report"});
    EXPECT_THAT(op.dialogText(), HasSubstr("Angle Type 1"));
    // While the report is on show it lives in one temporary file, which has to be gone once the
    // dialog is closed.
    EXPECT_THAT(host::findFiles("nv*"), testing::SizeIs(1));
    op.click("Print");
    // The printer gets the same text with CR LF line ends, and a form feed to push the page out.
    EXPECT_EQ(readWhole("printer.txt"), withCrLf(expectedReport) + '\f');
    op.click("Okay");
    EXPECT_THAT(host::findFiles("nv*"), testing::IsEmpty());
}

TEST(ConfigProgram, EveryExitSaysWhyAndWritesTheSettingsBack) {
    // Each case removes a file, or none, and ends the program by a menu path, or none.
    const std::tuple<const char*, std::vector<std::string_view>, const char*, int> cases[] = {
        {"", {"Exit"}, "Terminated by Operator", 0},
        {"", {"File", "Exit"}, "Terminated by Operator", 0},
        {"navcfg.mrf", {}, "Error Loading MRF\n", 1},
        {"nav.cfg", {}, "Failed to load configuration File nav.cfg\n", 10}};
    // The codes tell the endings apart: 0 for the operator's own exit, 1 when the menu resource
    // cannot be loaded and 10 when the settings cannot.
    for (const auto& [removed, path, message, code] : cases) {
        SCOPED_TRACE(message);
        const Workspace workspace;
        // The stored word is always written as 0, which shows that the file was written.
        std::string stored = readWhole("nav.cfg");
        stored[0] = 1;
        writeWhole("nav.cfg", stored);
        if (*removed) fs::remove(removed);
        inEarlierRun([path = path, message = message, code = code] {
            // Capturing begins before the Operator is made, because without one of its files the
            // program prints its message and ends during the start, with no menu choice at all.
            testing::internal::CaptureStdout();
            Operator op({}, runConfigProgram);
            if (path.size() == 1) op.choose({path[0]});
            if (path.size() == 2) op.choose({path[0], path[1]});
            const bool ended = !op.running();
            EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr(message));
            EXPECT_TRUE(ended);
            EXPECT_EQ(op.exit(), code);
        });
        stored[0] = 0;
        // Settings that could not be loaded must not be written back, or a file of defaults would
        // take the place of the absent one. In the other cases, even when the menu resource fails
        // to load, the file is written with its first word back at 0.
        if (std::string_view(removed) == "nav.cfg") {
            EXPECT_FALSE(fs::exists("nav.cfg"));
        } else {
            EXPECT_EQ(readWhole("nav.cfg"), stored);
        }
    }
}

TEST(ConfigProgram, LeavingAMenuKeepsTheProgramAtItsMenuBar) {
    const Workspace workspace;
    Operator op({}, runConfigProgram);
    op.choose({"Settings"});
    ASSERT_TRUE(settingsPullDown()->isOpen());
    op.press(key::escape);
    EXPECT_FALSE(settingsPullDown()->isOpen());
    op.choose({"Settings"});
    // A point in the empty work area, away from the menu bar and the open menu. A click there must
    // close the menu just as Esc does.
    op.click(Point{700, 600});
    EXPECT_FALSE(settingsPullDown()->isOpen());
    // Choosing another entry and getting its dialog proves that the program still answers after
    // both ways of leaving.
    op.choose({"File", "Save"});
    EXPECT_THAT(op.dialogText(), StartsWith("Configuration Saved\nnav.cfg"));
}

TEST(ConfigProgram, TheBoardDialogsStoreOnOkayAndRunAgainOnEsc) {
    using Steps = std::function<void(Operator&)>;
    // The steps are run after the helper that made them has returned, so they capture the text
    // pointer by value. It points to a string literal and stays valid.
    const auto fitted = [](const char* check) { return [=](Operator& op) { op.click(check); }; };
    const auto address = [](const char* text) {
        return [=](Operator& op) { op.fill("Base address", text); };
    };
    // Esc does not close these dialogs: the form comes up again and keeps what was entered. The
    // Video case shows it, where a box checked before Esc is stored by the Okay after it.
    const Steps esc = [](Operator& op) {
        op.press(key::escape);
        EXPECT_NE(op.dialog(), nullptr);
    };
    const char* relay = "Relay board is fitted";
    const char* video = "Video board is fitted";
    struct Case {
        const char* entry;
        std::vector<Steps> steps;
        const char* ending;
        int relayBoard, base, videoBoard;
    };
    // The address is read up to the first character that is not a digit, so "12ab" stores 12 and
    // "port" stores 0. Cancel leaves the 816 written before the start, whatever was typed.
    const Case cases[] = {{"Relay", {fitted(relay), address("800")}, "Okay", 1, 800, 0},
                          {"Relay", {address("12ab")}, "Okay", 0, 12, 0},
                          {"Relay", {address("port")}, "Okay", 0, 0, 0},
                          {"Relay", {fitted(relay), address("800"), esc}, "Cancel", 0, 816, 0},
                          {"Video", {fitted(video), esc}, "Okay", 0, 816, 1},
                          {"Video", {fitted(video)}, "Cancel", 0, 816, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << " then " << c.ending << " stores " << c.base);
        const Workspace workspace;
        editConfig([](Configuration& config) { config.baseAddress = 816; });
        // Read after editConfig, so that the comparison below covers only what the dialog does.
        const std::string stored = readWhole("nav.cfg");
        inEarlierRun([&] {
            Operator op({}, runConfigProgram);
            op.choose({"Settings", c.entry});
            // Only the relay form has an address field, so its opening text decides whether the
            // field can be checked.
            if (op.dialogText().starts_with("Relay")) {
                EXPECT_EQ(op.value("Base address"), "816");
            }
            for (const Steps& step : c.steps) step(op);
            op.click(c.ending);
            EXPECT_EQ(op.dialog(), nullptr);
            EXPECT_EQ(readWhole("nav.cfg"), stored); // nothing is written before Save or Exit
            const Configuration& config = getConfig();
            EXPECT_EQ(config.relayBoardEnabled, c.relayBoard);
            EXPECT_EQ(config.baseAddress, c.base);
            EXPECT_EQ(config.videoEnabled, c.videoBoard);
        });
    }
}

TEST(ConfigProgram, OkayRepaintsInTheChosenColourAndCancelChangesNothing) {
    const Workspace workspace;
    editConfig([](Configuration& config) { config.background = 7; });
    Operator op({}, runConfigProgram);
    const Rect screen{0, 0, 1023, 767};
    const Point workArea{1000, 700};
    op.choose({"Settings", "Background"});
    // Taken with the dialog open. After Cancel the dialog is opened again and the whole screen
    // must match, so a colour that stayed checked would show as well as a changed background.
    const auto before = op.pixels(screen);
    op.click("Black");
    op.click("Cancel");
    op.choose({"Settings", "Background"});
    EXPECT_EQ(op.pixels(screen), before);

    op.click("Black");
    op.click("Okay");
    EXPECT_EQ(op.pixel(workArea), rgbOf(color::black));
    const FormRecord* settings = settingsPullDown();
    ASSERT_NE(settings, nullptr);
    // Okay returns to the menu it came from, still open and with an entry highlighted, so the
    // repaint must draw the menu again over the new colour.
    EXPECT_TRUE(settings->isOpen());
    EXPECT_TRUE(settings->items.at(3).has(flag::highlighted));
    EXPECT_EQ(getConfig().background, color::black);
}

TEST(ConfigProgram, ATwoColourScreenIsBlackOnWhiteWhateverTheSettings) {
    const Workspace workspace;
    editConfig([](Configuration& config) {
        config.foreground = color::white;
        config.background = color::red;
    });
    Operator op({"/mono"}, runConfigProgram);
    const Point workArea{1000, 700};
    EXPECT_EQ(op.pixel(workArea), rgbOf(color::white));
    op.choose({"Settings", "Foreground"});
    // Okay with nothing changed must repaint in white and leave the stored foreground white. The
    // black that this screen uses for text must not find its way into the settings.
    op.click("Okay");
    EXPECT_EQ(op.pixel(workArea), rgbOf(color::white));
    EXPECT_EQ(getConfig().foreground, color::white);
}

TEST(ConfigProgram, AStoredColourOutOfRangeChecksAColourButton) {
    struct Case {
        const char* entry;
        int16_t stored;
        const char* checked;
        int16_t chosen;
    };
    // The lowest four bits of the stored number choose the button: -2 gives 14, -16 gives 0 and 18
    // gives 2. Okay then stores the reduced number in place of the one out of range.
    const Case cases[] = {{"Foreground", -2, "Yellow", 14},
                          {"Foreground", -16, "Black", 0},
                          {"Background", 18, "Green", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const Workspace workspace;
        editConfig(
            [&](Configuration& config) { config.foreground = config.background = c.stored; });
        inEarlierRun([&] {
            Operator op({}, runConfigProgram);
            op.choose({"Settings", c.entry});
            EXPECT_TRUE(op.item(c.checked).has(flag::checked));
            op.click("Okay");
            const Configuration& config = getConfig();
            // The string_view makes this a comparison of texts. Two plain char pointers would be
            // compared by address.
            EXPECT_EQ(c.entry == std::string_view("Foreground") ? config.foreground
                                                                : config.background,
                      c.chosen);
        });
    }
}

TEST(ConfigProgram, ASaveThatFailsSaysSoAndFailsTheExit) {
    const Workspace workspace;
    Operator op({}, runConfigProgram);
    // Made after the Operator, so the start has the disk it needs. It stays in force to the end of
    // the test and so meets both the Save and the writing at exit.
    const FullDisk full(500);
    op.choose({"File", "Save"});
    EXPECT_THAT(
        op.dialogText(),
        StartsWith("Error Saving Configuration\nnav.cfg\nCould not be saved: is the disk full?\n"));
    op.click("Okay");
    op.choose({"Exit"});
    EXPECT_FALSE(op.running());
    // The program still ends when the settings cannot be written, but its exit code has to tell.
    EXPECT_EQ(op.exit(), 1);
}

TEST(ConfigProgram, ASaveThatIsRefusedSaysWhetherTheFileOrItsFolderMayNotBeWritten) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can run as another user";
    const uid_t operatorId = 1001;
    // The settings are the plan's, which the operator has made read-only, or whose folder is.
    const std::tuple<mode_t, mode_t, const char*> cases[] = {
        {0755, 0444, "the file may not be written."},
        {0555, 0644, "the folder %s/plan may not be written."},
    };
    for (const auto& [folderMode, fileMode, said] : cases) {
        const Workspace workspace;
        // The first text has no %s, so the folder passed here goes unused in that case.
        const std::string reason = format(said, fs::current_path().c_str());
        SCOPED_TRACE(reason);
        fs::create_directory("plan");
        fs::rename("nav.cfg", "plan/nav.cfg");
        // The program opens "nav.cfg" through a link into "plan". The dialog names the link, but
        // the reason given has to be about the folder of the real file.
        fs::create_symlink("plan/nav.cfg", "nav.cfg");
        // lchown changes the link itself and not what it points to. The iterator does not list "."
        // itself, so the folder is handed over separately below.
        for (const auto& entry : fs::recursive_directory_iterator("."))
            ASSERT_EQ(lchown(entry.path().c_str(), operatorId, operatorId), 0);
        ASSERT_EQ(chown(".", operatorId, operatorId), 0);
        chmod("plan/nav.cfg", fileMode);
        chmod("plan", folderMode);
        inEarlierRun([&] {
            // The order matters: after setuid the process is no longer root and could change
            // neither its groups nor its group id. Root must be given up at all because file modes
            // do not hold it back. It happens inside inEarlierRun, so the test itself is still
            // root for the chmod below and for the next case.
            ASSERT_EQ(setgroups(0, nullptr), 0);
            ASSERT_EQ(setgid(operatorId), 0);
            ASSERT_EQ(setuid(operatorId), 0);
            Operator op({}, runConfigProgram);
            op.choose({"File", "Save"});
            EXPECT_THAT(op.dialogText(), StartsWith("Error Saving Configuration\nnav.cfg\nCould "
                                                    "not be saved: " +
                                                    reason + "\n"));
        });
        chmod("plan", 0755);
    }
}

} // namespace
} // namespace vantry::test
