#include "core/text/calendar.h"
#include "sensors/decoders/tsip.h"
#include "sensors/outputs/outputs.h"
#include "sensors/ports/serial.h"
#include "sensors/positioning/offsets.h"
#include "sensors/positioning/stations.h"
#include "support/testing.h"

#include <csignal>
#include <sys/stat.h>

namespace vantry::test {
namespace {

using namespace std::string_literals;
using Ports = AtSea;

TEST_F(Ports, LinesAreAssembledAsTheirBytesArrive) {
    const auto gyro = plugIn(1, kind::KvhGyro); // 19 bytes must wait before a line is begun
    editRecord<COM>("nav.cmm", 1, [](COM& com) {
        com.line.assign("$HEHDT,77"); // left over from the last run
        com.lineLen = 9;
    });
    start();
    const std::pair<std::string, double> steps[] = {
        {"$HEHDT,010.0,T\r\n", 0},
        {"$HEHDT,020.0,T*1234567", 10},
        {"\r\n", 20}, // the tail does not wait for the next message
        {"$HEHDT,030.0,T*12345\xC8zzzzzzzzzzzzzzzzzzz\r\n", 20},
        {"$HEHDT,040.0" + std::string(300, ' ') + "\r\n", 20},
        {"$HEHDT,050.0,T*1234567\r\n", 50}};
    for (const auto& [bytes, heading] : steps) {
        op->hear(*gyro, bytes);
        EXPECT_NEAR(degrees(get_nav(1)->hdg), heading, 1e-9) << bytes;
    }
}

TEST_F(Ports, TheBinaryReceiverIsSetUpAndEachOfItsFixesIsLogged) {
    const auto receiver = plugIn(1, kind::Tsip);
    start();
    EXPECT_EQ(receiver->receive(), "\x10\x35\x12\x02\x02\x02\x10\x03");

    // Latitude and longitude -1.25, altitude 4 (with a doubled DLE), clock bias 0, time of fix.
    const auto fix = [](const std::string& latitude, const std::string& time) {
        return "\x10\x84" + latitude + std::string(6, '\0') + "\xBF\xF4\0\0\0\0\0\0"s +
               "\x40\x10\x10\0\0\0\0\0\0"s + std::string(8, '\0') + time + "\0\0\x10\x03"s;
    };
    const std::string half = "\x3F\xE0";
    const std::string quarter = "\x3F\xD0";
    op->hear(*receiver, "noise" + fix(half, "\x3F\x80") + // the first is dropped
                            "\x10\x56\x10\x03" +          // an empty packet
                            fix(half, "\x40\x40") + fix(quarter, "\x40\x80") +
                            fix(half, "\x40\x80") +       // the same time again
                            fix("\x3F\xFA", "\x40\xA0") + // beyond the pole
                            "\x10\x46\x03\0\x10\x03"s + fix(half, "\x40\xC0")); // unhealthy
    std::vector<double> logged;
    for (const NAV& record : readRecords<NAV>("navlog.bin")) logged.push_back(double{record.lat});
    EXPECT_THAT(logged, ElementsAre(0, 0.5, 0.25));
    EXPECT_EQ(get_nav(1)->lon, -1.25);
    EXPECT_THAT(op->messages(), HasSubstr("BAD Fix data"));
}

TEST_F(Ports, TheBinaryReceiverIsSetUpAgainWheneverItIsPluggedIn) {
    const std::string options = "\x10\x35\x12\x02\x02\x02\x10\x03";
    auto receiver = plugIn(1, kind::Tsip);
    receiver = nullptr;
    start();
    for (int plugged = 0; plugged < 2; ++plugged) {
        receiver = std::make_unique<Cable>("port1");
        op->advance(1);
        EXPECT_EQ(receiver->receive(), options);
        op->advance(1);
        EXPECT_EQ(receiver->receive(), "");
        receiver = nullptr;
        op->advance(1);
    }
}

/// When the file itself, not what it leads to, was last changed.
int64_t changeTime(const fs::path& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status.st_ctim.tv_sec * 1'000'000'000 + status.st_ctim.tv_nsec;
}

/// A terminal that a login of its own has as its controlling terminal, under a link to it.
class Shell {
public:
    explicit Shell(fs::path linkPath) : link(std::move(linkPath)), near("/dev/ptmx", O_RDWR) {
        if (!near || unlockpt(near.get()) != 0) throw std::runtime_error("no pseudo-terminal");
        terminal = ptsname(near.get());
        std::array<int, 2> opened{};
        if (pipe(opened.data()) != 0) throw std::runtime_error("no pipe");
        login = fork();
        if (login == 0) {
            // The first terminal that a session's leader opens becomes its controlling terminal.
            setsid();
            open(terminal.c_str(), O_RDWR);
            write(opened[1], "", 1);
            pause();
            _exit(0);
        }
        close(opened[1]);
        char done = 0;
        read(opened[0], &done, 1);
        close(opened[0]);
        fs::create_symlink(terminal, link);
    }
    ~Shell() {
        logOut();
        fs::remove(link);
    }
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    /// The login ends, and no session holds its terminal any more; the terminal and its link stay.
    void logOut() {
        if (login <= 0) return;
        kill(login, SIGKILL);
        waitpid(std::exchange(login, -1), nullptr, 0);
    }

    /// What somebody types there. A look at the terminal has the kernel deliver it now rather than
    /// a moment later, so that whoever waits there can have it at once.
    void send(std::string keys) const {
        near.send(keys);
        const host::Descriptor look(terminal, O_RDWR);
        pollfd ready{look.get(), POLLIN, 0};
        poll(&ready, 1, 0);
    }

    termios mode() const {
        termios mode{};
        tcgetattr(near.get(), &mode);
        return mode;
    }

private:
    fs::path link;
    host::Descriptor near;
    fs::path terminal;
    pid_t login = -1;
};

std::string heading(int degrees) {
    return format("$HEHDT,%03d.0,T*1234567\r\n", degrees);
}

long headingNow() {
    return std::lround(degrees(get_nav(1)->hdg));
}

/// The gyro's heading, once a second.
template <class Speaker>
void hearFor(Operator& op, int seconds, const Speaker& speaker, int degrees) {
    for (int second = 0; second < seconds; ++second) {
        speaker.send(heading(degrees));
        op.advance(1);
    }
}

size_t refusalsSaid(const std::string& messages) {
    const std::string refused = "COM2 not opened: another's terminal\n";
    size_t said = 0;
    for (size_t at = messages.find(refused); at != std::string::npos;
         at = messages.find(refused, at + 1))
        ++said;
    return said;
}

TEST_F(Ports, AnInstrumentLineNeverTakesAnotherProgramsTerminal) {
    plugIn(1, kind::KvhGyro);

    // COM2's path is an alias made once, before the terminal, as "gps" for the simulator's
    // "sim/navtrak" before the simulator starts: a link older than its terminal is the operator's
    // own setup. "device" stands for the link that the gyro's program makes to its terminal.
    fs::remove("port1");
    fs::create_symlink("device", "port1");
    eventually("the files' clock to move on", [] {
        writeWhole("later", "");
        return changeTime("later") > changeTime("port1");
    });
    auto gyro = std::make_unique<Cable>("gyro");
    fs::create_symlink(fs::read_symlink("gyro"), "device");
    start();
    op->hear(*gyro, heading(10));
    EXPECT_EQ(headingNow(), 10);

    // The gyro's program is killed, and leaves its link behind; its terminal's number goes to the
    // next program that asks for one.
    gyro = nullptr;
    auto other = std::make_unique<Cable>("other");
    op->settle();
    EXPECT_FALSE(set_port_params(farData.com[1])); // as Apply does, which questions no hang-up
    hearFor(*op, 3, *other, 20);
    EXPECT_EQ(headingNow(), 10);

    // It starts again and makes its link anew, behind the alias; then somebody lets others use
    // its terminal.
    other = nullptr;
    fs::remove("device");
    gyro = std::make_unique<Cable>("device");
    const fs::path terminal = fs::read_symlink("device");
    eventually("the terminal's mode to change after its link", [&] {
        fs::permissions(terminal, fs::perms::others_read | fs::perms::others_write,
                        fs::perm_options::add);
        return changeTime(terminal) > changeTime("device");
    });
    op->advance(1);
    op->hear(*gyro, heading(30));
    EXPECT_EQ(headingNow(), 30);
    EXPECT_EQ(times_opened(1), 2);

    // A new link that leads to somebody's shell, looked at again now and then.
    gyro = nullptr;
    fs::remove("port1");
    const Shell shell("port1");
    hearFor(*op, 10, shell, 40);
    EXPECT_EQ(headingNow(), 30);
    EXPECT_EQ(times_opened(1), 2);
    EXPECT_TRUE(shell.mode().c_lflag & ICANON); // as the login left it

    // The terminal left alone is named once.
    EXPECT_EQ(refusalsSaid(op->messages()), 1U) << op->messages();
}

TEST_F(Ports, AShellsTerminalIsTakenOnceNoSessionHoldsIt) {
    plugIn(1, kind::KvhGyro);
    auto shell = std::make_unique<Shell>("port1");
    start();

    // Applied while the login lasts, the port is refused, and said to be, again.
    op->choose({"Navigation", "Sensors", "Ports"});
    op->click("Next port");
    op->click("Apply");
    EXPECT_THAT(op->dialogText(), HasSubstr("COM2")); // a box says that the port did not open
    op->click("Okay");
    EXPECT_EQ(refusalsSaid(op->messages()), 2U) << op->messages();
    EXPECT_TRUE(shell->mode().c_lflag & ICANON);

    // The login ends, but the port that the form switched off leaves the terminal alone; switched
    // on again, it is opened at once, without a link anew.
    shell->logOut();
    op->advance(5);
    EXPECT_EQ(times_opened(1), 0);
    EXPECT_TRUE(shell->mode().c_lflag & ICANON);
    op->click("Enabled");
    op->click("Apply");
    op->click("Cancel");
    hearFor(*op, 1, *shell, 10);
    EXPECT_EQ(headingNow(), 10);

    // Another login on a new link ends while the port waits: a few seconds later it is opened.
    shell = nullptr;
    shell = std::make_unique<Shell>("port1");
    hearFor(*op, 2, *shell, 20);
    EXPECT_EQ(refusalsSaid(op->messages()), 3U) << op->messages();
    shell->logOut();
    hearFor(*op, 5, *shell, 30);
    EXPECT_EQ(headingNow(), 30);
    EXPECT_EQ(times_opened(1), 2);
}

TEST_F(Ports, TheFormOpensAPortOrSaysWhyNot) {
    const Cable cable("port9");
    start();
    op->choose({"Navigation", "Sensors", "Ports"});
    op->click("Previous port");
    op->select("Sensor", "Trimble TSIP");
    op->select("Baud rate", "38400");
    op->fill("Interval", "500");
    for (const char* button : {"Enabled", "Odd", "7", "XON/XOFF", "Apply"}) op->click(button);
    EXPECT_EQ(op->value("Settings"), "COM10: 38400, O, 7, 1");
    const COM& com = farData.com[9];
    EXPECT_EQ(com.interval, 300);
    EXPECT_EQ(com.lineControl, 0x0A);
    op->settle();
    EXPECT_THAT(cable.receive(), StartsWith("\x11\x10\x35"));

    op->click("Previous port");
    op->click("Enabled");
    op->click("Okay");
    EXPECT_THAT(op->dialogText(), HasSubstr("Failed to enable port COM9  (1)"));
    EXPECT_FALSE(farData.com[8].enabled);

    // Its device appears, and is left alone until the port is switched on again.
    op->click("Okay");
    const Cable late("port8");
    op->advance(3);
    EXPECT_EQ(times_opened(8), 0);
    op->choose({"Navigation", "Sensors", "Ports"});
    op->click("Enabled");
    op->click("Okay");
    EXPECT_FALSE(op->dialog());
    EXPECT_EQ(times_opened(8), 1);
}

TEST_F(Ports, TheKitServesTwoPortsAtItsOwnRates) {
    addHostSettings("board = false");
    const auto third = plugIn(2, kind::KvhGyro);
    start();
    EXPECT_TRUE(set_port_params(farData.com[0]));
    EXPECT_FALSE(set_port_params(farData.com[2]));
    farData.com[0].baud = 19200;
    EXPECT_FALSE(set_port_params(farData.com[0]));
}

TEST_F(Ports, APeerThatStopsReadingNeverGetsATornPacket) {
    const auto bridge = plugIn(1, kind::BridgeTerminal);
    start();
    op->advance(400); // far more than the cable and the queue hold
    std::string received;
    for (std::string more = "?"; !more.empty(); op->settle()) received += more = bridge->receive();

    int packets = 0;
    for (size_t i = 0; i < received.size(); i += 2, ++packets) {
        ASSERT_EQ(received.substr(i, 2), "\x10\x06");
        i += 2;
        for (size_t n = 0; n < sizeof(NAV); ++n) i += received.at(i) == '\x10' ? 2 : 1;
        ASSERT_EQ(received.substr(i, 2), "\x10\x03");
    }
    EXPECT_GT(packets, 8);
    EXPECT_LT(packets, 400);
}

TEST_F(Ports, AnOutputKeepsItsIntervalAndTheLastWholeMessage) {
    const auto ranges = plugIn(1, kind::DelNorte);
    const auto hux = plugIn(2, kind::RangeToHux, 5);
    start();
    const std::string message =
        "001 000      0.0 000      0.0 000      0.0 000      0.0          \r";
    op->hear(*ranges, message + "\n" + std::string(70, '9'));
    op->advance(6);
    EXPECT_EQ(hux->receive(),
              " 2026/123 14:05:30.00 000 00 00.000N 000 00 00.000E " + message + "\r\n");
    op->advance(1);
    EXPECT_NE(hux->receive(), "");
    setSystemTime(startTime - 3600);
    op->advance(1);
    EXPECT_NE(hux->receive(), "");
}

TEST_F(Ports, TheBridgeFormSendsModeAndMessage) {
    const auto bridge = plugIn(1, kind::BridgeTerminal, 300);
    start();
    op->settle();
    bridge->receive();
    op->choose({"Settings", "Bridge"});
    op->click("Mode 1");
    op->click("Okay");
    EXPECT_EQ(bridge->receive(), "\x10\x60\x01\0\x10\x03"s);

    op->choose({"Settings", "Bridge"});
    op->fill("Message", "Slow");
    op->click("Send message");
    EXPECT_EQ(bridge->receive(), "\x10\x61\x01\0Slow"s + std::string(76, '\0') + "\x10\x03");
}

TEST_F(Ports, OffsetsTurnWithTheGyroAlsoWhileThePanelIsFrozen) {
    const auto gyro = plugIn(1, kind::KvhGyro);
    editRecord<Offset>("nav.off", kind::NavTrak, [](Offset& offset) { offset.x = 2.4; });
    start();
    op->choose({"Navigation", "Vessel", "Antenna"});
    op->select("Sensor", "Trimble NavTrakII");
    op->fill("Forward (y)", "10");
    op->click("Okay");

    op->press(key::function(1));
    op->hear(*gyro, "$HEHDT,090.0,T*1234567\r\n");
    fixAt(harbour);
    EXPECT_DOUBLE_EQ(degrees(farData.currentNav->hdg), 90);
    EXPECT_LT(metresBetween(getVrpPosition(), displaced(displaced(harbour, 90, 10), 180, 2.4)),
              0.01);
}

TEST_F(Ports, AFirstCalibrationIsRightDespiteAnOldBias) {
    const auto ranges = plugIn(1, kind::DelNorte);
    const Position place = displaced(harbour, 30, 1000);
    editRecord<Station>("stations.dat", 0, [&](Station& station) {
        station = {.enabled = 1, .id = 7, .lat = place.lat, .lon = place.lon, .bias = 5.04};
    });
    start();
    op->choose({"Navigation", "Sensors", "Range Stations"});
    op->click("Okay");
    EXPECT_EQ(bytesOf(*getStationByIndex(0)), readWhole("stations.dat").substr(0, sizeof(Station)));

    fixAt(harbour);
    op->choose({"Navigation", "Sensors", "Calibrate"});
    op->click("Start");
    op->hear(*ranges, "001 007       998.0 000         0.0 000         0.0 000         0.0\r\n");
    EXPECT_THAT(op->dialogText(), HasSubstr("\n7\n1003.0\n1000.0\n-3.0\n"));
    op->click("Stop and apply");
    EXPECT_NEAR(getStationByIndex(0)->bias, 2, 0.01);
}

TEST_F(Ports, SettingTheRatesTakesAPortThatCannotOpenOutOfUse) {
    const auto gyro = plugIn(1, kind::KvhGyro);
    editRecord<COM>("nav.cmm", 2, [](COM& com) { // nothing is plugged into COM3
        com.enabled = 1;
        com.kind = kind::Ashtech;
    });
    start();
    set_baud();
    EXPECT_EQ(farData.com[2].enabled, 0);
    EXPECT_EQ(farData.com[2].kind, 99);
    EXPECT_EQ(farData.com[1].enabled, 1);
    EXPECT_EQ(farData.com[1].kind, kind::KvhGyro);
    op->hear(*gyro, "$HEHDT,045.0,T*1234567\r\n");
    EXPECT_DOUBLE_EQ(degrees(get_nav(1)->hdg), 45);
}

TEST_F(Ports, ABlockReadGivesTheWholeLinesAndKeepsTheRest) {
    const Cable cable("port3");
    start();
    ASSERT_TRUE(set_port_params(farData.com[3])); // open, but not polled: it is not enabled
    op->hear(cable, "$A,1\r\n$B,22\r\n$C,");
    EXPECT_THAT(read_string(farData.com[3]), ElementsAre("$A,1\r\n", "$B,22\r\n"));
    EXPECT_THAT(read_string(farData.com[3]), ElementsAre());
    op->hear(cable, "333\r\n");
    EXPECT_THAT(read_string(farData.com[3]), ElementsAre("$C,333\r\n"));
}

TEST_F(Ports, TheActiveSensorIsThePortThatItsEntryNames) {
    const auto loran = plugIn(2, kind::Trimble4000);
    const auto gyro = plugIn(3, kind::KvhGyro); // gives no position, so it is not offered
    editRecord<COM>("nav.cmm", 0, [](COM& com) { com.portName.assign("GPS"); });
    start();
    fixAt(harbour);
    op->choose({"Navigation", "Sensors", "Active Sensor"});
    EXPECT_THAT(op->dialogText(), HasSubstr("\nGPS   Trimble NavTrakII\nCOM3  Trimble 4000 AX\n"));
    EXPECT_THAT(op->dialogText(), Not(HasSubstr("KVH")));
    op->clickEntry("COM3  Trimble 4000 AX");
    op->click("Okay");
    EXPECT_EQ(farData.currentNav, &farData.navSlots[2]);
    EXPECT_EQ(farData.navSensor, &farData.com[2]);

    // A name without a port number matches no record, and the program cannot go on without one.
    op->choose({"Navigation", "Sensors", "Active Sensor"});
    op->clickEntry("GPS   Trimble NavTrakII");
    op->click("Okay");
    EXPECT_THAT(op->dialogText(), HasSubstr("Unable to match nav sensor"));
    op->click("Okay");
    EXPECT_FALSE(op->running());
    EXPECT_THAT(readWhole("events.txt"), HasSubstr("Unable to match nav sensor"));
    const NAV kept = readRecords<NAV>("nav.nav").at(0);
    EXPECT_EQ(kept.id, kind::NavTrak);
    EXPECT_NEAR(degrees(kept.lat), 43.5, 1e-7);
}

TEST(Outputs, TheWaitingBytesOfTheFirstFourEnabledPortsAreShownUnlessTheScreenIsFrozen) {
    for (const auto& [port, waiting] :
         {std::pair{1, 11}, {2, 22}, {3, 33}, {5, 55}, {7, 77}, {8, 88}}) {
        farData.com[port].enabled = port != 3;
        farData.com[port].rxCount = waiting;
    }
    FormRecord display;
    display.items.resize(6);
    {
        const FrozenScreen frozen;
        show_rx_counts(display, 1);
    }
    for (const FormItem& item : display.items) EXPECT_EQ(item.text, "");
    show_rx_counts(display, 1);
    std::vector<std::string> shown;
    for (const FormItem& item : display.items) shown.push_back(item.text);
    EXPECT_THAT(shown, ElementsAre("", "11", "22", "55", "77", ""));
}

TEST(Outputs, ATrackerRecordIsListedFigureByFigure) {
    NAV nav{.id = kind::Trackpoint};
    nav.fish = {.transponder_id = 1,
                .horiz_angle = 45.26,
                .slant_range = 1000.04,
                .x = 12.34,
                .y = -5.06,
                .z = 100,
                .telemetry = 7.77,
                .error_codes = 12};
    EXPECT_EQ(dump_trkpt(nav), "transponder_id 1\n"
                               "x 12.3  y -5.1  z 100.0\n"
                               "horiz_angle 45.3\n"
                               "slant_range 1000.0\n"
                               "telemetry 7.8\n"
                               "error_codes 12\n");
}

TEST(Receiver, EachRefusalHasItsOwnText) {
    const TsipError refusals[] = {TsipError::BadFix, TsipError::RepeatedFix, TsipError::Unhealthy,
                                  TsipError::BadSatellites, TsipError::NegativeTime};
    std::set<std::string> texts{tsipErrorText(TsipError::None)};
    for (const TsipError refusal : refusals) texts.insert(tsipErrorText(refusal));
    EXPECT_EQ(texts.size(), std::size(refusals) + 1);
    EXPECT_FALSE(texts.contains("Unknown"));
    EXPECT_STREQ(tsipErrorText(static_cast<TsipError>(-204)), "Unknown");
}

} // namespace
} // namespace vantry::test
