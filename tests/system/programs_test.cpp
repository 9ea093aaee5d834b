/*
 * Starts the built programs as child processes and judges them mainly by what they leave behind:
 * exit status, bytes sent to the ports, and files in the Workspace. A test first writes the
 * settings and plugs in Cables or starts the Simulator, and only then starts vantry on them.
 * Results come at their own pace, so eventually repeats a check until it holds. The child
 * processes run by the real clock, not by the one that Workspace stops in the test.
 */
#include "core/system/program.h"
#include "platform/gui/menu.h"
#include "sensors/positioning/stations.h"
#include "support/testing.h"

#include <csignal>
#include <fstream>
#include <random>

// These tests run the real programs, as processes of their own.
namespace vantry::test {
namespace {

Configuration storedConfig() {
    return readRecords<Configuration>("nav.cfg").at(0);
}

TEST(RealWindow, ExitSavesTheSettings) {
    const Workspace workspace;
    const Desktop desktop;
    RunningVantry vantry;
    desktop.press("alt+s u Tab 7 Return alt+f x");
    EXPECT_EQ(vantry.wait(), 0);
    EXPECT_EQ(storedConfig().decimalAccuracy, 7);
    EXPECT_TRUE(fileHolds("events.txt", "Terminated by Operator"));
}

TEST(RealWindow, SigtermSavesTheSettingsFromInsideABox) {
    const Workspace workspace;
    const Desktop desktop;
    RunningVantry vantry;
    desktop.press("alt+s u Tab 7 Return alt+f c F2");
    // Keys are taken in order, so the entry that F2 makes in "events.txt" shows that the 7 has
    // been entered and the box opened before the signal goes out.
    eventually("the keys", [] { return fileHolds("events.txt", "Mark Position"); });
    EXPECT_EQ(vantry.stop(SIGTERM), 0);
    EXPECT_EQ(storedConfig().decimalAccuracy, 7);
}

TEST(RealWindow, NoDisplayIsAClearFailure) {
    const Workspace workspace;
    Process vantry(
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 " +
        program("vantry") + " >out");
    EXPECT_EQ(vantry.wait(), 8);
    EXPECT_TRUE(fileHolds("out", "no display"));
}

TEST(RealWindow, VantrycfgChangesExactlyItsSettingsAndVantryHonoursThem) {
    const Workspace workspace;
    std::string expected = readWhole("nav.cfg");
    {
        const Desktop desktop;
        Process vantrycfg(program("vantrycfg") + " >out");
        desktop.press(
            "alt+s v space Return r space Tab 8 0 0 Return f Up Return b Down Return alt+x");
        EXPECT_EQ(vantrycfg.wait(), 0);
    }
    expected[766] = 0;    // foreground
    expected[768] = 8;    // background
    expected[818] = 1;    // relay board
    // The keys type 800, which is 0x320. Stored low byte first it is 0x20, 0x03, and the second
    // byte is expected to be as before.
    expected[822] = 0x20; // its base address, 0x320
    expected[952] = 1;    // video board
    EXPECT_EQ(readWhole("nav.cfg"), expected);

    addHostSettings("[relay]\nbase = 0x320\nregisters = 'relay.io'");
    // Filled with 'U', not zeros, so that a 0 at 0x320 afterwards must have been written by the
    // program.
    writeWhole("relay.io", std::string(0x322, 'U'));
    Operator op;
    EXPECT_EQ(op.pixel({1000, 5}), rgbOf(0));
    EXPECT_EQ(op.pixel({1000, 30}), rgbOf(8));
    EXPECT_EQ(readWhole("relay.io")[0x320], 0);
    EXPECT_TRUE(menuItemAt(getMainMenu(), {3, 2})->has(flag::active));
}

TEST(RealPrograms, ARelayBoardThatFailsItsProbeIsLeftWithEveryRelayOpen) {
    const Workspace workspace;
    editConfig([](Configuration& config) { config.relayBoardEnabled = 1; });
    addHostSettings("[relay]\nregisters = 'relay.io'");
    writeWhole("relay.io", std::string(0x332, '\0'));
    Process vantry("env LD_PRELOAD='" STUCK_LATCH "' ASAN_OPTIONS=verify_asan_link_order=0 " +
                   program("vantry") + " >out");
    eventually("vantry to start", [] { return fileHolds("events.txt", "StartUp Nav"); });
    EXPECT_TRUE(fileHolds("out", "relay board not found"));
    // The probe fails because the preloaded library hides the top bit; the test reads the file
    // directly and so sees a relay that the probe left closed.
    EXPECT_EQ(readWhole("relay.io")[0x330], 0);
    EXPECT_EQ(vantry.stop(SIGTERM), 0);
}

TEST(RealPrograms, ASecondOneRefusesToStartInTheSameDirectory) {
    const Workspace workspace;
    RunningVantry vantry;
    Process vantrycfg(program("vantrycfg") + " >out");
    EXPECT_EQ(vantrycfg.wait(), 8);
    EXPECT_TRUE(fileHolds("out", "Another Vantry program is running"));
}

class RealPorts : public testing::Test {
protected:
    /// Keeps the instruments talking until an output has carried what is wanted.
    static std::string listen(const Cable& output, const std::function<void()>& talk,
                              const std::string& wanted) {
        // Talks on rounds 0, 50, 100 and so on, as a message sent before the port was open may be
        // lost. The text is gathered over all rounds, because what is wanted may arrive in two
        // pieces.
        std::string received;
        int round = 0;
        eventually(wanted, [&] {
            if (round++ % 50 == 0) talk();
            return contains(received += output.receive(), wanted);
        });
        return received;
    }

    /// The last whole packet 6, without its doubled DLEs.
    NAV bridgePacket(const Cable& bridge) {
        const double lat = radians(43 + 30.25 / 60);
        const auto talk = [&] { gps->send(fix); };
        // The first three bytes are the lowest of the double, left out so that a difference in its
        // last bits does not matter. The second wait runs on to the end of a packet, which has
        // over 100 zeros before its DLE and ETX.
        std::string stream = listen(bridge, talk, std::string(bytesOf(lat)).substr(3));
        stream += listen(bridge, talk, std::string(100, '\0') + "\x10\x03");
        std::string data;
        // After a DLE, 6 starts a packet, 3 ends it and another DLE stands for one byte of data:
        // 10 06 41 10 10 42 10 03 in hex gathers 41 10 42. An end counts only when exactly a NAV
        // has gathered, so a packet cut at the start of listening is passed over, and a later
        // whole one replaces an earlier.
        for (size_t i = 0; i + 1 < stream.size(); ++i) {
            const bool escaped = stream[i] == '\x10';
            if (escaped && stream[++i] == '\x06')
                data.clear();
            else if (escaped && stream[i] == '\x03' && data.size() == sizeof(NAV))
                fillFrom(packet, data);
            else
                data += stream[i];
        }
        return packet;
    }

    void expectFixOnTheBridge(const Cable& bridge) {
        const NAV record = bridgePacket(bridge);
        EXPECT_EQ(record.id, kind::NavTrak);
        EXPECT_NEAR(record.tim, std::time(nullptr), 60);
        EXPECT_LT(metresBetween(positionOf(record), ship), 0.001);
        EXPECT_EQ(record.bridge.track.name.str(), "Line 9");
        // The bytes that the packet does not carry: 1, the depth, 58 and 59, and from 298 on.
        const std::string_view bytes = bytesOf(record);
        const std::pair<size_t, size_t> unwritten[] = {{1, 1}, {26, 8}, {58, 2}, {298, 174}};
        for (const auto& [from, length] : unwritten)
            EXPECT_EQ(bytes.substr(from, length), std::string(length, '\0')) << from;
    }

    /// Three stations around the ship, which is `antenna`.
    std::string rangeMessage(Position antenna) {
        // The stations lie at bearings 0, 120 and 240, each 2000 m off, so three equal ranges meet
        // at the antenna. This also writes "stations.dat", and must therefore come before vantry
        // starts. The text ends in a carriage return; the callers add the line feed.
        std::string message = "001";
        for (int i = 0; i < 3; ++i) {
            const Position place = displaced(antenna, 120 * i, 2000);
            editRecord<Station>("stations.dat", i, [&](Station& station) {
                station = {.enabled = 1,
                           .id = static_cast<int16_t>(11 + i),
                           .lat = place.lat,
                           .lon = place.lon};
            });
            message += format(" %03d     2000.00", 11 + i);
        }
        return message + " 000        0.00\r";
    }

    RealPorts() {
        editConfig([&](Configuration& config) {
            config.currentLine = lineBetween("Line 9", ship, at(44, -69), 0);
        });
    }

    const std::string fix = "$GPGGA,140531,4330.2500,N,06912.5000,W,1,08,1.0,12.0,M,,M,,*00\r\n";
    const Position ship = at(43 + 30.25 / 60, -(69 + 12.5 / 60));
    // Both seconds lie half a thousandth above the figures expected in the HUX output, 20.123 and
    // 31.456, which leaves room for small errors in the computed place.
    const Position antenna =
        at(43 + 30.0 / 60 + 20.1235 / 3600, -(69 + 12.0 / 60 + 31.4565 / 3600));
    // Stands before gps, as members are built in the order of declaration and plugIn edits
    // "nav.cmm" in the Workspace's directory.
    Workspace workspace;
    std::unique_ptr<Cable> gps = plugIn(0, kind::NavTrak);
    NAV packet{};
};

TEST_F(RealPorts, TheBoardFeedsTheBridgeAndBothHuxPorts) {
    const auto ranges = plugIn(1, kind::DelNorte);
    const auto tracker = plugIn(2, kind::Trackpoint);
    const auto bridge = plugIn(7, kind::BridgeTerminal);
    const auto rangeHux = plugIn(8, kind::RangeToHux);
    const auto fishHux = plugIn(9, kind::FishToHux);
    const std::string rangeLine = rangeMessage(antenna);
    // 100 m astern of a ship heading north is 3.2402 seconds of latitude.
    const std::string fishLine =
        "1 14:05:31 180.0   104.4     0.0  -100.0    30.0    30.0       00\r";
    RunningVantry vantry;
    expectFixOnTheBridge(*bridge);

    const auto talk = [&] {
        gps->send(fix);
        ranges->send(rangeLine + '\n');
        tracker->send(fishLine + '\n');
    };
    const std::string time = " 20[0-9]{2}/[0-9]{3} [0-9:]{8}\\.[0-9]{2} ";
    EXPECT_THAT(
        listen(*rangeHux, talk, "\r\r\n"),
        testing::ContainsRegex("^" + time + "043 30 20.123N 069 12 31.456W " + rangeLine + "\r\n"));
    const std::string fish = listen(*fishHux, talk, " \r\n");
    // The ship is at 30 minutes 15 seconds north: 15 less 3.2402 is 11.7598, expected as 11.759.
    // Its longitude is just 30 seconds over 12 minutes, where the last bit decides between 30.000
    // and 29.999.
    EXPECT_THAT(fish, testing::ContainsRegex(
                          "^" + time + "043 30 11.759N 069 12 (30.000|29.999)W TrkPt " + fishLine));
    EXPECT_EQ(fish.find('\n'), 133U);
}

TEST_F(RealPorts, TheKitFeedsTheBridge) {
    // Lands in the [serial] table, the last one in the file that Workspace wrote.
    addHostSettings("board = false");
    const auto bridge = plugIn(1, kind::BridgeTerminal);
    RunningVantry vantry;
    expectFixOnTheBridge(*bridge);
    EXPECT_TRUE(fileHolds("vantry.out", "Warning: SmartPort is Not installed"));
}

TEST_F(RealPorts, TheKitFeedsAHuxPort) {
    addHostSettings("board = false");
    // The old cable has to go first, since the new one is made under the same name, "port0".
    gps = nullptr;
    const auto ranges = plugIn(0, kind::DelNorte);
    const auto hux = plugIn(1, kind::RangeToHux);
    editRecord<NAV>("nav.nav", 0, [](NAV& nav) { nav.id = kind::DelNorte; });
    const std::string rangeLine = rangeMessage(antenna);
    RunningVantry vantry;
    listen(
        *hux, [&] { ranges->send(rangeLine + '\n'); },
        "043 30 20.123N 069 12 31.456W " + rangeLine + "\r\n");
}

TEST_F(RealPorts, APortThatVanishesIsHeardAgainWhileTheOthersGoOn) {
    auto gyro = plugIn(1, kind::GantleGyro);
    RunningVantry vantry;
    const auto waitForRecord = [&](const Cable& cable, const std::string& line,
                                   const std::function<bool(const NAV&)>& wanted) {
        // Records from before the call do not count: the log must grow, and its last record must
        // be the wanted one. The line is sent again on every try.
        const size_t before = readRecords<NAV>("navlog.bin").size();
        eventually(line, [&] {
            cable.send(line);
            const std::vector<NAV> records = readRecords<NAV>("navlog.bin");
            return records.size() > before && wanted(records.back());
        });
    };
    const auto headingIs = [](double heading) {
        return [=](const NAV& nav) { return nav.hdg == radians(heading); };
    };
    waitForRecord(*gyro, "10000\r\n", headingIs(100));
    // Destroying the cable takes the port away from the running program; a new one by the same
    // name brings it back below, after COM1 has been heard in between.
    gyro = nullptr;
    waitForRecord(*gps, fix, [](const NAV& nav) { return nav.id == kind::NavTrak; });
    gyro = std::make_unique<Cable>("port1");
    waitForRecord(*gyro, "20000\r\n", headingIs(200));
}

std::vector<Position> sentTrack() {
    std::vector<Position> track;
    std::ifstream file("sim/track.out");
    for (double lat = 0, lon = 0; file >> lat >> lon;) track.push_back(at(lat, lon));
    return track;
}

std::vector<NAV> loggedBy(int sensor) {
    std::vector<NAV> records = readRecords<NAV>("navlog.bin");
    std::erase_if(records, [&](const NAV& record) { return record.id != sensor; });
    return records;
}

class Simulator : public Process {
public:
    // Twenty fixes a second. The wait for "at sea" lets the ports in "sim" come into being before
    // a test starts vantry on them.
    Simulator() : Process(program("vantry-sim") + " --rate 20 . >sim.out") {
        eventually("the simulator", [] { return fileHolds("sim.out", "at sea"); });
    }
};

TEST(SimulatedShip, EveryFixSentIsLoggedInOrderWhateverTheOperatorDoes) {
    const Workspace workspace(Workspace::Demonstration);
    const Desktop desktop;
    Simulator simulator;
    RunningVantry vantry;
    // A dialog, the wait for a click, the zoom rectangle and an open menu.
    for (const char* keys : {"F1", "alt+c Home", "Escape alt+d z r", "Escape alt+f", "Escape"}) {
        desktop.press(keys);
        const size_t sent = sentTrack().size();
        // Forty fixes are two seconds at 20 a second; five such phases give the 200 that the log
        // must exceed.
        eventually("fixes", [&] { return sentTrack().size() > sent + 40; });
    }
    // The simulator is frozen, so that the track has a last fix to wait for; the 0.3 m below also
    // admits the fix before it.
    kill(simulator.id(), SIGSTOP);
    eventually("the last fix", [] {
        const std::vector<NAV> logged = loggedBy(kind::NavTrak);
        return !logged.empty() &&
               metresBetween(positionOf(logged.back()), sentTrack().back()) < 0.3;
    });
    EXPECT_EQ(vantry.stop(SIGTERM), 0);

    // The fixes are a quarter of a metre apart; the first ones went by before the port was open.
    const std::vector<NAV> logged = loggedBy(kind::NavTrak);
    const std::vector<Position> sent = sentTrack();
    // Well under the quarter metre between fixes, so a record matches no neighbour of its fix.
    const auto isSent = [](const NAV& record, Position fix) {
        return metresBetween(positionOf(record), fix) < 0.05;
    };
    const auto first =
        std::ranges::find_if(sent, [&](Position fix) { return isSent(logged.front(), fix); });
    // From the first match on, both lists go in step, so a fix lost, doubled or out of order shows
    // as the record where they part.
    const auto [record, fix] =
        std::mismatch(logged.begin(), logged.end(), first, sent.end(), isSent);
    EXPECT_GT(logged.size(), 200U);
    EXPECT_TRUE(record == logged.end() || fix == sent.end())
        << "record " << record - logged.begin();
    // Fixes come every 0.05 s, and each phase lasts two seconds: a wait that left the port unread
    // would stamp the fixes sent meanwhile all at once, after a gap as long as the wait.
    for (size_t i = 1; i < logged.size(); ++i) {
        EXPECT_GE(logged[i].tim - logged[i - 1].tim, -1);
        EXPECT_LT(logged[i].tim - logged[i - 1].tim, 1) << "record " << i;
    }
}

TEST(SimulatedShip, SpeaksEveryPositionAndHeadingInstrumentsFormat) {
    const Workspace workspace(Workspace::Demonstration);
    const std::pair<int, const char*> instruments[] = {
        {kind::NavTrak, "navtrak"},     {kind::Magnavox, "magnavox"},
        {kind::Ashtech, "ashtech"},     {kind::DelNorte, "delnorte"},
        {kind::Northstar, "northstar"}, {kind::Trimble4000, "trimble4000"},
        {kind::Tsip, "tsip"},           {kind::Trackpoint, "trackpoint"},
        {kind::DepthDigitizer, "pdd"},  {kind::GantleGyro, "gantle"}};
    writeWhole("host.toml", "[serial]\n");
    int port = 0;
    for (const auto& [sensor, device] : instruments) {
        // The cable is dropped at once: only the record in "nav.cmm" is wanted here. port goes up
        // by one in this line, so index 0 is matched with COM1 in the next.
        plugIn(port++, sensor);
        addHostSettings(format("COM%d = 'sim/%s'", port, device));
    }
    Simulator simulator;
    RunningVantry vantry;
    for (const auto& [sensor, device] : instruments)
        eventually(device, [sensor = sensor] {
            const std::vector<NAV> records = loggedBy(sensor);
            if (records.empty()) return false;
            if (sensor == kind::GantleGyro) return std::abs(degrees(records.back().hdg) - 65) < 6;
            const double allowed = sensor == kind::Trackpoint ? 130 : 15;
            return metresBetween(positionOf(records.back()), sentTrack().back()) < allowed;
        });
}

TEST(SimulatedShip, TakesItsLinksAwayWhenItIsStopped) {
    const auto links = [] {
        return std::ranges::count_if(fs::directory_iterator("sim"),
                                     [](const auto& entry) { return entry.is_symlink(); });
    };
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sigabbrev_np(signal));
        const Workspace workspace;
        Simulator simulator;
        // Checked first, as a simulator that made no links would pass the count of 0 below.
        EXPECT_GT(links(), 10);
        EXPECT_EQ(simulator.stop(signal), 0);
        EXPECT_EQ(links(), 0);
    }
}

TEST(SimulatedShip, KilledAtAnyMomentVantryStartsAgainWithItsPlanAndWholeRecords) {
    const Workspace workspace(Workspace::Demonstration);
    Simulator simulator;
    // One clean run first, so that the files compared are as vantry itself saves them.
    EXPECT_EQ(RunningVantry().stop(SIGTERM), 0);
    const auto saved = [] {
        return readWhole("nav.cfg") + readWhole("lines.dat") + readWhole("stations.dat");
    };
    const std::string expected = saved();

    std::mt19937 random(7);
    for (int round = 0; round < 24; ++round) {
        RunningVantry vantry;
        // Rounds 0, 3, 6 and so on kill vantry after a wait of up to 0.3 s; the other 16 ask it to
        // exit and kill it up to 40 ms later. The fixed seed repeats the same waits.
        const bool duringExit = round % 3 != 0;
        if (duringExit) kill(vantry.id(), SIGTERM);
        std::this_thread::sleep_for(
            std::chrono::microseconds(random() % (duringExit ? 40000 : 300000)));
        vantry.stop(SIGKILL);
        ASSERT_EQ(saved(), expected) << round;
    }
    EXPECT_EQ(RunningVantry().stop(SIGTERM), 0);
    EXPECT_EQ(fs::file_size("navlog.bin") % sizeof(NAV), 0U);
    // Records of the right length could still hold torn contents, so each time must be 0 or within
    // ten minutes of now.
    for (const NAV& record : readRecords<NAV>("navlog.bin"))
        ASSERT_TRUE(record.tim == 0 ||
                    std::abs(record.tim - static_cast<double>(std::time(nullptr))) < 600);
}

} // namespace
} // namespace vantry::test
