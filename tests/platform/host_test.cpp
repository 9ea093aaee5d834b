#include "platform/host/devices/serial_lines.h"
#include "platform/host/files/drives.h"
#include "platform/host/files/file.h"
#include "platform/host/process.h"
#include "platform/host/settings.h"
#include "support/testing.h"

#include <sys/stat.h>

namespace vantry::test {
namespace {

TEST(HostSettings, AMistakeIsReportedWithItsLine) {
    const Workspace workspace;
    const std::pair<const char*, const char*> cases[] = {
        {"[serial]\nboard = yes\n", "host.toml:2:"},
        {"[serial]\n\nCOM11 = 'x'\n", "host.toml:3: unknown key COM11"},
        {"[serial]\nCOM1 = 5\n", "host.toml:2: expected a path"},
        {"\n[seriel]\n", "host.toml:2: unknown section"},
        {"[relay]\nbase = -1\n", "host.toml:2: expected an address"},
    };
    for (const auto& [text, message] : cases) {
        writeWhole("host.toml", text);
        EXPECT_THAT(host::loadSettings, testing::ThrowsMessage<FatalError>(StartsWith(message)));
    }
}

TEST(Drives, PathsIgnoreCaseAndStayOnTheirDrive) {
    const Workspace workspace;
    fs::create_directories("stick/Logs");
    for (const char* name : {"stick/Logs/day.txt", "stick/Logs/Day.txt"}) writeWhole(name, "");
    addHostSettings("[drives]\nA = 'stick'\nB = 'absent'");
    host::loadSettings();

    const std::pair<const char*, std::optional<fs::path>> cases[] = {
        {"NAV.CFG", "./nav.cfg"},
        {"a:\\LOGS\\day.txt", "stick/Logs/day.txt"},
        {"A:logs\\Day.txt", "stick/Logs/Day.txt"},
        {"A:\\logs\\New.bin", "stick/Logs/New.bin"},
        {"A:\\..\\..\\nav.cfg", "stick/nav.cfg"},
        {"A:/Logs/../../../etc/passwd", "stick/etc/passwd"},
        {"B:\\x", std::nullopt},
        {"Q:\\x", std::nullopt},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(host::resolve(path), expected) << path;
}

TEST(Drives, TheWorkingDirectoryStaysCurrentOnALargerDrive) {
    const Workspace workspace;
    addHostSettings("[drives]\nC = '..'");
    host::loadSettings();
    EXPECT_EQ(currentDir(), "C:\\" + fs::current_path().filename().string() + '\\');
    EXPECT_TRUE(host::exists("nav.cfg"));
}

TEST(Files, AFailedSaveLeavesTheOldFileWhole) {
    const Workspace workspace;
    writeWhole("plan", "old");
    {
        const FullDisk full(10);
        EXPECT_EQ(host::saveFile("plan", std::string(100, 'n')), host::SaveResult::WriteFailed);
    }
    EXPECT_EQ(readWhole("plan"), "old");
    EXPECT_THAT(host::findFiles("plan*"), ElementsAre("plan"));
}

/// A file's permission bits, and its owner and group.
std::tuple<mode_t, uid_t, gid_t> accessOf(const fs::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) throw std::runtime_error("no " + file.string());
    return {status.st_mode & 07777, status.st_uid, status.st_gid};
}

TEST(Files, ASaveWritesWhereTheLinksLeadAndKeepsTheFilesPermissionsAndOwner) {
    const Workspace workspace;
    for (const char* folder : {"cruise", "plan", "private"}) fs::create_directory(folder);
    // A cruise that shares its plan with others, and keeps its settings private.
    const Links links = {{"cruise/lines.dat", "../plan/lines.dat"},
                         {"cruise/sites.dat", "../plan/sites.dat"}, // whose file is not made yet
                         {"cruise/nav.cfg", "settings"},
                         {"cruise/settings", fs::absolute("private/nav.cfg")}};
    makeLinks(links);
    // Root may give a file away, as the science party's own plan would be.
    const bool root = geteuid() == 0;
    const uid_t owner = root ? 65534 : geteuid();
    const gid_t group = root ? 65534 : getegid();
    const mode_t umaskBefore = umask(022);

    const std::tuple<const char*, const char*, std::optional<mode_t>> cases[] = {
        {"C:cruise\\lines.dat", "plan/lines.dat", 0664},
        {"C:cruise\\NAV.CFG", "private/nav.cfg", 0600},
        {"C:cruise\\nav.off", "cruise/nav.off", 0640},
        {"C:cruise\\sites.dat", "plan/sites.dat", std::nullopt}};
    for (const auto& [path, file, mode] : cases) {
        SCOPED_TRACE(path);
        if (mode) {
            writeWhole(file, "old");
            chmod(file, *mode);
            ASSERT_EQ(chown(file, owner, group), 0);
        }
        ASSERT_EQ(host::saveFile(path, "new"), host::SaveResult::Saved);
        EXPECT_EQ(readWhole(file), "new");
        // A file made anew is the user's own, as the umask has it.
        EXPECT_EQ(accessOf(file), mode ? std::tuple(*mode, owner, group)
                                       : std::tuple(mode_t{0644}, geteuid(), getegid()));
    }
    umask(umaskBefore);
    EXPECT_EQ(linksAsTheyAre(links), links);
}

TEST(Files, AFileThatThisUserMayNotWriteIsLeftAsItIs) {
    const Workspace workspace;
    writeWhole("lines.dat", "the plan");
    chmod("lines.dat", 0444);
    // Root may write any file, so the save is made as another user.
    chmod(".", 0777);
    inEarlierRun([] {
        if (geteuid() == 0) {
            ASSERT_EQ(setgid(65534), 0);
            ASSERT_EQ(setuid(65534), 0);
        }
        EXPECT_EQ(host::saveFile("lines.dat", "changed"), host::SaveResult::CannotOpen);
    });
    EXPECT_EQ(readWhole("lines.dat"), "the plan");
    EXPECT_EQ(std::get<0>(accessOf("lines.dat")), 0444U);
    EXPECT_THAT(host::findFiles("lines*"), ElementsAre("lines.dat"));
}

TEST(Files, ASaveNeverWritesThroughALinkLeftWhereItsDraftMightGo) {
    const Workspace workspace;
    writeWhole("victim", "another user's");
    fs::create_symlink("victim", "nav.cfg.new");
    ASSERT_EQ(host::saveFile("nav.cfg", "settings"), host::SaveResult::Saved);
    EXPECT_EQ(readWhole("victim"), "another user's");
    EXPECT_FALSE(fs::is_symlink("nav.cfg"));
    EXPECT_EQ(readWhole("nav.cfg"), "settings");
    EXPECT_EQ(fs::read_symlink("nav.cfg.new"), "victim");
}

TEST(Files, ALinkThatLeadsNowhereOrInACircleIsNeverReplaced) {
    const Workspace workspace;
    // A share that is not mounted, a link to itself, and two that lead to each other.
    const Links links = {{"lines.dat", "share/plan/lines.dat"},
                         {"nav.cfg", "nav.cfg"},
                         {"nav.off", "nav.grf"},
                         {"nav.grf", "nav.off"}};
    makeLinks(links);
    for (const auto& [link, leadsTo] : links)
        EXPECT_EQ(host::saveFile(link.native(), "new"), host::SaveResult::CannotOpen) << link;
    EXPECT_EQ(linksAsTheyAre(links), links);
    EXPECT_FALSE(fs::exists("share"));
    EXPECT_THAT(host::findFiles("*.new*"), ElementsAre());
}

TEST(SerialLines, AreRawAtExactlyTheRateAskedFor) {
    const Workspace workspace;
    const Cable cable("port0");
    host::loadSettings();
    ASSERT_TRUE(host::openLine(0, {38400, host::Parity::Even, 7, 2, host::Handshake::RtsCts}));
    const termios mode = cable.nearMode();
    EXPECT_EQ(cfgetospeed(&mode), B38400);
    EXPECT_TRUE(mode.c_cflag & CRTSCTS);
    EXPECT_FALSE(mode.c_lflag & (ICANON | ECHO));

    EXPECT_FALSE(host::openLine(0, {.baud = 12345}));
    EXPECT_FALSE(host::openLine(1, {}));
}

} // namespace
} // namespace vantry::test
