#include "platform/host/devices/serial_lines.h"
#include "platform/host/files/drives.h"
#include "platform/host/files/file.h"
#include "platform/host/files/save.h"
#include "platform/host/process.h"
#include "platform/host/settings.h"
#include "support/testing.h"

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>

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

/// The names in a folder, in byte order.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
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

TEST(Files, AWriteFollowsALinkInASharedFolderOnlyWhereItIsTheUsersTheFolderOwnersOrRoots) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make links for other users";
    const Workspace workspace;
    const uid_t owner = 1001;
    const uid_t stranger = 65534;
    const struct {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        std::vector<uid_t> chain; // the owner of each link, from the name on
        bool followed;
    } cases[] = {
        {"this user's link in a sticky folder", 01777, 0, {0}, true},
        {"the folder owner's", 01777, owner, {owner}, true},
        {"another user's in a sticky folder", 01777, 0, {stranger}, false},
        {"another user's in a folder that its group may write", 0775, 0, {stranger}, false},
        {"another user's in a folder that its owner alone may write",
         0755,
         owner,
         {stranger},
         true},
        {"a chain with another user's link in it", 01777, 0, {0, stranger, 0}, false},
    };
    fs::create_directory("private");
    const fs::path file = fs::absolute("private/nav.cfg");
    for (int number = 0; const auto& [what, folderMode, folderOwner, chain, followed] : cases) {
        SCOPED_TRACE(what);
        const fs::path folder = "shared" + std::to_string(number++);
        fs::create_directory(folder);
        for (size_t k = 0; k < chain.size(); ++k) {
            const fs::path link = folder / ("link" + std::to_string(k));
            fs::create_symlink(
                k + 1 < chain.size() ? fs::path("link" + std::to_string(k + 1)) : file, link);
            ASSERT_EQ(lchown(link.c_str(), chain[k], chain[k]), 0);
        }
        ASSERT_EQ(chown(folder.c_str(), folderOwner, folderOwner), 0);
        chmod(folder.c_str(), folderMode);
        writeWhole(file, "old");
        chmod(file.c_str(), 0600);

        const std::string name = (folder / "link0").native();
        const host::SaveResult saved = host::saveHostFile(name, "new");
        std::error_code why;
        auto log = host::File::open(name, host::File::Mode::Append, why);
        if (followed) {
            EXPECT_EQ(saved, host::SaveResult::Saved);
            ASSERT_TRUE(log);
            EXPECT_TRUE(log->append("+"));
            EXPECT_EQ(readWhole(file), "new+");
        } else {
            EXPECT_EQ(saved, host::SaveResult::CannotOpen);
            EXPECT_EQ(saved.error, host::FileError::ForeignLink);
            EXPECT_FALSE(log);
            EXPECT_EQ(why, host::FileError::ForeignLink);
            EXPECT_EQ(readWhole(file), "old");
        }
        EXPECT_TRUE(fs::is_symlink(name));
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), std::ssize(chain));
    }
}

TEST(Files, ASaveFollowsAsManyLinksAsLinuxDoesAndNoMore) {
    const Workspace workspace;
    writeWhole("file", "old");
    for (int k = 1; k <= 41; ++k)
        fs::create_symlink(k == 1 ? "file" : "link" + std::to_string(k - 1),
                           "link" + std::to_string(k));
    ASSERT_EQ(outputOf("cat link40; cat link41 2>/dev/null || echo ' but not 41'"),
              "old but not 41\n");
    EXPECT_EQ(host::saveHostFile("link40", "new"), host::SaveResult::Saved);
    EXPECT_EQ(host::saveHostFile("link41", "newer"), host::SaveResult::CannotOpen);
    EXPECT_EQ(readWhole("file"), "new");
}

/// A system call filter for a process of the test's own: it answers open(2) for a file without a
/// name as `onUnnamed` says, and fsync(2) as `onSync` says.
std::vector<sock_filter> filterOf(uint32_t onUnnamed, uint32_t onSync) {
    constexpr uint32_t unnamed = O_TMPFILE & ~O_DIRECTORY;
    return {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fsync, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, onSync),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, unnamed, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, onUnnamed),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
}

TEST(Files, ASaveThatIsKilledOrFailsLeavesTheOldFileAndNothingElse) {
    const Workspace workspace;
    fs::create_directory("plan");
    constexpr uint32_t allow = SECCOMP_RET_ALLOW;
    constexpr uint32_t fail = SECCOMP_RET_ERRNO | EIO;
    constexpr uint32_t kill = SECCOMP_RET_KILL_PROCESS;
    constexpr uint32_t notSupported = SECCOMP_RET_ERRNO | EOPNOTSUPP; // as on FAT
    const struct {
        uint32_t onUnnamed, onSync;
        int ended; // the exit code, or the signal's number with a minus sign
        const char* left;
    } cases[] = {
        {allow, kill, -SIGSYS, "old"},
        {allow, fail, host::SaveResult::WriteFailed, "old"},
        {notSupported, fail, host::SaveResult::WriteFailed, "old"},
        {notSupported, allow, host::SaveResult::Saved, "new"},
    };
    for (const auto& [onUnnamed, onSync, ended, left] : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << onUnnamed << ' ' << onSync);
        writeWhole("plan/lines.dat", "old");
        const std::vector<sock_filter> filter = filterOf(onUnnamed, onSync);
        const sock_fprog program{static_cast<uint16_t>(filter.size()),
                                 const_cast<sock_filter*>(filter.data())};
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
            if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) _exit(99);
            _exit(host::saveHostFile("plan/lines.dat", "new").outcome);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_EQ(WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status), ended);
        EXPECT_EQ(readWhole("plan/lines.dat"), left);
        EXPECT_THAT(namesIn("plan"), ElementsAre("lines.dat"));
    }
}

TEST(Files, ASaveThatKeepsTheOldFileLeavesNoOtherNameOfIt) {
    const Workspace workspace;
    fs::create_directory("plan");
    // What an earlier save kept, and the same torn file kept already.
    for (const bool keptAlready : {false, true}) {
        SCOPED_TRACE(keptAlready);
        fs::remove("plan/lines.dat.bad");
        writeWhole("plan/lines.dat", "torn");
        if (keptAlready)
            fs::create_hard_link("plan/lines.dat", "plan/lines.dat.bad");
        else
            writeWhole("plan/lines.dat.bad", "older");
        ASSERT_EQ(host::saveHostFile("plan/lines.dat", "whole", ".bad"), host::SaveResult::Saved);
        EXPECT_EQ(readWhole("plan/lines.dat"), "whole");
        EXPECT_EQ(readWhole("plan/lines.dat.bad"), "torn");
        EXPECT_THAT(namesIn("plan"), ElementsAre("lines.dat", "lines.dat.bad"));
    }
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
