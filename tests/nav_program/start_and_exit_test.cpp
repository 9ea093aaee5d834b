/*
 * Runs the program through good and failed starts and through its exit, and runs vantry-init,
 * which makes and renews the files of a cruise folder. A test prepares files, lets a run end, and
 * then compares the bytes on disk, the exit code and the messages. Tests that need several runs
 * put each inside inEarlierRun, with its captured output and checks in the same body. Several
 * tests change owners or users, which only root may do, and skip themselves otherwise. Throughout,
 * data files must outlive any failure, and links that belong to another user must not be followed.
 */
#include "chart/plan/lines.h"
#include "core/system/critical_error.h"
#include "sensors/positioning/stations.h"
#include "support/testing.h"

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace vantry::test {
namespace {

using StartAndExit = AtSea;

// Missing names are left out of the map, so comparing two results shows a file that vanished or
// was newly made as well as one whose bytes changed.
std::map<fs::path, std::string> dataFiles() {
    std::map<fs::path, std::string> files;
    for (const char* name : {"nav.cfg", "nav.cmm", "nav.nav", "nav.off", "nav.grf", "nav.vid",
                             "stations.dat", "lines.dat"})
        if (fs::exists(name)) files[name] = readWhole(name);
    return files;
}

TEST(FailedStart, EndsWithItsMessageAndCodeAndHarmsNoFile) {
    // No contents means that the file is missing; otherwise it is removed and written anew with
    // the given bytes. The number is the expected exit code.
    const std::tuple<const char*, std::optional<std::string>, const char*, int> cases[] = {
        {"nav.cfg", {}, "Failed to load configuration File nav.cfg", 10},
        {"nav.cfg", "short", "Read failed 0", 1},
        {"host.toml", "[serial", "host.toml:1:", 8},
        {"nav.mrf", {}, "Error Loading MRF", 1},
        {"nav.cmm", {}, "Error reading COMS file", 1},
        {"nav.cmm", std::string(3119, '\0'), "fread failed", 1},
        {"nav.nav", std::string(472, '\4'), "Null COM pointer ID:4", 1}};
    for (const auto& [file, contents, message, code] : cases) {
        SCOPED_TRACE(message);
        const Workspace workspace;
        // Gives the failed start a plan file that it could harm, for the comparison at the end of
        // the case.
        writeRecords<LineRec>("lines.dat", {LineRec{}});
        fs::remove(file);
        if (contents) writeWhole(file, *contents);
        const auto before = dataFiles();
        inEarlierRun([message = message, code = code] {
            // Capture starts before the Operator is made, so that it also holds what the program
            // says while starting.
            testing::internal::CaptureStdout();
            Operator op;
            op.press(key::enter);
            // Noted before the checks, so that it tells whether the program had ended after the
            // key alone, without the call of exit() below.
            const bool ended = !op.running();
            EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr(message));
            EXPECT_TRUE(ended);
            EXPECT_EQ(op.exit(), code);
        });
        EXPECT_EQ(dataFiles(), before);
    }
}

TEST(FailedStart, ReadsNoSettingsThroughALinkOfAnotherUserAndSaysSo) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a link for another user";
    const Workspace workspace;
    // Whole settings, but the operator's own, where another user's link leads.
    fs::rename("nav.cfg", "private.cfg");
    // The folder is open to everybody and has the sticky bit, and the link in it belongs to
    // neither the folder's owner nor the user who runs the program.
    makeLinks({{"nav.cfg", fs::absolute("private.cfg")}});
    ASSERT_EQ(lchown("nav.cfg", 65534, 65534), 0);
    chmod(".", 01777);
    const std::string before = readWhole("private.cfg");
    inEarlierRun([] {
        testing::internal::CaptureStdout();
        Operator op;
        op.press(key::enter);
        EXPECT_THAT(testing::internal::GetCapturedStdout(),
                    HasSubstr("Can't open file nav.cfg: it is a link that belongs to another "
                              "user\nFailed to load configuration File nav.cfg\n"));
        EXPECT_FALSE(op.running());
        EXPECT_EQ(op.exit(), 10);
    });
    EXPECT_EQ(readWhole("private.cfg"), before);
    // The link itself must also still be there: the failed start neither removed it nor put a new
    // file in its place.
    EXPECT_EQ(fs::read_symlink("nav.cfg"), fs::absolute("private.cfg"));
}

TEST(RefusedRead, IsSaidOnTheTerminalWithTheSystemsReasonOnALineOfItsOwn) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can run as another user";
    const uid_t operatorId = 1001;
    const uid_t stranger = 65534;
    // Returns the change as a function to be run later. The inner one copies the name, since the
    // outer call has long ended when the table's rows are worked through.
    const auto strangersLink = [=](const char* name) {
        return [=] {
            fs::rename(name, "private");
            makeLinks({{name, fs::absolute("private")}});
            ASSERT_EQ(lchown(name, stranger, stranger), 0);
            chmod(".", 01777);
        };
    };
    const auto withMode = [](const char* name, mode_t mode) { return [=] { chmod(name, mode); }; };
    const auto removed = [](const char* name) { return [=] { fs::remove(name); }; };
    // What the terminal says of the file: the system's reason where it is there and cannot be
    // read, none where it is simply not there, and nothing at all where its absence is no fault.
    const std::tuple<const char*, std::function<void()>, std::optional<std::string>, int> cases[] =
        {{"lines.dat", withMode("lines.dat", 0200), "Can't open file lines.dat: Permission denied",
          0},
         {"sites.dat", withMode("sites.dat", 0), "Can't open file sites.dat: Permission denied", 0},
         {"lines.dat", removed("lines.dat"), {}, 0},
         {"stations.dat", withMode("stations.dat", 0),
          "Can't open file stations.dat: Permission denied", 0},
         {"stations.dat", removed("stations.dat"), "Can't open file stations.dat", 0},
         {"ROMANSIM.FNT", strangersLink("ROMANSIM.FNT"),
          "Can't open file ROMANSIM.FNT: it is a link that belongs to another user", 0},
         {"ROMANSIM.FNT", removed("ROMANSIM.FNT"), {}, 0},
         {"nav.cfg", withMode("nav.cfg", 0),
          "Can't open file nav.cfg: Permission denied\nFailed to load configuration File nav.cfg",
          10}};
    for (const auto& [file, change, said, code] : cases) {
        SCOPED_TRACE(said.value_or(file));
        const Workspace workspace;
        // A line on the chart, which is labelled in the stroke font.
        writeRecords<LineRec>("lines.dat", {lineBetween("A", at(43.5, -69.2), at(43.6, -69.2), 0)});
        // Hands over links themselves and not what they lead to. The operator must own the files,
        // because the modes set later are meant for the owner.
        for (const auto& entry : fs::recursive_directory_iterator("."))
            ASSERT_EQ(lchown(entry.path().c_str(), operatorId, operatorId), 0);
        ASSERT_EQ(chown(".", operatorId, operatorId), 0);
        // Must follow the loop above, which would otherwise give the stranger's link to the
        // operator as well.
        change();
        inEarlierRun([&, file = file, said = said, code = code] {
            // Groups first and the user last: once setuid has given up root, the other two calls
            // would fail. Root cannot be taken back afterwards, which is why this happens inside
            // the run's own body while the loop goes on as root.
            ASSERT_EQ(setgroups(0, nullptr), 0);
            ASSERT_EQ(setgid(operatorId), 0);
            ASSERT_EQ(setuid(operatorId), 0);
            testing::internal::CaptureStdout();
            Operator op;
            const int ended = op.exit();
            const std::string terminal = testing::internal::GetCapturedStdout();
            // The line breaks on both sides prove that the message has a line to itself and does
            // not run on from other output.
            if (said)
                EXPECT_THAT(terminal, HasSubstr("\n" + *said + "\n"));
            else
                EXPECT_THAT(terminal, Not(HasSubstr(file)));
            EXPECT_EQ(ended, code);
        });
    }
}

TEST(FailedStart, LeavesItsReasonInTheEventLogAsOneRecord) {
    const std::pair<const char*, const char*> cases[] = {{"nav.mrf", "Error Loading MRF"},
                                                         {"nav.cmm", "Error reading COMS file"}};
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(reason);
        const Workspace workspace;
        fs::remove(file);
        // With the log removed first, the comparison below covers the whole file: one record of
        // time, two spaces, reason and line end, and nothing else.
        fs::remove("events.txt");
        inEarlierRun([] {
            Operator op;
            op.press(key::enter);
            EXPECT_EQ(op.exit(), 1);
        });
        EXPECT_EQ(readWhole("events.txt"), "123 14:05:30.000  " + std::string(reason) + "\r\n");
    }
}

TEST(DebugSwitch, IsAMinusOrASlashAndTheLetterDInEitherCase) {
    // Only the first two characters count: "-Dx" and "/DEBUG" switch it on, while "--d" fails on
    // its second character and "x-d" on its first. The switch may follow other arguments.
    const std::pair<Arguments, bool> cases[] = {
        {{"-d"}, true},   {{"/DEBUG"}, true}, {{"/640x480", "-Dx"}, true}, {{"d"}, false},
        {{"--d"}, false}, {{"x-d"}, false},   {{"/640x480"}, false}};
    for (const auto& [arguments, expected] : cases) {
        SCOPED_TRACE(arguments.back());
        const Workspace workspace;
        inEarlierRun([arguments = arguments, expected = expected] {
            const Operator op(arguments);
            EXPECT_EQ(debugMode, expected);
        });
    }
}

TEST_F(StartAndExit, ADriveThatIsNotReadyIsNotedQuietlyUntilTheExit) {
    addHostSettings("[drives]\nA = 'diskette'\nB = 'other'");
    start();
    const auto open = [](const char* path) {
        return host::File::open(path, host::File::Mode::Read);
    };
    EXPECT_FALSE(open("A:\\NAVLOG.BIN"));
    // An assertion and not an expectation, because the lines below read through the value and may
    // not run without it.
    ASSERT_TRUE(pendingCriticalError());
    EXPECT_EQ(pendingCriticalError()->errorDrive, 0);
    EXPECT_EQ(pendingCriticalError()->dosErrorCode, 2);
    EXPECT_FALSE(open("B:\\NAVLOG.BIN"));
    // The later failure replaces the earlier one. Drives are numbered from 0, so A is 0 and B is
    // 1.
    EXPECT_EQ(pendingCriticalError()->errorDrive, 1);
    EXPECT_FALSE(op->dialog());

    EXPECT_EQ(op->exit(), 0);
    EXPECT_FALSE(pendingCriticalError());
    // After the exit the same failure leaves no note any more.
    EXPECT_FALSE(open("A:\\NAVLOG.BIN"));
    EXPECT_FALSE(pendingCriticalError());
}

TEST_F(StartAndExit, AMenuThatLacksAnEntryIsALoadError) {
    // The replacement is a menu file of the same kind, so it is the lack of an entry that stops
    // the start, not a damaged file.
    fs::copy_file("navcfg.mrf", "nav.mrf", fs::copy_options::overwrite_existing);
    start();
    EXPECT_EQ(op->exit(), 1);
    EXPECT_THAT(readWhole("events.txt"), HasSubstr("Error Loading MRF"));
}

TEST_F(StartAndExit, UnreadableFilesGiveABoxEachAndAreNeverLost) {
    writeWhole("stations.dat", "precious");
    writeWhole("nav.off", "precious");
    fs::remove("coast.cst");
    fs::remove("lines.dat");
    fs::create_directory("lines.dat");
    start();
    // The boxes come one after another in this order, and each must be closed before the next can
    // be read.
    for (const char* box : {"Stations file", "Coastline file", "offsets file"}) {
        EXPECT_THAT(op->dialogText(), HasSubstr(box));
        op->click("Okay");
    }
    op->choose({"Navigation", "Sensors", "Range Stations"});
    op->fill("Name", "New work");
    op->click("Okay");
    EXPECT_EQ(op->exit(), 0);

    EXPECT_EQ(readWhole("nav.off"), "precious");
    EXPECT_TRUE(fs::is_directory("lines.dat"));
    // The new station had to be saved, so the unreadable file was kept under another name.
    // "nav.off" had no new work and stays where it was.
    EXPECT_EQ(readWhole("stations.dat.bad"), "precious");
    EXPECT_EQ(readRecords<Station>("stations.dat").at(0).name.str(), "New work");
}

TEST_F(StartAndExit, APlanFileCutShortIsKeptUntilThereIsNewWorkToSave) {
    // One whole record and 50 bytes of the next. Writing back just the record that could be read
    // would lose those bytes, so an exit without edits must not write the file.
    const std::string cut = std::string(bytesOf(LineRec{})) + std::string(50, 'x');
    writeWhole("lines.dat", cut);
    start();
    EXPECT_EQ(op->exit(), 0);
    EXPECT_EQ(readWhole("lines.dat"), cut);
}

TEST_F(StartAndExit, OneFailedSaveFailsTheExitButNotTheOtherSaves) {
    start();
    fixAt(harbour);
    const auto before = dataFiles();
    {
        // The limit lies between the sizes of two files: the settings take 954 bytes and fail,
        // while the last fix takes 472 and is still saved. The block ends the shortage before the
        // files are read.
        const FullDisk full(500);
        EXPECT_EQ(op->exit(), 1);
    }
    EXPECT_EQ(readWhole("nav.cfg"), before.at("nav.cfg"));
    EXPECT_NEAR(degrees(readRecords<NAV>("nav.nav").front().lat), 43.5, 1e-7);
}

TEST_F(StartAndExit, TheNextStartResumesTheSensorThatWroteTheLastFixOrStops) {
    const auto gyro = plugIn(1, kind::KvhGyro);
    const auto otherReceiver = plugIn(2, kind::Trimble4000);
    const auto headingOnly = plugIn(3, kind::Magnavox);
    const auto chooseOtherReceiver = [&] {
        op->choose({"Navigation", "Sensors", "Active Sensor"});
        op->clickEntry("COM3  Trimble 4000 AX");
        op->click("Okay");
    };
    // Opens the ports form, which starts on the first port, makes one change and confirms it.
    const auto editFirstPort = [&](const std::function<void()>& change) {
        op->choose({"Navigation", "Sensors", "Ports"});
        change();
        op->click("Okay");
    };
    const auto switchFirstPort = [&] { editFirstPort([&] { op->click("Off"); }); };
    // After a start that stops, the cure is to remove "nav.nav" and let vantry-init make it anew:
    // then the next start takes the first enabled port that gives a position.
    constexpr std::optional<int> resumes;
    // The number is the port, counted from 0, that a start takes once the last fix has been made
    // anew. Changing the first port's kind leaves that port usable, so 0. Switching it off gives 2
    // and not 1, because the second port has a gyro, which gives no position. Switching it off and
    // on again changes nothing, so the start resumes.
    const std::pair<std::function<void()>, std::optional<int>> cases[] = {
        {[] {}, resumes},
        // A receiver that has sent nothing yet takes over, and the exit keeps the last real fix,
        // even where a receiver since has sent its speed and heading alone.
        {chooseOtherReceiver, resumes},
        {[&] {
             // The kind waits for 35 bytes before it reads a line.
             op->hear(*headingOnly, "SPEED 9.7 HDG 061.4\r\nSPEED 9.7 HDG 061.4\r\n");
             // Makes sure that the speed and heading were really read, since otherwise this case
             // would be the same as the one before.
             ASSERT_NE(farData.navSlots[3].hdg, 0);
             chooseOtherReceiver();
         },
         resumes},
        {[&] { editFirstPort([&] { op->select("Sensor", "Ashtech GPS"); }); }, 0},
        {switchFirstPort, 2},
        {[&] {
             switchFirstPort();
             editFirstPort([&] { op->click("Enabled"); });
         },
         resumes}};
    const auto fresh = dataFiles();
    for (const auto& [change, recovered] : cases) {
        // Each case starts from the same files, whatever the runs of the case before saved.
        for (const auto& [name, bytes] : fresh) writeWhole(name, bytes);
        inEarlierRun([&, change = change] {
            start();
            fixAt(harbour);
            change();
            op->exit();
        });
        const NAV stored = readRecords<NAV>("nav.nav").at(0);
        // Whatever was changed, the stored fix is still that of the first port's sensor, the only
        // one that sent a position.
        EXPECT_EQ(stored.id, kind::NavTrak);
        EXPECT_NEAR(degrees(stored.lat), 43.5, 1e-7);
        inEarlierRun([&, recovered = recovered] {
            start();
            if (!recovered) {
                ASSERT_FALSE(op->dialog());
                EXPECT_EQ(farData.navSensor, &farData.com[0]);
                // The whole record is compared, so a resumed start must take over each field of
                // the stored fix and not just its position.
                EXPECT_EQ(bytesOf(*farData.currentNav), bytesOf(stored));
            } else {
                EXPECT_THAT(op->dialogText(), HasSubstr("Error reading NAV file"));
                op->click("Okay");
                EXPECT_EQ(op->exit(), 1);
            }
        });
        if (!recovered) continue;
        // Kept to show that vantry-init reads the ports to make the fix but leaves their file as
        // it is.
        const std::string ports = readWhole("nav.cmm");
        fs::remove("nav.nav");
        outputOf(program("vantry-init") + " .");
        EXPECT_EQ(readWhole("nav.cmm"), ports);
        inEarlierRun([&, recovered = recovered] {
            start();
            ASSERT_FALSE(op->dialog());
            EXPECT_EQ(farData.navSensor, &farData.com[*recovered]);
        });
    }
}

TEST_F(StartAndExit, InitMakesTheLastFixForThePortFileThatVantryReads) {
    // The ports are read once, when the lambda is made, because the loop below removes the file. A
    // call enables a single port, so the sensor that a start takes tells which file was read.
    const auto onlyPort = [original = readRecords<COM>("nav.cmm")](int port, int kind) {
        std::vector<COM> ports = original;
        for (COM& com : ports) com.enabled = 0;
        ports.at(port).enabled = 1;
        ports.at(port).kind = static_cast<int16_t>(kind);
        ports.at(port).sensorType.assign(sensorKind(kind).name);
        std::string bytes;
        for (const COM& com : ports) bytes += bytesOf(com);
        return bytes;
    };
    const std::string receiverOnCom3 = onlyPort(2, kind::Trimble4000);
    const std::string gyroOnCom2 = onlyPort(1, kind::KvhGyro);
    // Of names that differ only in case, vantry opens the first in byte order.
    const std::vector<std::pair<std::string, std::string>> cases[] = {
        {{"nav.cmm", receiverOnCom3 + "and more"}},
        {{"nav.cmm", receiverOnCom3}, {"NAV.CMM", gyroOnCom2}},
        {{"Nav.cmm", gyroOnCom2},
         {"NAV.CMM", receiverOnCom3},
         {"nav.CMM", gyroOnCom2},
         {"NaV.cMm", gyroOnCom2}}};
    for (const auto& files : cases) {
        SCOPED_TRACE(files.size());
        fs::remove("nav.cmm");
        fs::remove("nav.nav");
        for (const auto& [name, bytes] : files) writeWhole(name, bytes);
        outputOf(program("vantry-init") + " .");
        inEarlierRun([&] {
            start();
            ASSERT_FALSE(op->dialog()) << op->dialogText();
            EXPECT_EQ(farData.navSensor, &farData.com[2]);
        });
        // Each case removes its own spellings, so that none is left to be picked in the next one.
        for (const auto& [name, bytes] : files) fs::remove(name);
    }
}

/// The exit code of a command, and the most memory that it held at once, in kilobytes; no less
/// than this process held when it started the command.
std::pair<int, long> codeAndPeakOf(const std::string& command) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // execl returns only if it fails. The child then leaves with 127, as a shell does for a
        // command that it cannot find, and _exit keeps it from running the test program's own
        // clean-up.
        execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // Gives the usage of this one child and of what it waited for, where getrusage would mix in
    // earlier commands. Linux counts ru_maxrss in kilobytes. A command ended by a signal has no
    // exit code and gives -1.
    wait4(child, &status, 0, &usage);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
}

TEST_F(StartAndExit, InitReadsNoMoreOfAHugePortFileThanItsPorts) {
    // A receiver on COM3 alone, and after the ports gigabytes that mean nothing, which a member of
    // a shared cruise could leave there.
    editRecord<COM>("nav.cmm", 0, [](COM& com) { com.enabled = 0; });
    editRecord<COM>("nav.cmm", 2, [](COM& com) {
        com.enabled = 1;
        com.kind = kind::Trimble4000;
        com.sensorType.assign(sensorKind(kind::Trimble4000).name);
    });
    // Three gibibytes, added by resizing, so on most file systems they take no room on the disk.
    const uintmax_t huge = 3ULL << 30;
    fs::resize_file("nav.cmm", huge);
    fs::remove("nav.nav");
    const auto [code, kilobytes] = codeAndPeakOf(program("vantry-init") + " .");
    EXPECT_EQ(code, 0);
    // A third of the file is a loose bound on purpose: the peak includes what the test process
    // held when it forked, but a program that read the whole file would still be far above it.
    EXPECT_LT(kilobytes * 1024, huge / 3);
    EXPECT_EQ(readRecords<NAV>("nav.nav").at(0).id, kind::Trimble4000);
    EXPECT_EQ(fs::file_size("nav.cmm"), huge);
}

TEST_F(StartAndExit, InitRenewsResourcesAndNeverOverwritesData) {
    // The menu is a resource and not in the list of dataFiles(), so it may be replaced while the
    // data must stay the same byte for byte.
    writeWhole("nav.mrf", "outdated");
    fs::remove("datums.dat");
    const auto before = dataFiles();
    outputOf(program("vantry-init") + " .");
    EXPECT_EQ(dataFiles(), before);
    EXPECT_TRUE(fs::exists("datums.dat"));
    EXPECT_THAT(readWhole("nav.mrf"), StartsWith("AHSI"));
}

/// vantry-init in this folder, run by a user who is not root where the test is, since root may
/// write any file and enter any folder.
std::string initAsAnOperator() {
    // The other user has to be able to make and replace files in this folder.
    chmod(".", 0777);
    const char* const asNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    // The shell adds the exit code as the last line, so that a single string holds both the
    // messages and the result.
    return (geteuid() == 0 ? asNobody : "") + program("vantry-init") + " . 2>&1; echo code $?";
}

TEST_F(StartAndExit, InitLeavesEveryDataEntryAloneAndNamesTheLinksThatLeadNowhere) {
    fs::create_directory("plan");
    fs::create_directory("locked", ".");
    chmod("locked", 0700);
    writeWhole("victim", "another user's");
    // A share that is not mounted, a plan file that is not made yet, a loop, and links that
    // somebody left where a file that is made anew or renewed might first be written.
    const Links links = {{"nav.cfg", "share/nav.cfg"},
                         {"lines.dat", "plan/lines.dat"},
                         {"nav.off", "nav.grf"},
                         {"nav.grf", "nav.off"},
                         {"stations.dat", "locked/stations.dat"},
                         {"datums.dat.new", "victim"},
                         {"nav.mrf.new", "victim"}};
    makeLinks(links);
    fs::remove("datums.dat");
    const std::string said = outputOf(initAsAnOperator());
    EXPECT_THAT(said, testing::EndsWith("code 0\n"));
    // Each link must still be there and lead to the same place, even those that go nowhere.
    EXPECT_EQ(linksAsTheyAre(links), links);
    // The folder for it exists, so writing through the link would have worked and made this file;
    // its absence shows that nothing was written.
    EXPECT_FALSE(fs::exists("plan/lines.dat"));
    EXPECT_EQ(readWhole("victim"), "another user's");
    EXPECT_TRUE(fs::exists("datums.dat"));
    EXPECT_THAT(readWhole("nav.mrf"), StartsWith("AHSI"));
    const std::pair<const char*, const char*> named[] = {
        {"nav.cfg", "which is not there"},
        {"lines.dat", "which is not there"},
        {"nav.off", "and the links go round in a loop"},
        {"stations.dat", "which this user may not reach"}};
    for (const auto& [link, why] : named)
        EXPECT_THAT(said, HasSubstr(format("./%s leads to %s, %s; it is left as it is", link,
                                           fs::read_symlink(link).c_str(), why)));

    // The last fix is made for the ports, which it cannot read through such a link.
    fs::remove("nav.nav");
    // Both are removed, so that the fix must be made again and the ports can be sought only
    // through the new link.
    fs::remove("nav.cmm");
    fs::create_symlink("share/nav.cmm", "nav.cmm");
    EXPECT_THAT(outputOf(program("vantry-init") + " . 2>&1; echo code $?"),
                HasSubstr("./nav.cmm leads to share/nav.cmm, which is not there, so nav.nav cannot "
                          "be made for its ports\ncode 1"));
    EXPECT_FALSE(fs::exists("nav.nav"));
}

TEST_F(StartAndExit, InitRenewsItsOwnFilesInPlaceOfWhateverStandsAtTheirNames) {
    const char* const renewed[] = {"color.frf", "nav.mrf", "logbook.frf", "ROMANSIM.FNT",
                                   "units.frf"};
    // Read before the names are given over to links, as the measure of what the renewed files must
    // hold.
    std::map<std::string, std::string> shipped;
    for (const char* name : renewed) shipped[name] = readWhole(name);
    fs::create_directory("elsewhere");
    writeWhole("private", "the operator's");
    chmod("private", 0600);
    // One link each to a private file, a device, a missing folder and a folder that exists.
    // Writing through any of them would change something else and leave the link standing, so the
    // program must put a new file in the link's place.
    makeLinks({{"color.frf", fs::absolute("private")},
               {"nav.mrf", "/dev/null"},
               {"logbook.frf", "share/logbook.frf"},
               {"ROMANSIM.FNT", "elsewhere"}});
    writeWhole("units.frf", "a copy that was made read-only");
    // Its mode forbids writing, but replacing a file needs permission on the folder alone, which
    // initAsAnOperator() grants.
    chmod("units.frf", 0444);

    EXPECT_EQ(outputOf(initAsAnOperator()), "code 0\n");
    for (const char* name : renewed) {
        EXPECT_FALSE(fs::is_symlink(name)) << name;
        EXPECT_EQ(readWhole(name), shipped[name]) << name;
    }
    EXPECT_EQ(readWhole("private"), "the operator's");
    EXPECT_TRUE(fs::is_empty("elsewhere"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(StartAndExit, InitReadsThePortsOnlyFromAFileAndSaysWhatElseIsThere) {
    fs::remove("nav.nav");
    // Each entry is removed before the next is made; the folder is empty, so a plain remove is
    // enough.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { mkfifo("nav.cmm", 0644); }, "a FIFO"},
        {[] { fs::create_directory("nav.cmm"); }, "a folder"},
        {[] { fs::create_symlink("/dev/null", "nav.cmm"); }, "a device"}};
    for (const auto& [make, kind] : cases) {
        SCOPED_TRACE(kind);
        fs::remove("nav.cmm");
        make();
        // Nothing may keep it waiting, as a FIFO that nobody writes would.
        EXPECT_EQ(outputOf("timeout 20 " + program("vantry-init") + " . 2>&1; echo code $?"),
                  format("vantry-init: can't read ./nav.cmm: it is %s, not a file, so nav.nav "
                         "cannot be made for its ports\ncode 1\n",
                         kind));
        EXPECT_FALSE(fs::exists("nav.nav"));
    }
}

/// Where the build put one of its programs.
fs::path built(const std::string& name) {
    // program() gives the path in quotes, ready for a shell, so the first and last characters are
    // taken off.
    const std::string quoted = program(name);
    return quoted.substr(1, quoted.size() - 2);
}

/// An install of vantry-init of its own, made of the build's: the program in PREFIX/bin and its
/// files in PREFIX/share/vantry.
void installIn(const fs::path& prefix) {
    fs::create_directories(prefix / "bin");
    fs::copy_file(built("vantry-init"), prefix / "bin/vantry-init");
    // The copy below makes just the last folder of its target, so "share" has to exist first.
    fs::create_directories(prefix / "share");
    fs::copy(built("vantry-init").parent_path().parent_path() / "share/vantry",
             prefix / "share/vantry");
}

/// What a folder holds of the files that the build ships, by their names.
std::map<fs::path, std::string> shippedFilesIn(const fs::path& folder) {
    std::map<fs::path, std::string> files;
    // The names come from the build's share, so the cruise's own data files are ignored, and a
    // shipped file that the folder lacks is missing from the result.
    for (const auto& file : fs::directory_iterator(
             built("vantry-init").parent_path().parent_path() / "share/vantry")) {
        const fs::path name = file.path().filename();
        if (fs::exists(folder / name)) files[name] = readWhole(folder / name);
    }
    return files;
}

TEST_F(StartAndExit, InitTakesItsOwnInstallWithoutProcAndMakesNoCruiseFromOneThatLacksItsFiles) {
    // Tries the command itself, since even root may be denied a mount namespace, for example in a
    // container.
    if (geteuid() != 0 || std::system("unshare --mount true 2>/dev/null") != 0)
        GTEST_SKIP()
            << "only root, in a system that lets it make a mount namespace, can hide /proc";
    const fs::path init = built("vantry-init");
    const fs::path shipped = init.parent_path().parent_path() / "share/vantry";
    const fs::path here = fs::current_path();
    // Another install, whose share holds an old menu alone, and a folder of the program's name.
    installIn("other");
    fs::remove_all("other/share/vantry");
    fs::create_directory("other/share/vantry");
    writeWhole("other/share/vantry/nav.mrf", "an old menu");
    // A folder that the search along PATH meets under the program's name and has to pass over.
    fs::create_directories("folder/vantry-init");
    const std::string ownFirst = "PATH=" + init.parent_path().string() + ":$PATH ";
    const std::string folderFirst =
        "PATH=" + (here / "folder").string() + ":" + init.parent_path().string() + ":$PATH ";
    const std::string otherFirst = "export PATH=" + (here / "other/bin").string() + ":$PATH && ";
    // Installs that lack their files: all of them, or a form.
    installIn("bare");
    fs::remove_all("bare/share/vantry");
    installIn("partial");
    fs::remove("partial/share/vantry/units.frf");
    const auto missing = [&](const char* file) {
        return format("vantry-init: can't read %s: No such file or directory, so no cruise is "
                      "made\n",
                      (here / file).c_str());
    };
    // Without /proc the sanitizers cannot tell where the stack lies and take the unwinding of an
    // exception for an overflow, so the failures are tried where it is mounted.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"leg2", init.string(), ""},
        {"leg3", ownFirst + "vantry-init", ""},
        {"leg4", otherFirst + "exec -a vantry-init " + init.string(), ""},
        {"leg5", folderFirst + "vantry-init", ""},
        // Started by a path that is relative to the folder that it was started in.
        {(here / "leg6").string(),
         "cd " + init.parent_path().parent_path().string() + " && " + otherFirst +
             "exec -a vantry-init bin/vantry-init",
         ""},
        {"leg7", "bare/bin/vantry-init", missing("bare/share/vantry/BD.PDT")},
        {"leg8", "partial/bin/vantry-init", missing("partial/share/vantry/units.frf")}};
    for (const auto& [directory, started, said] : cases) {
        SCOPED_TRACE(started);
        // The empty mount over /proc is seen only inside the new mount namespace. The test for
        // /proc/self stops the command if hiding did not work, so that a case cannot pass with
        // /proc in view.
        const char* const hidden = "unshare --mount bash -c 'mount -t tmpfs none /proc && test ! "
                                   "-e /proc/self && %s %s'";
        const std::string command =
            format(said.empty() ? hidden : "%s %s", started.c_str(), directory.c_str());
        EXPECT_EQ(outputOf(format("LD_PRELOAD=%s %s 2>said; echo code $?", SANITIZER_OPTIONS,
                                  command.c_str())),
                  said.empty() ? "code 0\n" : "code 1\n");
        if (!said.empty()) {
            EXPECT_EQ(readWhole("said"), said);
            // A missing file must be noticed before anything is made, or half a cruise folder
            // would be left behind.
            EXPECT_FALSE(fs::exists(directory));
            continue;
        }
        EXPECT_THAT(readWhole("said"), Not(HasSubstr("vantry-init")));
        // Bytes are compared as well as names, so an old menu from the other install would be
        // found out.
        EXPECT_EQ(shippedFilesIn(directory), shippedFilesIn(shipped));
        EXPECT_TRUE(fs::exists(fs::path(directory) / "nav.cfg"));
    }
}

TEST_F(StartAndExit, InitReadsNothingThroughALinkOfAnotherUserInASharedFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a link for another user";
    chmod(".", 0755);
    const uid_t stranger = 65534;
    const fs::path here = fs::current_path();
    // Gives the first port a receiver, so that a fix could be made from these ports if the link
    // were followed.
    editRecord<COM>("nav.cmm", 0, [](COM& com) { com.kind = kind::Trimble4000; });
    const std::string ports = readWhole("nav.cmm");
    // The program's own files in a folder that the group which installs it may write, and the
    // ports of a cruise folder that everybody may write, each another user's link to a file that
    // only the operator may read.
    const struct {
        const char* link;
        std::string leadsTo;
        const char* cruise;
        const char* made; // had the link been followed
        std::string said;
    } cases[] = {
        {"install/share/vantry/nav.mrf", "the operator's", "shared/leg2", "shared/leg2",
         format("vantry-init: can't read %s/install/share/vantry/nav.mrf: it is a link that "
                "belongs to another user, so no cruise is made\n",
                here.c_str())},
        {"shared/nav.cmm", ports, "shared", "shared/nav.nav",
         "vantry-init: can't read shared/nav.cmm: it is a link that belongs to another user, so "
         "nav.nav cannot be made for its ports\n"}};
    // Root may read any file and the other user owns the private one, so in both rounds the link's
    // owner is the only reason to refuse.
    for (const uid_t user : {0U, 1001U})
        for (const auto& [link, leadsTo, cruise, made, said] : cases) {
            SCOPED_TRACE(format("%s, run by %d", link, user));
            // Both folders are built anew, since the case before left its link in one of them.
            fs::remove_all("install");
            installIn("install");
            chmod("install/share/vantry", 02775);
            fs::remove_all("shared");
            fs::create_directory("shared");
            chmod("shared", 01777);
            writeWhole("private", leadsTo);
            // The file belongs to whoever runs the program, so file permissions would not stop the
            // reading.
            ASSERT_EQ(chown("private", user, user), 0);
            chmod("private", 0600);
            makeLinks({{link, here / "private"}});
            // Has to come after the link is made and names the link alone; the private file keeps
            // its owner.
            ASSERT_EQ(lchown(link, stranger, stranger), 0);
            const std::string asUser =
                user == 0 ? ""
                          : format("setpriv --reuid=%d --regid=%d --clear-groups ", user, user);
            EXPECT_EQ(
                outputOf(asUser + "install/bin/vantry-init " + cruise + " 2>&1; echo code $?"),
                said + "code 1\n");
            EXPECT_FALSE(fs::exists(made));
            EXPECT_EQ(fs::read_symlink(link), here / "private");
            EXPECT_EQ(readWhole("private"), leadsTo);
        }
}

TEST_F(StartAndExit, InitMakesTheFolderThatALinkLeadsToButNoFolderOnTheWayThere) {
    fs::create_directory("plan");
    // A link made before the folder for the next leg, and one into a share that is not mounted.
    makeLinks({{"leg2", "plan/leg2"}, {"leg3", "share/leg3"}});
    EXPECT_EQ(outputOf(program("vantry-init") + " leg2 2>&1; echo code $?"), "code 0\n");
    EXPECT_TRUE(fs::exists("plan/leg2/nav.cfg"));
    EXPECT_EQ(outputOf(program("vantry-init") + " leg3 2>&1; echo code $?"),
              "vantry-init: can't make a cruise in leg3: No such file or directory\ncode 1\n");
    EXPECT_FALSE(fs::exists("share"));
}

TEST_F(StartAndExit, InitMakesNothingThroughALinkOfAnotherUserOnTheWayToItsFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a link for another user";
    chmod(".", 0755);
    const uid_t owner = 1001;
    const uid_t stranger = 65534;
    fs::create_directory("shared");
    chmod("shared", 01777);
    fs::create_directory("private");
    ASSERT_EQ(chown("private", owner, owner), 0);
    chmod("private", 0700);
    // The first two rows use a stranger's link, as the cruise folder itself and as a step on the
    // way to it. In the third the link belongs to the user who runs the program, and it is
    // followed. That row stands last because the others expect the private folder to be empty.
    const std::tuple<uid_t, const char*, bool> cases[] = {{stranger, "shared/cruise", false},
                                                          {stranger, "shared/cruise/leg2", false},
                                                          {owner, "shared/cruise/leg2", true}};
    for (const auto& [linkOwner, directory, made] : cases) {
        SCOPED_TRACE(directory);
        makeLinks({{"shared/cruise", fs::absolute("private")}});
        ASSERT_EQ(lchown("shared/cruise", linkOwner, linkOwner), 0);
        const std::string said =
            outputOf(format("setpriv --reuid=%d --regid=%d --clear-groups %s %s 2>&1; echo code $?",
                            owner, owner, program("vantry-init").c_str(), directory));
        if (made) {
            EXPECT_EQ(said, "code 0\n");
            EXPECT_TRUE(fs::exists("private/leg2/nav.cfg"));
        } else {
            EXPECT_EQ(said, format("vantry-init: can't make a cruise in %s: it is a link that "
                                   "belongs to another user\ncode 1\n",
                                   directory));
            EXPECT_TRUE(fs::is_empty("private"));
        }
    }
}

} // namespace
} // namespace vantry::test
