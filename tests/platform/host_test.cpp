#include "platform/host/devices/io_ports.h"
#include "platform/host/devices/printer_port.h"
#include "platform/host/devices/serial_lines.h"
#include "platform/host/files/drives.h"
#include "platform/host/files/file.h"
#include "platform/host/files/save.h"
#include "platform/host/process.h"
#include "platform/host/settings.h"
#include "support/testing.h"

#include <csignal>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <ucontext.h>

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

TEST(HostSettings, AnythingButAFileIsRefusedAtOnceAndNamed) {
    const Workspace workspace;
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { mkfifo("host.toml", 0644); }, "host.toml: it is a FIFO, not a file\n"},
        {[] { fs::create_directory("host.toml"); }, "host.toml: it is a folder, not a file\n"},
        {[] { fs::create_symlink("/dev/null", "host.toml"); },
         "host.toml: it is a device, not a file\n"},
        {[] {
             sockaddr_un address{.sun_family = AF_UNIX, .sun_path = "host.toml"};
             const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             close(listener);
         },
         "host.toml: it is a socket, not a file\n"},
        {[] { fs::create_symlink("host.toml", "host.toml"); },
         "host.toml: Too many levels of symbolic links\n"},
    };
    for (const auto& [make, message] : cases) {
        SCOPED_TRACE(message);
        fs::remove_all("host.toml");
        make();
        try {
            host::loadSettings();
            ADD_FAILURE() << "no error";
        } catch (const FatalError& error) {
            EXPECT_EQ(error.what(), std::string(message));
            EXPECT_EQ(error.code, ExitCode::NoPlatform);
        }
    }
    // Where there is none, and where a link leads to none, the defaults hold.
    fs::remove_all("host.toml");
    writeWhole("host.toml", "[serial]\nboard = false\n");
    host::loadSettings();
    ASSERT_FALSE(host::settings().board);
    fs::rename("host.toml", "elsewhere");
    host::loadSettings();
    EXPECT_TRUE(host::settings().board);
    fs::create_symlink("share/host.toml", "host.toml");
    host::loadSettings();
    EXPECT_TRUE(host::settings().board);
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

    // Two folder links that lead to each other, on the way to a file.
    makeLinks({{"la", "lb"}, {"lb", "la"}});
    std::error_code why;
    EXPECT_EQ(host::saveHostFile("la/x", "new").error, std::errc::too_many_symbolic_link_levels);
    EXPECT_FALSE(host::readHostFile("la/x", why));
    EXPECT_EQ(why, std::errc::too_many_symbolic_link_levels);
}

/// Runs part of a test as another user, with no groups but the user's own, in a process of its own.
void asUser(uid_t user, const std::function<void()>& part) {
    inEarlierRun([&] {
        if (user != geteuid()) {
            ASSERT_EQ(setgroups(0, nullptr), 0);
            ASSERT_EQ(setgid(user), 0);
            ASSERT_EQ(setuid(user), 0);
        }
        part();
    });
}

TEST(Files, AReadOrAWriteFollowsALinkInASharedFolderOnlyWhereItIsTheUsersTheFolderOwnersOrRoots) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make links for other users";
    const Workspace workspace;
    chmod(".", 0755);
    const uid_t root = 0;
    const uid_t owner = 1001; // of the private file
    const uid_t stranger = 65534;
    const char* const file = "../private/nav.cfg";
    const char* const fromAFolder = "../../private/nav.cfg";
    /// A link, or a folder where it leads nowhere, made in this order in the shared folder.
    struct Entry {
        const char* name;
        const char* leadsTo;
        uid_t owner;
    };
    const struct {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        std::vector<Entry> entries;
        const char* written; // there
        uid_t user;          // who reads and writes
        bool followed;
    } cases[] = {
        {"root's own link in a sticky folder",
         01777,
         root,
         {{"nav.cfg", file, root}},
         "nav.cfg",
         root,
         true},
        {"the folder owner's", 01777, owner, {{"nav.cfg", file, owner}}, "nav.cfg", root, true},
        {"another user's in a sticky folder",
         01777,
         root,
         {{"nav.cfg", file, stranger}},
         "nav.cfg",
         root,
         false},
        {"another user's in a folder that its group may write",
         0775,
         root,
         {{"nav.cfg", file, stranger}},
         "nav.cfg",
         root,
         false},
        {"another user's in a folder that its owner alone may write",
         0755,
         owner,
         {{"nav.cfg", file, stranger}},
         "nav.cfg",
         root,
         true},
        {"a chain with another user's link in it",
         01777,
         root,
         {{"nav.cfg", "link1", root}, {"link1", "link2", stranger}, {"link2", file, root}},
         "nav.cfg",
         root,
         false},
        {"another user's link as a folder of the path",
         01777,
         root,
         {{"plan", "../private", stranger}},
         "plan/nav.cfg",
         root,
         false},
        {"the user's own link as a folder of the path",
         01777,
         root,
         {{"plan", "../private", owner}},
         "plan/nav.cfg",
         owner,
         true},
        {"the user's own link, written by a plain user",
         01777,
         root,
         {{"nav.cfg", file, owner}},
         "nav.cfg",
         owner,
         true},
        {"root's link, written by a plain user",
         01777,
         stranger,
         {{"nav.cfg", file, root}},
         "nav.cfg",
         owner,
         true},
        {"the folder owner's, written by a plain user",
         01777,
         stranger,
         {{"nav.cfg", file, stranger}},
         "nav.cfg",
         owner,
         true},
        {"another user's link in their own folder, which they may have renamed into a group's",
         02775,
         root,
         {{"sub", nullptr, stranger}, {"sub/nav.cfg", fromAFolder, stranger}},
         "sub/nav.cfg",
         owner,
         false},
        {"and past it, in a folder that was there",
         02775,
         root,
         {{"sub", nullptr, stranger},
          {"sub/plan", nullptr, stranger},
          {"sub/plan/nav.cfg", "../../../private/nav.cfg", stranger}},
         "sub/plan/nav.cfg",
         owner,
         false},
        {"the user's own link in that folder",
         02775,
         root,
         {{"sub", nullptr, stranger}, {"sub/nav.cfg", fromAFolder, owner}},
         "sub/nav.cfg",
         owner,
         true},
        {"another user's link in their own folder in a sticky one",
         01777,
         root,
         {{"sub", nullptr, stranger}, {"sub/nav.cfg", fromAFolder, stranger}},
         "sub/nav.cfg",
         owner,
         true},
    };
    fs::create_directory("private");
    ASSERT_EQ(chown("private", owner, owner), 0);
    chmod("private", 0700);
    for (int number = 0;
         const auto& [what, folderMode, folderOwner, entries, written, user, followed] : cases) {
        SCOPED_TRACE(what);
        const fs::path folder = "shared" + std::to_string(number++);
        fs::create_directory(folder);
        for (const auto& [name, leadsTo, entryOwner] : entries) {
            if (leadsTo)
                fs::create_symlink(leadsTo, folder / name);
            else
                fs::create_directory(folder / name);
            ASSERT_EQ(lchown((folder / name).c_str(), entryOwner, entryOwner), 0);
        }
        ASSERT_EQ(chown(folder.c_str(), folderOwner, folderOwner), 0);
        chmod(folder.c_str(), folderMode);
        writeWhole("private/nav.cfg", "old");
        ASSERT_EQ(chown("private/nav.cfg", owner, owner), 0);
        chmod("private/nav.cfg", 0600);

        const std::string name = (folder / written).native();
        asUser(user, [&] {
            std::error_code whyNotRead;
            const auto read = host::readFile(name, 64, whyNotRead);
            const host::SaveResult saved = host::saveHostFile(name, "new");
            std::error_code why;
            auto log = host::File::open(name, host::File::Mode::Append, why);
            if (followed) {
                EXPECT_EQ(read, "old") << whyNotRead.message();
                EXPECT_EQ(saved, host::SaveResult::Saved) << saved.error.message();
                ASSERT_TRUE(log) << why.message();
                EXPECT_TRUE(log->append("+"));
            } else {
                EXPECT_FALSE(read);
                EXPECT_EQ(whyNotRead, host::FileError::ForeignLink);
                EXPECT_EQ(saved, host::SaveResult::CannotOpen);
                EXPECT_EQ(saved.error, host::FileError::ForeignLink);
                EXPECT_FALSE(log);
                EXPECT_EQ(why, host::FileError::ForeignLink);
            }
        });
        EXPECT_EQ(readWhole("private/nav.cfg"), followed ? "new+" : "old");
        for (const auto& [entryName, leadsTo, entryOwner] : entries) {
            if (leadsTo) {
                EXPECT_EQ(fs::read_symlink(folder / entryName), leadsTo);
            }
        }
        EXPECT_EQ(std::distance(fs::recursive_directory_iterator(folder), {}), std::ssize(entries));
        EXPECT_THAT(namesIn("private"), ElementsAre("nav.cfg"));
    }
}

TEST(Files, AFileInAFolderThatAnotherMemberMadeInTheSharedPlanIsReadAndSaved) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can run other users";
    const Workspace workspace;
    chmod(".", 0755);
    const uid_t owner = 1001;
    const uid_t member = 1002;
    fs::create_directory("plan");
    chmod("plan", 02777);
    fs::create_directory("plan/sub");
    ASSERT_EQ(chown("plan/sub", member, member), 0);
    chmod("plan/sub", 0777);
    writeWhole("plan/sub/nav.cfg", "old");
    ASSERT_EQ(chown("plan/sub/nav.cfg", owner, owner), 0);
    // The operator's own link to it, from a folder of the operator's.
    fs::create_directory("cruise");
    fs::create_symlink("../plan/sub/nav.cfg", "cruise/nav.cfg");
    for (const char* made : {"cruise", "cruise/nav.cfg"}) ASSERT_EQ(lchown(made, owner, owner), 0);
    asUser(owner, [] {
        std::error_code why;
        EXPECT_EQ(host::readHostFile("cruise/nav.cfg", why), "old") << why.message();
        EXPECT_EQ(host::saveHostFile("cruise/nav.cfg", "new"), host::SaveResult::Saved);
    });
    EXPECT_EQ(readWhole("plan/sub/nav.cfg"), "new");
    EXPECT_TRUE(fs::is_symlink("cruise/nav.cfg"));
}

constexpr uid_t operatorId = 1001;
constexpr uid_t memberId = 1002; ///< another member of the science party
constexpr gid_t party = 1500;

/// What comes through a pipe within seconds, if anything.
std::optional<char> heardFrom(int end) {
    pollfd heard{end, POLLIN, 0};
    char said = 0;
    if (poll(&heard, 1, 10'000) == 1 && read(end, &said, 1) == 1) return said;
    return std::nullopt;
}

/// The other member of the science party, in a process of their own for as long as this lives,
/// who exchanges two names of a folder that the group may write: each time they are asked to, or
/// over and over.
class Member {
public:
    enum class Pace { WhenAsked, OverAndOver };

    Member(const char* one, const char* other, Pace pace) {
        EXPECT_EQ(pipe(asked.data()), 0);
        EXPECT_EQ(pipe(told.data()), 0);
        std::fflush(nullptr);
        child = fork();
        EXPECT_GE(child, 0);
        if (child != 0) return;
        if (setgroups(1, &party) != 0 || setgid(party) != 0 || setuid(memberId) != 0) _exit(1);
        const auto exchanged = [&] {
            return renameat2(AT_FDCWD, one, AT_FDCWD, other, RENAME_EXCHANGE) == 0;
        };
        if (pace == Pace::OverAndOver)
            for (bool first = true;;)
                if (exchanged() && std::exchange(first, false)) (void)!write(told[1], "y", 1);
        for (char said = 0; read(asked[0], &said, 1) == 1;)
            (void)!write(told[1], exchanged() ? "y" : "n", 1);
        _exit(0);
    }

    Member(const Member&) = delete;
    Member& operator=(const Member&) = delete;

    ~Member() {
        if (child > 0) kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        for (const int end : {asked[0], asked[1], told[0], told[1]}) close(end);
    }

    /// Asks for one exchange, from any process of the test, and answers whether it was made.
    bool exchange() const { return write(asked[1], "x", 1) == 1 && heardFrom(told[0]) == 'y'; }

    /// Whether the exchanges over and over are being made: the first came within seconds.
    bool exchanging() const { return heardFrom(told[0]) == 'y'; }

private:
    std::array<int, 2> asked{}, told{};
    pid_t child = -1;
};

/// As the operator, reads the file and saves what was read, changed, as either program does, over
/// and over until a save or a read leaks, or so many times.
void readAndSaveOver(const char* path, const std::function<bool()>& leaked) {
    asUser(operatorId, [&] {
        for (int k = 0; k < 300 && !leaked(); ++k) {
            std::error_code ignored;
            if (const auto settings = host::readHostFile(path, ignored))
                host::saveHostFile(path, *settings + '+');
        }
    });
}

/// The operator's folders "plan" and "private", each with a file that names its folder.
void makeOperatorsFolders() {
    for (const char* folder : {"plan", "private"}) {
        fs::create_directory(folder);
        ASSERT_EQ(chown(folder, operatorId, operatorId), 0);
    }
    chmod("private", 0700);
    for (const char* file : {"plan/nav.cfg", "private/nav.cfg"}) {
        writeWhole(file, fs::path(file).parent_path().native());
        ASSERT_EQ(chown(file, operatorId, operatorId), 0);
    }
}

/// A folder that its group, the science party, may write, and that is not sticky.
void makeSharedFolder(const char* name) {
    fs::create_directory(name);
    ASSERT_EQ(chown(name, 0, party), 0);
    chmod(name, 02775);
}

bool leakedPrivate() {
    return readWhole("private/nav.cfg") != "private" ||
           readWhole("plan/nav.cfg").find("private") != std::string::npos;
}

TEST(Files, ALinkThatAnotherUserSwapsInWhileFilesAreReadAndSavedLeadsThemNowhere) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can run other users";
    const Workspace workspace;
    chmod(".", 0755);
    makeOperatorsFolders();
    // The science party's folder holds the operator's link to the plan and one of another
    // member's to the operator's private file.
    makeSharedFolder("shared");
    fs::create_symlink("../plan/nav.cfg", "shared/nav.cfg");
    fs::create_symlink("../private/nav.cfg", "shared/bait");
    ASSERT_EQ(lchown("shared/nav.cfg", operatorId, operatorId), 0);
    ASSERT_EQ(lchown("shared/bait", memberId, party), 0);
    {
        const Member member("shared/nav.cfg", "shared/bait", Member::Pace::OverAndOver);
        ASSERT_TRUE(member.exchanging()) << "the other user's swaps were never made";
        readAndSaveOver("shared/nav.cfg", leakedPrivate);
    }
    EXPECT_EQ(readWhole("private/nav.cfg"), "private");
    EXPECT_THAT(namesIn("private"), ElementsAre("nav.cfg"));
    EXPECT_THAT(readWhole("plan/nav.cfg"), testing::MatchesRegex("plan\\++"));
}

TEST(Files,
     AFolderThatAnotherMemberPutsInPlaceOfOneOfThePlansLeadsNoReadOrSaveToTheOperatorsFiles) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can run other users";
    const Workspace workspace;
    chmod(".", 0755);
    makeOperatorsFolders();
    // The operator's link leads into a folder of the science party's plan, in which another member
    // keeps a folder of their own with a link to the operator's private file.
    makeSharedFolder("shared");
    fs::rename("plan", "shared/sub");
    fs::create_directory("shared/mine");
    fs::create_symlink("../../private/nav.cfg", "shared/mine/nav.cfg");
    for (const char* made : {"shared/mine", "shared/mine/nav.cfg"})
        ASSERT_EQ(lchown(made, memberId, memberId), 0);
    fs::create_symlink("shared/sub", "plan");
    const char* const settings = "plan/nav.cfg";
    // What the plan's file holds, under whichever name its folder has now.
    const host::Descriptor plan("shared/sub", O_RDONLY | O_DIRECTORY);
    const auto planned = [&] {
        return host::Descriptor(plan, "nav.cfg", O_RDONLY).readRest().value_or("");
    };
    const auto anew = [] {
        writeWhole("shared/sub/nav.cfg", "plan");
        writeWhole("private/nav.cfg", "private");
    };
    {
        const Member member("shared/sub", "shared/mine", Member::Pace::WhenAsked);
        // Swapped in for the start, and back for the exit.
        asUser(operatorId, [&] {
            ASSERT_TRUE(member.exchange());
            std::error_code why;
            const auto read = host::readHostFile(settings, why);
            EXPECT_EQ(why, host::FileError::ForeignLink);
            ASSERT_TRUE(member.exchange());
            if (read) host::saveHostFile(settings, *read + '+');
        });
        EXPECT_EQ(planned(), "plan");

        // Swapped in for the exit.
        anew();
        asUser(operatorId, [&] {
            std::error_code why;
            const auto read = host::readHostFile(settings, why);
            ASSERT_EQ(read, "plan") << why.message();
            ASSERT_TRUE(member.exchange());
            EXPECT_EQ(host::saveHostFile(settings, *read + '+').error,
                      host::FileError::ForeignLink);
            ASSERT_TRUE(member.exchange());
        });
        EXPECT_EQ(readWhole("private/nav.cfg"), "private");
    }

    // Exchanged over and over while the operator reads and saves.
    anew();
    {
        const Member member("shared/sub", "shared/mine", Member::Pace::OverAndOver);
        ASSERT_TRUE(member.exchanging()) << "the other member's swaps were never made";
        readAndSaveOver(settings, [&] {
            return readWhole("private/nav.cfg") != "private" ||
                   planned().find("private") != std::string::npos;
        });
    }
    EXPECT_EQ(readWhole("private/nav.cfg"), "private");
    EXPECT_THAT(namesIn("private"), ElementsAre("nav.cfg"));
    EXPECT_THAT(planned(), testing::MatchesRegex("plan\\+*"));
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
/// name as `onUnnamed` says, and each of the calls given as its action says.
std::vector<sock_filter> filterOf(uint32_t onUnnamed,
                                  const std::vector<std::pair<int, uint32_t>>& calls) {
    constexpr uint32_t unnamed = O_TMPFILE & ~O_DIRECTORY;
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const auto& [call, action] : calls) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(call), 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, action));
    }
    filter.insert(filter.end(),
                  {
                      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
                      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
                      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, unnamed, 0, 1),
                      BPF_STMT(BPF_RET | BPF_K, onUnnamed),
                      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
                  });
    return filter;
}

/// Runs part of a test in a process of its own under the filter, and answers how it ended: its
/// exit code, or the signal's number with a minus sign.
int endUnder(const std::vector<sock_filter>& filter, const std::function<int()>& part) {
    const sock_fprog program{static_cast<uint16_t>(filter.size()),
                             const_cast<sock_filter*>(filter.data())};
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
        if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) _exit(99);
        _exit(part());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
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
        EXPECT_EQ(endUnder(filterOf(onUnnamed, {{SYS_fsync, onSync}}),
                           [] { return host::saveHostFile("plan/lines.dat", "new").outcome; }),
                  ended);
        EXPECT_EQ(readWhole("plan/lines.dat"), left);
        EXPECT_THAT(namesIn("plan"), ElementsAre("lines.dat"));
    }
}

TEST(Files, ASaveThatKeepsTheOldFileLeavesNoOtherNameOfIt) {
    const Workspace workspace;
    fs::create_directory("plan");
    // What an earlier save kept, the same torn file kept already, and a link to it.
    enum Kept { Older, SameFile, LinkToIt };
    for (const Kept kept : {Older, SameFile, LinkToIt}) {
        SCOPED_TRACE(kept);
        fs::remove("plan/lines.dat.bad");
        writeWhole("plan/lines.dat", "torn");
        if (kept == Older) writeWhole("plan/lines.dat.bad", "older");
        if (kept == SameFile) fs::create_hard_link("plan/lines.dat", "plan/lines.dat.bad");
        if (kept == LinkToIt) fs::create_symlink("lines.dat", "plan/lines.dat.bad");
        ASSERT_EQ(host::saveHostFile("plan/lines.dat", "whole", ".bad"), host::SaveResult::Saved);
        EXPECT_EQ(readWhole("plan/lines.dat"), "whole");
        EXPECT_EQ(readWhole("plan/lines.dat.bad"), "torn");
        EXPECT_FALSE(fs::is_symlink("plan/lines.dat.bad"));
        EXPECT_THAT(namesIn("plan"), ElementsAre("lines.dat", "lines.dat.bad"));
    }
}

#if defined(__x86_64__)
constexpr int killed = 77; ///< the exit code of a process that the tests killed

/// The rename at which the process is killed, as a kill -9 at that moment would, before the rename
/// is made; and how many were asked for so far, which the trap counts as they come, one at a time.
int killedAtRename = 0;
int renames = 0;

/// Makes each rename that the filter hands over as it was asked for, until the one at which the
/// process is killed.
void onRename(int /*signal*/, siginfo_t* info, void* context) {
    greg_t* const registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    if (++renames == killedAtRename) _exit(killed);
    const int errorBefore = errno;
    const long made =
        info->si_syscall == SYS_rename
            ? syscall(SYS_renameat2, AT_FDCWD, registers[REG_RDI], AT_FDCWD, registers[REG_RSI], 0)
            : syscall(SYS_renameat2, registers[REG_RDI], registers[REG_RSI], registers[REG_RDX],
                      registers[REG_R10], 0);
    registers[REG_RAX] = made == 0 ? 0 : -errno;
    errno = errorBefore;
}
#endif

TEST(Files, ADamagedFileKeptWhereTheFileSystemHasNoHardLinksIsAWholeCopyBeforeItsSuccessorComes) {
#if !defined(__x86_64__)
    GTEST_SKIP() << "the renames are made again from the registers of an x86-64";
#else
    const Workspace workspace;
    fs::create_directory("plan");
    constexpr uint32_t notSupported = SECCOMP_RET_ERRNO | EOPNOTSUPP; // as on FAT
    constexpr uint32_t notPermitted = SECCOMP_RET_ERRNO | EPERM;      // as FAT refuses a link
    const std::vector<sock_filter> filter =
        filterOf(notSupported, {{SYS_link, notPermitted},
                                {SYS_linkat, notPermitted},
                                {SYS_rename, SECCOMP_RET_TRAP},
                                {SYS_renameat, SECCOMP_RET_TRAP}});
    const struct {
        int killedAt; // the rename, or 0 for none
        int ended;
        const char *file, *kept;
    } cases[] = {
        {1, killed, "torn", "older"},
        {2, killed, "torn", "torn"},
        {0, host::SaveResult::Saved, "whole", "torn"},
    };
    for (const auto& [killedAt, ended, file, kept] : cases) {
        SCOPED_TRACE(killedAt);
        for (const auto& entry : fs::directory_iterator("plan")) fs::remove(entry);
        writeWhole("plan/lines.dat", "torn");
        writeWhole("plan/lines.dat.bad", "older");
        killedAtRename = killedAt;
        EXPECT_EQ(endUnder(filter,
                           [] {
                               struct sigaction onTrap {};
                               onTrap.sa_sigaction = onRename;
                               onTrap.sa_flags = SA_SIGINFO;
                               sigaction(SIGSYS, &onTrap, nullptr);
                               return host::saveHostFile("plan/lines.dat", "whole", ".bad").outcome;
                           }),
                  ended);
        EXPECT_EQ(readWhole("plan/lines.dat"), file);
        EXPECT_EQ(readWhole("plan/lines.dat.bad"), kept);
        if (killedAt == 0) {
            EXPECT_THAT(namesIn("plan"), ElementsAre("lines.dat", "lines.dat.bad"));
        }
    }
#endif
}

#if defined(__x86_64__)
/// A value in an argument that stat(2)'s calls do not have, for the filter to let through the
/// calls that the trap makes itself.
constexpr uint32_t fromTheTrap = 0x5a5a5a5a;

/// What the trap puts at the name "nav.cfg" by exchanging it with the file, and when: before the
/// look at the name that comes before it is opened, or after it; and whether it is exchanged
/// again after the look, so that the file is back for the open.
const char* putThere = nullptr;
bool beforeTheLook = false;
bool backForTheOpen = false;

void onLook(int /*signal*/, siginfo_t* /*info*/, void* context) {
    greg_t* const registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    const bool look = std::string_view(reinterpret_cast<const char*>(registers[REG_RSI])) ==
                      "nav.cfg"; // fstat(2) names none
    const int errorBefore = errno;
    const auto exchange = [] {
        syscall(SYS_renameat2, AT_FDCWD, putThere, AT_FDCWD, "plan/nav.cfg", RENAME_EXCHANGE);
    };
    if (look && beforeTheLook) exchange();
    const long made = syscall(SYS_newfstatat, registers[REG_RDI], registers[REG_RSI],
                              registers[REG_RDX], registers[REG_R10], fromTheTrap);
    registers[REG_RAX] = made == 0 ? 0 : -errno;
    if (look && (!beforeTheLook || backForTheOpen)) exchange();
    errno = errorBefore;
}
#endif

TEST(Files, WhatIsPutInPlaceOfAFileAsItIsLookedAtIsNeverRead) {
#if !defined(__x86_64__)
    GTEST_SKIP() << "the calls are made again from the registers of an x86-64";
#else
    const Workspace workspace;
    const std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_newfstatat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[4])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, fromTheTrap, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const std::error_code loop = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    const struct {
        const char* what;
        const char* putThere;
        bool beforeTheLook, backForTheOpen;
        std::error_code why;
    } cases[] = {
        {"a link, once the file was looked at", "plan/toPrivate", false, false, loop},
        {"a FIFO, once the file was looked at", "plan/fifo", false, false, host::FileError::Fifo},
        {"a link, only while the file is looked at", "plan/toPrivate", true, true, loop},
        {"a link to a FIFO, as the file is looked at", "plan/toFifo", true, false, loop},
    };
    writeWhole("private", "private");
    for (const auto& [what, thing, before, back, why] : cases) {
        SCOPED_TRACE(what);
        fs::remove_all("plan");
        fs::create_directory("plan");
        writeWhole("plan/nav.cfg", "plan");
        fs::create_symlink("../private", "plan/toPrivate");
        fs::create_symlink("fifo", "plan/toFifo");
        ASSERT_EQ(mkfifo("plan/fifo", 0644), 0);
        putThere = thing;
        beforeTheLook = before;
        backForTheOpen = back;
        EXPECT_EQ(endUnder(filter,
                           [&] {
                               struct sigaction onTrap {};
                               onTrap.sa_sigaction = onLook;
                               onTrap.sa_flags = SA_SIGINFO;
                               sigaction(SIGSYS, &onTrap, nullptr);
                               std::error_code whyNotRead;
                               const auto read = host::readHostFile("plan/nav.cfg", whyNotRead);
                               if (!read && whyNotRead == why) return 0;
                               std::fprintf(stderr, "read %s: %s\n",
                                            read ? read->c_str() : "nothing",
                                            whyNotRead.message().c_str());
                               return 1;
                           }),
                  0);
    }
#endif
}

TEST(Files, ASaveWorksWhereProcIsNotMounted) {
    if (geteuid() != 0 || std::system("unshare --mount true 2>/dev/null") != 0)
        GTEST_SKIP()
            << "only root, in a system that lets it make a mount namespace, can hide /proc";
    const Workspace workspace;
    writeWhole("nav.cfg", "old");
    inEarlierRun([] {
        // A namespace of the test's own, in which /proc is hidden as in a bare chroot.
        ASSERT_EQ(unshare(CLONE_NEWNS), 0);
        ASSERT_EQ(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
        ASSERT_EQ(mount("none", "/proc", "tmpfs", 0, nullptr), 0);
        // Files where the kernel's links to the open files would be, which are not theirs.
        fs::create_directories("/proc/self/fd");
        for (int fd = 0; fd < 64; ++fd) writeWhole("/proc/self/fd/" + std::to_string(fd), "not");
        EXPECT_EQ(host::saveHostFile("nav.cfg", "new"), host::SaveResult::Saved);
        EXPECT_EQ(host::saveHostFile("nav.off", "made"), host::SaveResult::Saved);
    });
    EXPECT_EQ(readWhole("nav.cfg"), "new");
    EXPECT_EQ(readWhole("nav.off"), "made");
    EXPECT_THAT(host::findFiles("*.new*"), ElementsAre());
}

TEST(Printer, WritesToTheStandardOutputThroughItsLinkInProc) {
    const Workspace workspace;
    writeWhole("host.toml", "[printer]\nLPT1 = '/dev/stdout'\n");
    std::array<int, 2> pipeEnds{};
    ASSERT_EQ(pipe(pipeEnds.data()), 0);
    inEarlierRun([&] {
        dup2(pipeEnds[1], STDOUT_FILENO);
        host::loadSettings();
        EXPECT_TRUE(host::sendToPrinter("page\f"));
        host::servicePrinter();
    });
    close(pipeEnds[1]);
    std::string printed(64, '\0');
    printed.resize(std::max<ssize_t>(read(pipeEnds[0], printed.data(), printed.size()), 0));
    close(pipeEnds[0]);
    EXPECT_EQ(printed, "page\f");
}

TEST(IoPorts, TheRelayRegistersAreReadAndWrittenOnlyThroughALinkThatMayBeFollowed) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make links for other users";
    const Workspace workspace;
    // The registers' file in a folder that everybody may write, as the bus's device would be
    // reached through a link there.
    fs::create_directory("shared");
    chmod("shared", 01777);
    writeWhole("host.toml", "[relay]\nbase = 0x330\nregisters = 'shared/relay.io'\n");
    host::loadSettings();
    const struct {
        const char* what;
        uid_t linkOwner;
        int read;  // at the base address
        char left; // there, once 0x0F is written
    } cases[] = {
        {"the user's own link", geteuid(), 0x55, 0x0F},
        {"another user's link", 65534, 0xFF, 0x55},
    };
    for (const auto& [what, linkOwner, read, left] : cases) {
        SCOPED_TRACE(what);
        writeWhole("board.io", std::string(0x332, 0x55));
        fs::remove("shared/relay.io");
        fs::create_symlink("../board.io", "shared/relay.io");
        ASSERT_EQ(lchown("shared/relay.io", linkOwner, linkOwner), 0);
        EXPECT_EQ(host::inByte(0x330), read);
        host::outByte(0x330, 0x0F);
        EXPECT_EQ(readWhole("board.io").at(0x330), left);
    }
}

TEST(TextScreen, EachMessageEndsItsOwnLineAndTheBellBreaksNone) {
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"\nCan't open file nav.cfg", "Failed to load configuration File nav.cfg\n"},
         "\nCan't open file nav.cfg\nFailed to load configuration File nav.cfg\n"},
        {{"\nfwrite failed", "\a", "Write failed 0\n"}, "\nfwrite failed\a\nWrite failed 0\n"},
        {{"\nfwrite failed", "\nfread failed"}, "\nfwrite failed\nfread failed\n"}};
    endLine(); // whatever an earlier test printed
    for (const auto& [texts, terminal] : cases) {
        testing::internal::CaptureStdout();
        for (const char* text : texts) print(text);
        // The program ends.
        endLine();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), terminal);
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
