/*
 * Feeds damaged messages to the sensor decoders and damaged files to the readers inside one
 * running program. Each turn of the loop takes a sound sample, lets damaged() spoil it, has it
 * read, and then puts the port settings or the file back for the next input. Messages travel
 * through wire, a string that takes the place of the serial ports, and files are rewritten in the
 * Workspace. One random generator makes the choices, so the same seed and count give the same
 * inputs.
 */
#include "chart/drawing/coastline.h"
#include "chart/drawing/symbols.h"
#include "chart/panels/side_panel.h"
#include "chart/plan/lines.h"
#include "chart/plan/sites.h"
#include "chart/video_window.h"
#include "chart/view/chart_window.h"
#include "chart/view/view.h"
#include "core/geodesy/datum.h"
#include "core/navigation/nav_file.h"
#include "core/records/port_file.h"
#include "core/text/calendar.h"
#include "dialogs/text_pages.h"
#include "nav_program/hooks.h"
#include "platform/graphics/stroke_font.h"
#include "platform/gui/resource_reader.h"
#include "platform/host/clock.h"
#include "platform/host/settings.h"
#include "platform/printer/printer_kit.h"
#include "platform/video/video_stream.h"
#include "recording/logs/nav_logs.h"
#include "recording/replay/replay.h"
#include "sensors/decoders/tsip.h"
#include "sensors/ports/polling.h"
#include "sensors/ports/serial.h"
#include "sensors/positioning/offsets.h"
#include "sensors/positioning/stations.h"
#include "support/testing.h"

#include <fstream>
#include <random>

// Damaged input for every decoder and every file reader. The sanitizers and the test's time limit
// are the judges. VANTRY_MUTATIONS and VANTRY_SEED set how many inputs, and which.
namespace vantry::test {
namespace {

using namespace std::string_literals;

// The last message holds zero bytes, so it needs the s suffix: made from a plain char pointer, the
// string would end at the first of them.
const std::pair<int, std::string> messages[] = {
    {kind::Magnavox, "LAT N 43 30.02 LON W 069 12.37 SPEED 9.7 HDG 061.3\r\n"},
    {kind::Ashtech,
     "$PASHR,PBN,140530.00,1654321.1,-4321987.2,4365432.3, N43:30.0257,W069:12.3716,SHIP\r\n"},
    {kind::DelNorte, "001 011       809.1 012      1050.3 013      1755.6 014      1137.5\r\n"},
    {kind::Northstar,
     "14053013254678     25871234     44213456     60012345     433003N  0691237W  9960000012500"
     "            0097061T" +
         std::string(45, ' ') + "\r\n"},
    {kind::Trimble4000,
     "[00 DAY 123 03-MAY-26 14:00:00 43:30.0257N 069:12.3716W +0012 01.8 000012 +000.00 009.72 "
     "061.3 +1.0E-09 0 4 3,11,17,24      ]\r\n"},
    {kind::Trackpoint, "1 14:05:30 183.2   112.8    -6.1  -109.8    25.0    25.0       00\r\n"},
    {kind::KvhGyro, "$HEHDT,061.3,T*2B\r\n"},
    {kind::GantleGyro, "06130\r\n"},
    {kind::NavTrak, "$GPGGA,141000.00,4330.02570,N,06912.37160,W,1,08,1.2,12.0,M,-28.1,M,,*5B\r\n"},
    {kind::DepthDigitizer, "00495\r\n"},
    {kind::Tsip,
     "\x10\x84\x3F\xE8\x4B\x80\0\0\0\0\xBF\xF3\x53\x80\0\0\0\0\x40\x28\0\0\0\0\0\0\0\0\0\0\0\0\0\0"
     "\x47\0\0\0\x10\x03"
     "\x10\x44\x04\x03\x0B\x11\x18\x40\0\0\0\x40\0\0\0\x40\0\0\0\x40\0\0\0\x10\x03\x10\x46\0\0\x10"
     "\x03"
     "\x10\x41\x47\0\0\0\x09\x70\0\0\0\0\x10\x03\x10\x4B\x01\x10\x03\x10\x45ghijklmnop\x10\x03"
     "\x10\x4Cghijklmnopqrstuvw\x10\x03"s}};

/// What every port hears.
std::string wire;

void hearFromWire() {
    // Takes from the front whatever the port, and needs a byte to be there; the third callback
    // reports the number left. Bytes sent by the program are dropped and reported as sent.
    const auto take = [](int) {
        const auto byte = static_cast<uint8_t>(wire.front());
        wire.erase(0, 1);
        return std::optional(byte);
    };
    set_comm_callbacks({take, [](int, uint8_t) { return true; }, [](int) { return countOf(wire); },
                        [](int) { return 4096; }});
}

template <class List>
void reload(List& list, void (*load)()) {
    // Emptied first, so that records from the previous load do not pile up or outlive it.
    list.records.clear();
    load();
}

void showForm(const char* file) {
    if (const auto form = readFormFile(file)) {
        const OpenForm shown(*form, centered);
        presentScreen();
    }
}

void replayLog() {
    finishPlot();
    // The sensor and centre are those of the records that the test writes to "old.bin", so a sound
    // record falls in the middle of the plot.
    PlotSettings settings{.sensor = kind::NavTrak,
                          .stop = 1e300,
                          .centerLat = 0.76,
                          .centerLon = -1.2,
                          .scale = 9000};
    settings.file.assign("old.bin");
    startPlot(settings);
    for (int pass = 0; pass < 2; ++pass) {
        host::stepClock(1000);
        idleProc({});
    }
    finishPlot();
}

void pageThroughText() {
    const auto file = host::File::open("logdata.hlp", host::File::Mode::Read);
    TextPages pages(*file, 10);
    pages.toEnd();
    pages.pageUp();
    pages.lineDown();
}

void watchCamera() {
    VideoStream stream(*host::VideoInput::open(1));
    stream.advance();
    stream.picture({7, 5});
}

void loadNavOrGiveUp() {
    // The record goes back whole whether the load returns false or throws, so that a half-read one
    // does not stay for later inputs.
    const FarData before = farData;
    try {
        if (loadNavFile("nav.nav")) return;
    } catch (...) { // the program would end here
    }
    farData = before;
}

const std::pair<const char*, void (*)()> readers[] = {
    {"nav.cfg",
     [] {
         // A file cut shorter than a Configuration is not read at all, and the settings in memory
         // stay.
         if (fs::file_size("nav.cfg") >= sizeof(Configuration) && readConfig()) openSidePanel();
     }},
    {"nav.cmm", [] { load_com_config("nav.cmm"); }},
    {"nav.nav", loadNavOrGiveUp},
    {"nav.off", [] { readOffsets("nav.off"); }},
    {"nav.grf", [] { loadChartView("nav.grf"); }},
    {"datums.dat", [] { loadDatum(0); }},
    {"stations.dat", [] { loadStations(); }},
    {"lines.dat", [] { reload(surveyLines(), loadLines); }},
    {"sites.dat", [] { reload(samplingSites(), loadSites); }},
    {"coast.cst", [] { loadCoastline(); }},
    {"ship.shp", [] { changeShipShape("ship.shp"); }},
    {"old.bin", replayLog},
    {"rs232_x.frf", [] { showForm("rs232_x.frf"); }},
    {"linedisp.frf", [] { openSidePanel(); }},
    {"nav.mrf", [] { readMenuFile("nav.mrf"); }},
    {"ROMANSIM.FNT",
     [] {
         std::error_code why;
         drawString(selectChartPort(), *loadFontFile("ROMANSIM.FNT", why), {50, 50}, {7, 12},
                    "Line #1 @Az~");
     }},
    {"logdata.hlp", pageThroughText},
    {"BD.PDT", [] { printerNames(); }},
    {"camera", watchCamera},
    {"still",
     [] {
         if (const auto still = pictureOfStill(readWhole("still"))) still->scaledTo({9, 9});
     }},
};

class Mutation : public testing::Test {
protected:
    static size_t setting(const char* name, size_t usual) {
        const char* value = std::getenv(name);
        return value ? std::stoul(value) : usual;
    }

    std::string damaged(std::string bytes) {
        const std::string nasty[] = {"nan",
                                     "1e308",
                                     "-",
                                     "99999999999",
                                     ".",
                                     ",",
                                     " ",
                                     "\n",
                                     "\x10",
                                     "%s%n",
                                     "\xFF\xFF",
                                     "\xFF\x7F",
                                     "\0\x80"s,
                                     std::string(8, '\0'),
                                     std::string(8, '\xFF'),
                                     std::string(60, 'x'),
                                     std::string(bytesOf(1e308)),
                                     std::string(bytesOf(-1e-308)),
                                     std::string(bytesOf(HUGE_VAL))};
        // One to six changes, each made to the outcome of the last. An input that is or becomes
        // empty has no place to change and ends the loop.
        for (size_t changes = 1 + random() % 6; changes > 0 && !bytes.empty(); --changes) {
            const size_t place = random() % bytes.size();
            const std::string& piece = nasty[random() % std::size(nasty)];
            switch (random() % 12) {
            // Half of these drop one byte and half cut off everything from place on, as erase
            // stops at the end.
            case 0: bytes.erase(place, random() % 2 == 0 ? 1 : bytes.size()); break;
            case 1: bytes.insert(place, piece); break;
            case 2:
            case 3: bytes[place] = static_cast<char>('0' + random() % 10); break;
            case 4:
            case 5:
            case 6: bytes[place] = static_cast<char>(random()); break;
            // Five cases in twelve write a piece over the bytes at an even offset, 7 becoming 6,
            // where it can fill an aligned two-byte field exactly. Near the end the string grows:
            // 8 bytes put at offset 8 of 10 replace two and make 16.
            default: bytes.replace(place & ~size_t{1}, piece.size(), piece);
            }
        }
        return bytes;
    }

    /// The whole of a second's work, in each kind of display in turn.
    void runASecond() {
        host::stepClock(1000);
        needRedraw = true;
        idleProc({200, 200});
    }

    void damageAMessage() {
        const auto& [sensor, message] = messages[random() % std::size(messages)];
        COM& com = farData.com[random() % 2 == 0 ? 0 : 3];
        const COM before = com;
        com.kind = static_cast<int16_t>(sensor);
        if (sensor == kind::Tsip) tsipInit(com.port);
        // Only the chosen port listens, because every port would hear the same wire. The copy
        // holds the other ports' enabled flags until the message is over.
        const FarData others = farData;
        for (COM& other : farData.com) other.enabled = &other == &com;
        wire = damaged(message);
        // Polls until a poll takes nothing. With 20 bytes, left goes from 0 to 20; if the poll
        // leaves 12, 20 differs from 12 and it polls again; if 12 still remain, it stops. An empty
        // wire is not polled.
        for (size_t left = 0; std::exchange(left, wire.size()) != wire.size();)
            poll_sensors([](const COM&) {});
        wire.clear();
        // Only the ports go back: what the decoder wrote elsewhere in farData stays and meets the
        // next input.
        farData.com = others.com;
        com = before;
    }

    void damageAFile() {
        const auto& [file, read] = readers[random() % std::size(readers)];
        const std::string sound = readWhole(file);
        // The stream is a temporary, so the file is closed and complete before read opens it.
        const auto put = [file = file](const std::string& bytes) {
            std::ofstream(file, std::ios::binary) << bytes;
        };
        getConfig().displayIndex = static_cast<int16_t>(random() % 4);
        getConfig().shipScaling = random() % 2;
        farData.currentNav->tim = timeNow();
        put(damaged(sound));
        read();
        runASecond();
        // The sound file is read as well as restored, so that what the damaged one left in memory
        // is loaded over.
        put(sound);
        read();
    }

    std::mt19937 random{setting("VANTRY_SEED", 1)};
    Workspace workspace{Workspace::Demonstration};
};

TEST_F(Mutation, DamagedInputNeitherCrashesNorHangs) {
    writeWhole("host.toml", "[video]\ninput1 = 'camera'\n");
    // A frame of 4 by 2 pixels in 4:2:0 has 8 bytes of luma and twice 2 of chroma: the 12 letters
    // after each FRAME.
    writeWhole("camera", "YUV4MPEG2 W4 H2 F25:1 C420jpeg\nFRAME\nabcdefghijklFRAME\nabcdefghijkl");
    writeWhole("still", stillFileOf({{2, 2}, std::vector<Yuv>(4)}));
    writeRecords("old.bin",
                 std::vector(3, NAV{.id = kind::NavTrak, .tim = 5, .lat = 0.76, .lon = -1.2}));
    ASSERT_TRUE(std::freopen("/dev/null", "w", stdout));
    const Operator op({"/640x480"});
    closeLogs();
    hearFromWire();

    const size_t inputs = setting("VANTRY_MUTATIONS", 60000);
    for (size_t input = 0; input < inputs; ++input) {
        // Of the usual 60000 inputs 2400 are files, each with a second's work of its own, and
        // 57600 are messages, which share one such second per hundred inputs.
        if (input % 25 == 0)
            damageAFile();
        else
            damageAMessage();
        if (input % 100 == 99) runASecond();
    }
}

} // namespace
} // namespace vantry::test
