/*
 * Runs the program with a simulated operator and sensors, then checks what reaches the binary,
 * ASCII and event logs, the printer and the relay registers. A test edits the configuration and
 * plugs in cables first, calls start(), and then feeds fixes, keys and clicks while the clock
 * moves on under its control. Fixes carry their number as a latitude, so reading the binary log
 * back shows which were kept. Further tests make disks full, absent, read-only or short of room,
 * and check both the dialogs shown and the logging that follows.
 */
#include "chart/view/chart_window.h"
#include "core/navigation/steering.h"
#include "core/text/calendar.h"
#include "platform/host/clock.h"
#include "support/testing.h"

#include <regex>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

namespace vantry::test {
namespace {

class Logs : public AtSea {
protected:
    /// Each fix of a test is told from the others by its whole degrees of latitude.
    void fixNumber(int number) { fixAt(at(number, -69.2)); }

    // Latitudes are stored in radians, so they are converted and rounded back to the fix numbers.
    // The size check comes first because a part record at the end of the file would otherwise go
    // unnoticed.
    static std::vector<int> loggedFixes(const char* file = "navlog.bin") {
        EXPECT_EQ(fs::file_size(file) % sizeof(NAV), 0U);
        std::vector<int> numbers;
        for (const NAV& record : readRecords<NAV>(file))
            numbers.push_back(static_cast<int>(std::lround(degrees(record.lat))));
        return numbers;
    }
};

// The clock starts at 14:05:30 on day 123, and each fix moves it on by a second once it has been
// heard. A time such as 1231405320 in the ASCII log reads as day 123, 14:05 and 32.0 seconds.
TEST_F(Logs, TheAsciiLogThePrintoutAndTheEventLogReadAsTheyShould) {
    const auto gyro = plugIn(1, kind::KvhGyro);
    const auto sounder = plugIn(2, kind::DepthDigitizer);
    const Position ship = at(43.50251, -69.20251);
    editConfig([&](Configuration& config) {
        config.asciiLoggingInterval = 2;
        config.printerEnabled = 1;
        config.printerInterval = 4;
        config.decimalAccuracy = 2;
        config.sidePanel = SitePanel;
        // The site lies 850 m from the ship on a bearing of 120 degrees, the figures the printout
        // must give back.
        config.currentSite = siteAt("Wreck", displaced(ship, 120, 850));
    });
    // No sensor in this test reports a speed, so the 8.5 in the logs can come only from this
    // stored record.
    editRecord<NAV>("nav.nav", 0, [](NAV& nav) { nav.spd = 8.5; });
    start();
    op->hear(*gyro, "$HEHDT,045.5,T*1234567\r\n");
    op->hear(*sounder, "01234\r\n");
    fixAt(ship);
    op->advance(1);
    op->press(key::function(2));
    op->press(key::function(1));
    // This fix arrives while the logbook entry is open. The entry is then stamped 14:05:33 but
    // keeps the ship's position, not the harbour's.
    fixAt(harbour);
    op->type("Whale");
    op->press(key::enter);

    EXPECT_EQ(readWhole("navlog.txt"),
              "1231405300   0.00000    0.00000    0.0    8.5   0.0   0.0 TRIMBLE_NAVTRAK\r\n"
              "1231405320  43.50251  -69.20251  123.4    8.5  45.5   0.0 TRIMBLE_NAVTRAK\r\n");
    // The minutes are the fraction times 60: 0.50251 gives 30.15 and 0.20251 gives 12.15. The
    // octal 370 is the degree sign of the DOS code page.
    const std::string position = "43\370 30.15' N 069\370 12.15' W";
    const std::string banner = "************************* Mark Position *****************\r\n";
    const std::string mark = "\r\n" + banner + position + " 0.00\r\n" + banner;
    EXPECT_EQ(readWhole("printer.txt"), "123 14:05:32.000  " + position +
                                            " 123.40 Trimble NavTrakII\r\n"
                                            "    Wreck Range: 850.0 Bearing: 120.0\r\n"
                                            "   Speed: 8.5  Gyro: 45.5  Course: 0.0\r\n\r\n"
                                            "123 14:05:32.000 : " +
                                            mark + "123 14:05:33.000 : " + position +
                                            " Whale\r\n\r\n");
    EXPECT_EQ(readWhole("events.txt"), "123 14:05:30.000  StartUp Nav\r\n123 14:05:32.000  " +
                                           mark + "123 14:05:33.000  " + position +
                                           " Whale\r\n\r\n");
}

TEST_F(Logs, TheLineReportNamesTheBinaryReceiverAndAnIntervalOfNothingPrintsNothing) {
    // The cable in port 0 is let go before another is plugged into the same port.
    gps = nullptr;
    const auto tsip = plugIn(0, kind::Tsip);
    const Position ship = at(43.50251, -69.20251);
    const Position abeam = displaced(ship, 300, 20); // the ship is to the line's right
    editConfig([&](Configuration& config) {
        config.asciiLoggingInterval = 100;
        config.printerEnabled = 1;
        config.printerInterval = 4;
        config.decimalAccuracy = 2;
        config.sidePanel = TrackPanel;
        // The line runs on a course of 30 degrees through the point 20 m to the ship's left, from
        // 400 m behind it to 600 m ahead. That gives Cross 20, Along 400 and ToEnd 600.
        config.currentLine =
            lineBetween("Slant", displaced(abeam, 210, 400), displaced(abeam, 30, 600), 30);
    });
    // The test sends no sensor data at all, so the position, depth, speed and headings expected
    // below come from this record.
    editRecord<NAV>("nav.nav", 0, [&](NAV& nav) {
        nav = {.id = kind::Tsip,
               .lat = ship.lat,
               .lon = ship.lon,
               .depth = 12.5,
               .spd = 6.3,
               .crs = radians(91.5),
               .hdg = radians(90)};
    });
    start();
    farData.currentNav->tim = timeNow(); // as the receiver's next fix would leave it
    // Printing falls on clock times that are multiples of the interval, so a report is due two
    // seconds after the start.
    static_assert((startTime + 2) % 4 == 0);
    op->advance(2);
    // The six seconds that follow include 14:05:36, when an interval of 4 would have printed
    // again.
    getConfig().printerInterval = 0;
    op->advance(6);

    // The receiver has no tag, so the line ends in the blank before it.
    EXPECT_EQ(readWhole("navlog.txt"),
              "1231405300  43.50251  -69.20251   12.5    6.3  90.0  91.5 \r\n");
    // The distances along the line are the steering's, whose own tests hold them to the metre.
    const Track& track = getTrack();
    EXPECT_NEAR(track.fromStart, 400, 0.5);
    EXPECT_NEAR(track.toEnd, 600, 0.5);
    EXPECT_EQ(readWhole("printer.txt"),
              "123 14:05:32.000  43\370 30.15' N 069\370 12.15' W 12.50 Trimble TSIP\r\n"
              "    Slant Cross: 20.0 Along: " +
                  format("%.1lf ToEnd: %.1lf", track.fromStart, track.toEnd) +
                  "\r\n"
                  "   Speed: 6.3  Gyro: 90.0  Course: 91.5\r\n\r\n");
}

TEST_F(Logs, FixesAreLoggedAsTheyComeWhileTheProgramWaitsForTheOperator) {
    start();
    // The drag needs a scroll bar, which is reached through the Help of the log settings. Two
    // dialogs are therefore open, and the release has to close both.
    const auto holdTheScrollBar = [&] {
        op->choose({"File", "Log Settings"});
        op->click("Help");
        const FormItem& bar = op->dialog()->items.at(10); // after the ten rows
        ASSERT_EQ(bar.control, Control::ScrollBar);
        op->hold(op->placeOf(bar).center());
    };
    const auto releaseTheScrollBar = [&] {
        op->release(op->placeOf(op->dialog()->items.at(10)).center());
        op->click("Okay");
        op->click("Cancel");
    };
    const std::tuple<const char*, std::function<void()>, std::function<void()>> waits[] = {
        {"the Home key", [&] { op->press(key::home); }, [&] { op->press(key::escape); }},
        {"the zoom rectangle", [&] { op->doubleClick(graphWnRect().center()); },
         [&] { op->press(key::escape); }},
        {"the logbook", [&] { op->press(key::function(1)); }, [&] { op->click("Cancel"); }},
        {"a menu", [&] { op->press(key::character('f'), key::Alt); },
         [&] { op->press(key::escape); }},
        {"a drag", holdTheScrollBar, releaseTheScrollBar}};
    int number = 0;
    for (const auto& [wait, begin, end] : waits) {
        begin();
        // The time is taken before the fix is sent, since fixNumber also moves the clock on and a
        // later reading would be a second too high.
        const double heard = timeNow();
        fixNumber(++number);
        // The log is read back before end(), so a fix that was held until the wait was over would
        // fail here.
        const NAV logged = readRecords<NAV>("navlog.bin").back();
        EXPECT_EQ(std::lround(degrees(logged.lat)), number) << wait;
        EXPECT_DOUBLE_EQ(logged.tim, heard) << wait;
        // Only the logbook is checked for still being open after a fix. The std::string makes this
        // a comparison of text and not of pointers.
        EXPECT_TRUE(op->dialog() || wait != std::string("the logbook")) << wait;
        end();
    }
    EXPECT_THAT(loggedFixes(), ElementsAre(1, 2, 3, 4, 5));
}

// The 600 newlines make the text logs longer than the one 472-byte record the binary log holds
// after the first fix. A single limit can then cut an entry short in each of the three files.
TEST_F(Logs, AFullDiskSpoilsNoRecordAndLoggingGoesOnWhenThereIsRoom) {
    editConfig([](Configuration& config) { config.asciiLoggingInterval = 1; });
    writeWhole("navlog.txt", std::string(600, '\n'));
    writeWhole("events.txt", std::string(600, '\n'));
    start();
    fixNumber(1);
    const size_t textBefore = fs::file_size("navlog.txt");
    {
        const FullDisk full(textBefore + 20); // each log has room for part of an entry
        fixNumber(2);
        op->press(key::function(2));
        fixNumber(3);
        op->press(key::function(2));
    }
    for (const std::string name : {"C:navlog.bin", "C:navlog.txt", "C:events.txt"}) {
        EXPECT_THAT(op->messages(), HasSubstr("Can't write " + name));
        // The first and the last place of the name are the same, so two failed writes gave one
        // message.
        EXPECT_EQ(op->messages().find(name), op->messages().rfind(name));
    }
    fixNumber(4);
    op->press(key::function(2));
    EXPECT_THAT(loggedFixes(), ElementsAre(1, 4));
    // The new line starts exactly where the log ended before the disk filled, so nothing of the
    // failed lines is left between.
    EXPECT_THAT(readWhole("navlog.txt").substr(textBefore), StartsWith("1231405340   4.00000"));
    EXPECT_THAT(readWhole("events.txt"), HasSubstr("StartUp Nav\r\n123 14:05:34.000  \r\n"
                                                   "************************* Mark Position"));
}

/// A disk of a few kilobytes, mounted for the test's own process alone.
class SmallDisk {
public:
    // The mount namespace is split off first and its mounts made private, or the small disk would
    // show up outside this process. Any step may fail for want of privileges; the later ones are
    // then not tried, mounted stays false and the tests skip themselves.
    explicit SmallDisk(const char* folder, unsigned long flags = 0) : path(folder) {
        fs::create_directory(path);
        mounted = unshare(CLONE_NEWNS) == 0 &&
                  mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                  mount("tmpfs", path, "tmpfs", flags, "size=16k") == 0;
    }

    /// As when the diskette's write-protect tab is moved.
    void makeWritable() const { mount(nullptr, path, nullptr, MS_REMOUNT, "size=16k"); }
    // MNT_DETACH takes the disk away even while a log on it is still open, where a plain unmount
    // would fail as busy.
    ~SmallDisk() {
        if (mounted) umount2(path, MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted = false;

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* path;
};

// With 16 KB in all, the disk is short of room from the first record on.
TEST_F(Logs, ADiskRunningShortIsWarnedOfAtMostOnceAMinute) {
    const SmallDisk stick("stick");
    if (!stick.mounted) GTEST_SKIP() << "no disk of our own can be mounted here";
    addHostSettings("[drives]\nA = 'stick'");
    editConfig([](Configuration& config) { config.logDiskDrive = 1; });
    start();
    fixNumber(1);
    // The first fix left the clock at 14:05:31, so this brings it to 14:06:30. The second fix is
    // heard then and gives no warning; the third, at 14:06:31, does.
    op->advance(59);
    fixNumber(2); // 60 s after the warning
    fixNumber(3);
    op->exit();

    const std::string events = readWhole("stick/events.txt");
    const std::regex warning("(\\S+)  Warning: Only [0-9]+ bytes left on Disk A\r\n");
    std::vector<std::string> warned;
    for (auto found = std::sregex_iterator(events.begin(), events.end(), warning);
         found != std::sregex_iterator(); ++found)
        warned.push_back((*found)[1]);
    EXPECT_THAT(warned, ElementsAre("14:05:30.000", "14:06:31.000")) << events;
    EXPECT_THAT(readWhole("printer.txt"), HasSubstr("bytes left on Disk A"));
    EXPECT_THAT(loggedFixes("stick/navlog.bin"), ElementsAre(1, 2, 3));
}

TEST_F(Logs, AWriteProtectedDiskIsReportedAndKeepsTheLogsOnForTheNextDisk) {
    const SmallDisk stick("stick", MS_RDONLY);
    if (!stick.mounted) GTEST_SKIP() << "no disk of our own can be mounted here";
    addHostSettings("[drives]\nA = 'stick'");
    editConfig([](Configuration& config) { config.logDiskDrive = 1; });
    start();
    // The binary and the ASCII log each bring up their own box.
    for (int log = 0; log < 2; ++log) {
        EXPECT_EQ(op->dialogText(), "Vant\nUnknown Critical Error \nDOS Error Code 0\n Okay \n");
        op->click("Okay");
    }
    // Both logs stay switched on after the failure, so that the diskette change below can open
    // them without a visit to the settings.
    EXPECT_TRUE(getConfig().binaryLoggingEnabled && getConfig().asciiLoggingEnabled);

    op->choose({"File", "Change Diskette"});
    stick.makeWritable();
    op->click("Okay");
    fixNumber(1);
    EXPECT_THAT(loggedFixes("stick/navlog.bin"), ElementsAre(1));
    EXPECT_TRUE(fs::exists("stick/navlog.txt"));
}

TEST_F(Logs, WhatACrashLeftUnfinishedIsPutRight) {
    // One whole record is followed by four stray bytes, which have to go before the next record is
    // added, or all later records would be out of step.
    writeWhole("navlog.bin", std::string(bytesOf(NAV{.lat = radians(1)})) + "torn");
    // The half line is kept but ended with a line break, so that the start-up entry begins on a
    // line of its own.
    writeWhole("events.txt", "122 10:00:00.000  half a li");
    start();
    fixNumber(2);
    EXPECT_THAT(loggedFixes(), ElementsAre(1, 2));
    EXPECT_THAT(readWhole("events.txt"), HasSubstr("half a li\r\n123 14:05:30.000  StartUp Nav"));
}

TEST_F(Logs, OnlyRecordsThatASensorFilledAreLogged) {
    // Kinds without a decoder, one beyond the table, and a gyro that says nothing it understands.
    const std::pair<int, std::string> silentOnes[] = {
        {kind::DataSonics, std::string(90, 'c') + "\r\n"},
        {kind::Trimble10X, std::string(90, 't') + "\r\n"},
        {25, std::string(90, '?') + "\r\n"},
        {kind::KvhGyro, "no heading in this line\r\n"}};
    std::vector<std::pair<std::unique_ptr<Cable>, std::string>> ports;
    for (const auto& [sensor, line] : silentOnes)
        ports.emplace_back(plugIn(countOf(ports) + 1, sensor), line);
    start();
    fixNumber(1);
    for (int heard = 0; heard < 5; ++heard) {
        for (const auto& [cable, line] : ports) op->hear(*cable, line);
        op->advance(1);
    }
    // The five rounds before this would have left records between the two fixes if a port that
    // decodes nothing were logged.
    fixNumber(2);
    EXPECT_THAT(loggedFixes(), ElementsAre(1, 2));
}

TEST_F(Logs, APortsIntervalRestartsWhenTheClockIsSetBack) {
    gps = nullptr;
    // The port logs every two seconds and fixes come every second, so the first and third are
    // kept. After the clock goes back an hour the fourth is logged at once, without waiting for
    // the old time to come round, and the sixth two seconds later.
    gps = plugIn(0, kind::NavTrak, 2);
    start();
    for (int i = 1; i <= 3; ++i) fixNumber(i);
    setSystemTime(startTime - 3600);
    for (int i = 4; i <= 6; ++i) fixNumber(i);
    EXPECT_THAT(loggedFixes(), ElementsAre(1, 3, 4, 6));
}

TEST_F(Logs, AReceiverAtTenASecondSetsTheClockOnceOnTenMinutesAndKeepsTheRecordsSpacing) {
    start();
    // Each record of the second 14:10:00 carries that time; the clock stands at 14:05:30.
    for (int tenth = 0; tenth < 10; ++tenth) {
        // The first sentence moves the clock on by 270 s. The other nine carry the same whole
        // second, and setting the clock again from them would put all ten records at the same time
        // instead of a tenth apart.
        op->hear(*gps, gga(harbour, "141000"));
        host::stepClock(100);
    }
    const std::vector<NAV> logged = readRecords<NAV>("navlog.bin");
    ASSERT_EQ(logged.size(), 10U);
    constexpr double tenMinutes = startTime + 270;
    for (int tenth = 0; tenth < 10; ++tenth)
        EXPECT_NEAR(logged[tenth].tim, tenMinutes + tenth / 10.0, 1e-6) << tenth;
}

TEST_F(Logs, ADriveThatIsNotReadyIsReportedAndADisketteChangeStartsTheLogs) {
    // The folder for drive A does not exist yet, so neither log can be opened at the start.
    addHostSettings("[drives]\nA = 'stick'");
    editConfig([](Configuration& config) { config.logDiskDrive = 1; });
    start();
    for (int log = 0; log < 2; ++log) {
        EXPECT_THAT(op->dialogText(), HasSubstr("Disk Drive A: Not Ready"));
        op->click("Okay");
    }
    op->choose({"File", "Change Diskette"});
    fs::create_directory("stick");
    op->click("Okay");
    fixNumber(1);

    op->choose({"File", "Change Diskette"});
    // One fix has been logged, so the file holds a single record of 472 bytes.
    EXPECT_THAT(op->dialogText(), HasSubstr("    navlog.bin 472 bytes"));
    // Renaming the folder swaps the disk. A log left open would follow the renamed file into
    // "first", so finding the second fix in the new folder shows that the logs were opened afresh.
    fs::rename("stick", "first");
    fs::create_directory("stick");
    op->click("Okay");
    fixNumber(2);
    EXPECT_THAT(loggedFixes("first/navlog.bin"), ElementsAre(1));
    EXPECT_THAT(loggedFixes("stick/navlog.bin"), ElementsAre(2));
    EXPECT_THAT(readWhole("stick/events.txt"), HasSubstr("Disk Contains:"));

    op->choose({"File", "Log Settings"});
    // "A:" is the button that shows the present drive, "C:" the choice in the picker it opens, and
    // "Okay" closes the settings.
    for (const char* button : {"A:", "C:", "Okay"}) op->click(button);
    fixNumber(3);
    EXPECT_THAT(loggedFixes(), ElementsAre(3));
}

TEST_F(Logs, NoLogLeftOnIsSaidAtStartUp) {
    // Each log switched off, or failing to open: the boxes that come before.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 2}};
    for (const auto& [on, cannotOpen] : cases)
        inEarlierRun([&, on = on, cannotOpen = cannotOpen] {
            editConfig([&](Configuration& config) {
                config.binaryLoggingEnabled = config.asciiLoggingEnabled = static_cast<int16_t>(on);
                config.binaryNav.assign("none\\navlog.bin");
                config.asciiNav.assign("none\\navlog.txt");
            });
            start();
            for (int box = 0; box < cannotOpen; ++box) {
                EXPECT_THAT(op->dialogText(), HasSubstr("Can't open log file"));
                op->click("Okay");
            }
            EXPECT_THAT(op->dialogText(), HasSubstr("Nav Data Logging is NOT Enabled"));
            op->click("Okay");
            fixNumber(1);
            EXPECT_FALSE(op->dialog());
            EXPECT_FALSE(getConfig().binaryLoggingEnabled || getConfig().asciiLoggingEnabled);
        });
}

TEST_F(Logs, TheDisketteChangeListsTwelveFilesAndRefusesAFixedDrive) {
    // The folder is wanted on both drives: the logs open on C: at first and move to A: later. The
    // configured path says LOGS in capitals and must still find it.
    fs::create_directories("stick/logs");
    fs::create_directory("logs");
    for (int i = 0; i < 20; ++i) writeWhole(format("stick/file%02d.dat", i), "x");
    addHostSettings("[drives]\nA = 'stick'");
    editConfig([](Configuration& config) { config.binaryNav.assign("\\LOGS\\navlog.bin"); });
    start();
    op->choose({"File", "Change Diskette"});
    EXPECT_THAT(op->dialogText(), HasSubstr("Not Logging to Removable Media"));
    op->click("Okay");

    op->choose({"File", "Log Settings"});
    for (const char* button : {"C:", "A:", "Okay"}) op->click(button);
    op->choose({"File", "Change Diskette"});
    const std::string listing = op->dialogText();
    // The sizes are looked for beside the binary log, where none of these files is.
    EXPECT_EQ(std::ranges::count(splitLines(listing), true,
                                 [](const std::string& line) {
                                     return line.starts_with("    ") &&
                                            line.ends_with(" ???? bytes");
                                 }),
              12)
        << listing;
    op->click("Okay");
    fixNumber(1);
    EXPECT_THAT(loggedFixes("stick/logs/navlog.bin"), ElementsAre(1));
}

TEST_F(Logs, TheSettingsSwitchEachLogOnItsOwnAndTakeTheIntervalAsTyped) {
    editConfig([](Configuration& config) { config.asciiLoggingInterval = 1; });
    start();
    // The click toggles the ASCII box, so the first call switches that log off and the second
    // switches it on again. The binary log is left alone and records both fixes.
    const auto settings = [&](const char* every) {
        op->choose({"File", "Log Settings"});
        op->press(key::escape);
        EXPECT_TRUE(op->dialog()); // only Okay and Cancel end the form
        op->click("ASCII log");
        op->fill("every", every);
        op->click("Okay");
    };
    settings("-5");
    const size_t text = fs::file_size("navlog.txt");
    fixNumber(1);
    EXPECT_EQ(fs::file_size("navlog.txt"), text);
    EXPECT_EQ(getConfig().asciiLoggingInterval, -5);

    settings("0");
    fixNumber(2);
    // The first fix left the clock at 14:05:31, and with an interval of 0 the second fix is
    // written at that very second.
    EXPECT_THAT(readWhole("navlog.txt").substr(text), HasSubstr("1231405310   2.00000"));
    EXPECT_THAT(loggedFixes(), ElementsAre(1, 2));
}

TEST_F(Logs, TheDrivePickerMarksTheLogDriveAndEscGivesTheCurrentOne) {
    fs::create_directory("stick");
    addHostSettings("[drives]\nA = 'stick'\nB = 'absent'");
    editConfig([](Configuration& config) { config.logDiskDrive = 1; });
    start();
    op->choose({"File", "Log Settings"});
    op->click("A:");
    const FormRecord& picker = *op->dialog();
    EXPECT_EQ(op->dialogText(), "Select Disk Drive\nA:\nB:\nC:\n");
    // The log drive 1 is A, the first button of the picker, though the current drive is C. Esc
    // then takes C and not the marked A.
    EXPECT_TRUE(picker.checked(0) && !picker.checked(1) && !picker.checked(2));
    op->press(key::escape);
    EXPECT_EQ(op->dialog()->items.at(3).text, "C:"); // the drive button
    for (const char* button : {"C:", "B:", "Okay"}) op->click(button);
    EXPECT_THAT(op->dialogText(), HasSubstr("Disk Drive B: Not Ready"));
}

TEST_F(Logs, APathWithNoRoomForTheDriveIsRefused) {
    // With "C:" in front the path would be 50 characters long, one more than fits. The log is
    // switched off, and the name must stay as it was, neither cut short nor given a drive.
    const std::string name(48, 'n');
    editConfig([&](Configuration& config) { config.binaryNav.assign(name); });
    start();
    EXPECT_THAT(op->dialogText(), StartsWith(name + "\nCan't open log file"));
    op->click("Okay");
    EXPECT_FALSE(getConfig().binaryLoggingEnabled);
    EXPECT_EQ(getConfig().binaryNav.str(), name);
    EXPECT_FALSE(fs::exists(name));
}

TEST_F(Logs, APathThatJustFitsWithItsDriveIsLogged) {
    // With the drive this makes 49 characters, the longest path that is accepted.
    const std::string name(47, 'n');
    editConfig([&](Configuration& config) { config.binaryNav.assign(name); });
    start();
    fixNumber(1);
    EXPECT_FALSE(op->dialog());
    EXPECT_EQ(getConfig().binaryNav.str(), "C:" + name);
    EXPECT_THAT(loggedFixes(name.c_str()), ElementsAre(1));
}

TEST_F(Logs, APrinterThatStallsHoldsNothingUp) {
    // A pipe takes the printer file's place. The test holds its reading end open but reads
    // nothing, so once the pipe is full no more can be written, while fixes must still be logged.
    mkfifo("printer.txt", 0600);
    const host::Descriptor printer("printer.txt", O_RDONLY);
    start();
    op->press(key::character('p'), key::Ctrl);
    op->click("Okay");
    op->click("Printer");
    fixNumber(1);
    EXPECT_THAT(op->dialogText(), HasSubstr("Printing..."));
    op->press(key::escape);
    op->click("Cancel");
    EXPECT_FALSE(op->dialog());
    EXPECT_THAT(loggedFixes(), ElementsAre(1));
}

class Relays : public AtSea {
protected:
    Relays() {
        editConfig([](Configuration& config) { config.relayBoardEnabled = 1; });
        addHostSettings("[relay]\nregisters = 'relay.io'");
    }

    // The file stands for the board's registers, with the port address as the offset. The cast
    // keeps a latch with its top bit set from reading as negative.
    static int latch() { return static_cast<uint8_t>(readWhole("relay.io").at(0x330)); }
};

TEST_F(Relays, PulseAtRoundTimesAndOpenEvenWhenTakenOffTheTimetable) {
    // The 0x332 bytes reach just past the latch at 0x330 and the byte after it.
    writeWhole("relay.io", std::string(0x332, '\0'));
    const auto sounder = plugIn(1, kind::DepthDigitizer);
    start();
    op->choose({"Settings", "Relay"});
    op->click("Relay 1"); // with the interval 0
    op->click("Relay 2");
    op->fill("every", "7", 2);
    op->click("Okay");
    std::vector<int> latches;
    for (int second = 1; second <= 16; ++second) {
        op->advance(1);
        latches.push_back(latch());
        // The relay is taken off in the middle of its second pulse. That pulse still runs its
        // three seconds, from 9 to 11, and the next one, due at second 16, does not come.
        if (second == 10) getConfig().relayOn[2] = 0;
    }
    static_assert((startTime + 2) % 7 == 0);
    // Relay 2 is bit 2 of the latch, hence the 4. Relay 1 never shows, as an interval of 0 gives
    // no pulse.
    EXPECT_THAT(latches, ElementsAre(0, 4, 4, 4, 0, 0, 0, 0, 4, 4, 4, 0, 0, 0, 0, 0));

    op->hear(*sounder, "00126\r\n"); // the mark input is low
    op->advance(1);
    // The sounder sends tenths, so 126 is 12.6 and is shown as 13.
    EXPECT_EQ(op->value("Depth"), "13*");
}

TEST_F(Relays, AnEmptyAddressIsNoBoard) {
    // The capture has to begin before start(), which is where the message is printed. This test
    // writes no register file, so there is nothing at the board's address.
    testing::internal::CaptureStdout();
    start();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "relay board not found\n");
}

} // namespace
} // namespace vantry::test
