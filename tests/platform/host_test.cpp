#include "platform/host/devices/serial_lines.h"
#include "platform/host/files/drives.h"
#include "platform/host/files/file.h"
#include "platform/host/process.h"
#include "platform/host/settings.h"
#include "support/testing.h"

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
