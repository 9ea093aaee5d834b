/*
 * Replays recorded fixes from old.bin through the Track Plot form and checks what appears on the
 * chart, on a simulated pen plotter and on printed pages. The fixture stores the plot's settings
 * in the configuration, so a test writes its records and settings first, then starts the program
 * and chooses where to plot. Plotter output comes back over a cable on which the test itself plays
 * the plotter. Printed output goes through outside tools that turn it into pixels again, which are
 * then held against the program's own screen.
 */
#include "chart/view/chart_window.h"
#include "chart/view/view.h"
#include "recording/replay/plotter.h"
#include "support/testing.h"

#include <GeographicLib/TransverseMercator.hpp>
#include <fstream>
#include <sstream>

namespace vantry::test {
namespace {

/// A picture as netpbm's plain format gives it.
struct Image {
    // Reads a magic word, width, height and brightest value, then one red, green and blue triple
    // for each pixel. Packing them as 0xRRGGBB suits a brightest value of 255; the value is read
    // just to step past it. With no output at all the size stays 0 and there are no pixels.
    explicit Image(const std::string& command) {
        std::istringstream text(outputOf(command + " | ppmtoppm -plain"));
        std::string magic;
        int brightest = 0;
        text >> magic >> width >> height >> brightest;
        for (uint32_t r = 0, g = 0, b = 0; text >> r >> g >> b;)
            pixels.push_back(r << 16 | g << 8 | b);
    }

    // The bounds check covers the whole picture, not the row: an x equal to the width gives the
    // first pixel of the next row, and only an index past the end throws.
    uint32_t at(Point p) const { return pixels.at(p.y * width + p.x); }

    /// Whether there is ink near a place, given in fractions of the width and the height.
    bool inkNear(double across, double down) const {
        const Point middle{static_cast<int>(across * width), static_cast<int>(down * height)};
        // A negative inset grows the rectangle, so a place may be off by about five pixels.
        // Cutting it to the picture keeps at() within bounds for fractions close to 0 or 1.
        const Rect area = intersection(makeRect(middle, {}).inset(-5), {0, 0, width, height});
        for (int y = area.y1; y < area.y2; ++y)
            for (int x = area.x1; x < area.x2; ++x)
                if (at({x, y}) != 0xFFFFFF) return true;
        return false;
    }

    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

class Plots : public AtSea {
protected:
    Plots() {
        editConfig([&](Configuration& config) {
            config.plotter.centerLat = middle.lat;
            config.plotter.centerLon = middle.lon;
            config.plotter.scale = 1000;
            config.plotter.file.assign("old.bin");
        });
    }

    // East is laid off first, then north from there. Each call takes the next second, so records
    // made in order are in order of time too.
    NAV record(double east, double north, int sensor = kind::NavTrak) {
        NAV nav{.id = static_cast<uint8_t>(sensor), .tim = time++};
        nav.setPosition(displaced(displaced(middle, 90, east), 0, north));
        return nav;
    }

    void plot(const char* destination) {
        op->choose({"Tools", "Track Plot"});
        op->click(destination);
        op->click("Okay");
    }

    // Counts pure black pixels. A level track one pixel thick has one in each column, so its count
    // is its length in pixels.
    int inkOnChart() { return static_cast<int>(std::ranges::count(op->pixels(graphWnRect()), 0U)); }

    /// Plays the plotter until it is told to put the pen away.
    std::string plotOn(const Cable& plotter) {
        plot("Plotter");
        std::string stream = plotter.receive();
        op->advance(2); // it takes its time to answer
        // The corners of the paper, in answer to the OP; near the start of the stream. What came
        // before the answer is kept, as callers compare the stream from its first byte.
        op->hear(plotter, "0,0,10000,7000\r");
        op->waitUntil([&] {
            op->advance(1);
            return (stream += plotter.receive()).ends_with("SP0;");
        });
        return stream;
    }

    const Position middle = at(43.5, -69);
    double time = startTime - 100000;
};

TEST_F(Plots, AReplayStaysOnTheChartUntilEscAndThenGivesTheViewBack) {
    // Two records count as plotted, the first and the fourth. The second is another sensor's, the
    // third and fifth have no position, and the last comes after a record dated later than
    // startTime.
    writeRecords<NAV>("old.bin", {record(-250, 0),
                                  record(0, 400, kind::DelNorte),
                                  {.id = kind::NavTrak, .tim = time},
                                  record(250, 0),
                                  {.id = kind::NavTrak, .tim = startTime + 1.0},
                                  record(0, -400)});
    start();
    plot("Chart");
    fixAt(displaced(middle, 0, 20000)); // a ship far away must not pull the view to itself
    op->advance(3);
    EXPECT_THAT(op->messages(), HasSubstr("2 Recs Plotted"));
    // The track is 500 m long on a chart 1000 m wide, so it covers half the width.
    EXPECT_NEAR(inkOnChart(), getChartRect().width() / 2, 3);

    op->press(key::pageUp);
    op->advance(1);
    // One step takes the scale from 1000 to 1100, and 500 / 1100 is 1 / 2.2.
    EXPECT_NEAR(inkOnChart(), getChartRect().width() / 2.2, 3);
    op->press(key::escape);
    EXPECT_EQ(getView().scale, 2500);
    EXPECT_FALSE(plotting);

    plot("Chart");
    // Leaving while a replay is shown must save the ordinary view's scale, not the 1000 of the
    // plot.
    op->exit();
    EXPECT_EQ(readRecords<GraphView>("nav.grf").front().scale, 2500);
}

TEST_F(Plots, AShownReplayIsDumpedAndThePlotCommandPutsItAway) {
    writeRecords<NAV>("old.bin", {record(-250, 0), record(250, 0)});
    start();
    plot("Chart");
    op->advance(3);
    const int ink = inkOnChart();
    EXPECT_NEAR(ink, getChartRect().width() / 2, 3);

    op->press(key::character('p'), key::Ctrl);
    for (const char* button : {"Okay", "File...", "Accept"}) op->click(button);
    const Image page("gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=ppmraw -r100 -o - NAVLOG.PRT");
    // Each pixel prints as one dot at 100 dots an inch, so the counts agree exactly; any other
    // black on the page would break this.
    EXPECT_EQ(std::ranges::count(page.pixels, 0U), ink);

    op->choose({"Tools", "Track Plot"});
    EXPECT_FALSE(plotting);
    EXPECT_FALSE(op->dialog());
    EXPECT_EQ(getView().scale, 2500);
}

TEST_F(Plots, AScaleBelowOneKeepsTheFormOpen) {
    start();
    op->choose({"Tools", "Track Plot"});
    op->fill("Scale", "0");
    op->click("Okay");
    // The title shows that Okay neither closed the form nor put another box in front of it.
    EXPECT_EQ(op->dialog()->title, "Track Plot");
}

TEST_F(Plots, ThePlotterDrawsFrameAndTrackWhereTheyBelong) {
    const auto plotter = plugIn(1, kind::Plotter);
    // The paper's 10000 by 7000 units stand for 1000 m each way, so a metre is 10 units across and
    // 7 up, from a centre at 5000,3500. UTM shrinks distances by 0.9996 at its central meridian:
    // 250.15 m becomes 250.05 m or 2500.5 units, cut to 2500, which gives x 2500. Likewise 50.1 m
    // north becomes 350.6 units, cut to 350, which gives y 3850.
    writeRecords<NAV>("old.bin", {record(-250.15, -250.15), record(100.1, 50.1)});
    start();
    const std::string stream = plotOn(*plotter);
    // The byte \3 ends a label; without it the plotter would write the commands that follow as
    // text.
    EXPECT_EQ(stream, "IN;OP;SP1;SI.2,.3;PU;PA0,0;PD;PU;PD;PA0,7000;PU;PD;PA10000,7000;PU;PD;"
                      "PA10000,0;PU;PD;PA0,0;PU;"
                      "PU;PA-35,7000;PD;PU;LBold.bin\3CP;LBStart: \3LB123 14:05:30.000 \3CP;"
                      "LB Stop: \3LB123 14:05:30.000 \3CP;LBScale: \3LB1000\3CP;"
                      "PU;PA2500,1750;PD;PU;PD;PA6000,3850;PU;SP0;");

    writeWhole("plot.hpgl", stream);
    const Image paper("hp2xx -q -m pbm -d 75 -f plot.pbm plot.hpgl && pnmcrop -white plot.pbm");
    // Fractions count down from the top but plotter units count up, so the track's end at
    // 6000,3850 lies 0.6 across and 0.45 down. The first two places are on the bottom and right
    // edges of the frame, the third is the track's start.
    for (const auto& [across, down] :
         {std::pair{0.5, 0.997}, {0.997, 0.5}, {0.253, 0.753}, {0.6, 0.46}})
        EXPECT_TRUE(paper.inkNear(across, down)) << across << ' ' << down;
    // The start of the track mirrored left to right, where a flipped picture would have ink.
    EXPECT_FALSE(paper.inkNear(0.75, 0.75));
}

/// A plot's centre, and the letter of its working zone, which is 19 (69 degrees west at its
/// middle).
struct PlotPlace {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    Position center;
    // Band N begins at the equator and band M ends there, so one centre is tried with the letter
    // of either side.
    char letter;
};

class PlotsAnywhere : public Plots, public testing::WithParamInterface<PlotPlace> {};

TEST_P(PlotsAnywhere, TheTrackRunsOnAcrossTheEquatorAndAZoneEdge) {
    const Position center = GetParam().center;
    const char letter = GetParam().letter;
    editConfig([&](Configuration& config) {
        config.plotter.centerLat = center.lat;
        config.plotter.centerLon = center.lon;
        config.utmZoneNumber = 19;
        config.utmZoneLetter = letter;
    });
    // Each way across the equator or the edge, a little over whole plotter units from the centre.
    const auto& grid = GeographicLib::TransverseMercator::UTM();
    double x = 0;
    double y = 0;
    // The offsets are added on the grid of zone 19 and not along bearings, because at the zone's
    // edge true east lies about two degrees off the grid's east. This projection adds no false
    // northing, so y runs on through 0 at the equator.
    grid.Forward(-69, degrees(center.lat), degrees(center.lon), x, y);
    std::vector<NAV> records;
    for (const double sign : {1, -1}) {
        double lat = 0;
        double lon = 0;
        grid.Reverse(-69, x + sign * 100.05, y + sign * 50.05, lat, lon);
        NAV nav{.id = kind::NavTrak, .tim = time++};
        nav.setPosition(at(lat, lon));
        records.push_back(nav);
    }
    writeRecords("old.bin", records);
    const auto plotter = plugIn(1, kind::Plotter);
    start();
    // The 1000.5 and 350.35 units are cut to 1000 and 350 on both sides of the centre. A change of
    // zone or a jump in northing halfway would throw one end far away.
    EXPECT_THAT(plotOn(*plotter), testing::EndsWith("PU;PA6000,3850;PD;PU;PD;PA4000,3150;PU;SP0;"));
}

INSTANTIATE_TEST_SUITE_P(, PlotsAnywhere,
                         testing::Values(PlotPlace{"NorthernZone", at(0, -69), 'N'},
                                         PlotPlace{"SouthernZone", at(0, -69), 'M'},
                                         PlotPlace{"ZoneEdge", at(43.5, -72), 'T'}),
                         [](const auto& place) { return std::string(place.param.name); });

TEST_F(Plots, ALongTrackLosesNoMove) {
    const auto plotter = plugIn(1, kind::Plotter);
    std::vector<NAV> records;
    // Dividing whole numbers gives ten records the same northing while each goes a metre further
    // east, so no record repeats the place before it. Offsets stay below 400 m, within the 500 m
    // that the scale reaches.
    for (int i = 0; i < 3000; ++i) records.push_back(record(i % 400, i / 10));
    writeRecords("old.bin", records);
    start();
    const std::string stream = plotOn(*plotter);
    // Each move is a PA command and no label here has a capital A, so counting that letter counts
    // the moves.
    EXPECT_EQ(std::ranges::count(stream, 'A'), 3000 + 6); // the frame and the label take six moves
}

TEST_F(Plots, APlotterThatNeverAnswersIsGivenThreeSeconds) {
    const auto plotter = plugIn(1, kind::Plotter);
    writeWhole("old.bin", "");
    start();
    plot("Plotter");
    op->advance(3);
    EXPECT_THAT(op->dialogText(), HasSubstr("initHPplot(): -63 Can't Get P1 P2 at COM2"));
}

TEST_F(Plots, TheOutputFactorsAreKeptWhereThePlotSettingsHoldThem) {
    const auto plotter = plugIn(1, kind::Plotter);
    start();
    // Both answers have to be waiting before the call, which runs in the test's own thread and
    // leaves nobody to send them meanwhile.
    plotter->send("0,0,10000,7000\r40 40\r");
    auto found = Plotter::setupPlotter(getConfig().plotter);
    ASSERT_TRUE(found);
    ASSERT_TRUE(found->outputFactors());
    // The reply was there before the command, which goes out on one of the next passes.
    std::string sent;
    op->waitUntil([&] { return contains(sent += plotter->receive(), "OF;"); });
    const std::string bytes(bytesOf(found->settings()));
    // The offsets pin where the settings hold the factors. The explicit length of 2 keeps the zero
    // byte, at which a plain C string would end.
    EXPECT_EQ(bytes.substr(206, 2), std::string("\x28\0", 2)); // 40, little-endian
    EXPECT_EQ(bytes.substr(214, 2), std::string("\x28\0", 2));
}

TEST_F(Plots, APointBeyondThePaperGoesToItsEdgeAndLiesOutsideThePlot) {
    const auto plotter = plugIn(1, kind::Plotter);
    start();
    plotter->send("0,0,10000,7000\r");
    const auto found = Plotter::setupPlotter(getConfig().plotter);
    ASSERT_TRUE(found);

    // 10 units a metre across and 7 up; the plot's scale reaches 500 m each way from its centre.
    struct Case {
        double east, north;
        PlotterPoint point;
        // The point alone does not tell this: 500.05 m north is beyond the scale, yet its 3500.35
        // units are cut to 3500 and give the edge, y 7000.
        bool inside;
    };
    const auto& grid = GeographicLib::TransverseMercator::UTM();
    double x = 0;
    double y = 0;
    grid.Forward(-69, degrees(middle.lat), degrees(middle.lon), x, y);
    // Offsets are cut toward zero before the centre is added, so 499.95 m south is 3499 units and
    // gives y 1. Coordinates stop at 32767 either way: 5000 m east would be 55000, while 5000 m
    // south gives -31500, which fits and stays.
    for (const Case& c : {Case{100.05, 50.05, {6000, 3850}, true},
                          {499.95, -499.95, {9999, 1}, true},
                          {0, 500.05, {5000, 7000}, false},
                          {5000, 0, {32767, 3500}, false},
                          {-5000, -5000, {-32767, -31500}, false}}) {
        double lat = 0;
        double lon = 0;
        grid.Reverse(-69, x + c.east, y + c.north, lat, lon);
        const auto place = found->plotterXY(at(lat, lon));
        ASSERT_TRUE(place) << c.east;
        EXPECT_EQ(place->point.x, c.point.x) << c.east << ' ' << c.north;
        EXPECT_EQ(place->point.y, c.point.y) << c.east << ' ' << c.north;
        EXPECT_EQ(place->inside, c.inside) << c.east << ' ' << c.north;
    }
}

class ScreenDump : public AtSea {
protected:
    /// Answers what the chart showed.
    std::vector<uint32_t> dumpWith(const char* model) {
        writeRecords<LineRec>("lines.dat",
                              {lineBetween("line", harbour, displaced(harbour, 70, 900), 70)});
        start();
        fixAt(harbour);
        op->choose({"File", "Printer"});
        op->click("HP Color LaserJet (PostScript)");
        op->clickEntry(model);
        op->click("Okay");
        op->fill("every", "9999");
        op->click("Okay");
        // The 9999 is held at 546 times 60, or 32760, the largest multiple of 60 that a signed
        // 16-bit number can hold.
        EXPECT_EQ(getConfig().printerInterval, 546 * 60);

        op->press(key::character('p'), key::Ctrl);
        for (const char* button : {"Okay", "File...", "Accept"}) op->click(button);
        // Leaves out the outermost pixel on each side. The rows must come out as wide as
        // getChartRect(), since wrongOnPage() finds its place in them by that width.
        return op->pixels(graphWnRect().inset(1));
    }

    /// Of the pixels that Ghostscript prints, how many differ from those expected.
    static int wrongOnPage(const std::vector<uint32_t>& expected) {
        const Size size = getChartRect().size();
        // At 100 dots an inch a pixel is a dot, below and right of a margin of half an inch.
        const Image page(
            format("gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=ppmraw -r100 -g%dx%d -o - NAVLOG.PRT",
                   size.width + 100, size.height + 100));
        int wrong = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                wrong += page.at({x + 50, y + 50}) != expected[y * size.width + x];
        return wrong;
    }
};

TEST_F(ScreenDump, ToAPrinterFileThatIsAnotherUsersLinkSaysSoAndWritesNothing) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a link for another user";
    writeWhole("private", "the operator's");
    makeLinks({{"printer.txt", fs::absolute("private")}});
    // lchown changes the link itself, where chown would follow it and give away the file behind
    // it.
    ASSERT_EQ(lchown("printer.txt", 65534, 65534), 0);
    chmod(".", 01777);
    start();
    op->press(key::character('p'), key::Ctrl);
    op->click("Okay");
    op->click("Printer");
    EXPECT_THAT(op->dialogText(),
                HasSubstr("Unable to reset printer: it is a link that belongs to another user"));
    op->click("Okay");
    EXPECT_EQ(readWhole("private"), "the operator's");
    EXPECT_THAT(readWhole("events.txt"),
                HasSubstr("Can't open printer as LPT1: it is a link that belongs to another user"));

    // A single position is printed by another way with its own message, and must leave the file
    // alone too.
    op->choose({"File", "Printer"});
    op->click("Print the position");
    op->click("Okay");
    EXPECT_THAT(op->dialogText(),
                HasSubstr("Printer is Offline: it is a link that belongs to another user"));
    op->click("Okay");
    EXPECT_EQ(readWhole("private"), "the operator's");
}

TEST_F(ScreenDump, GhostscriptRendersTheChart) {
    const std::vector<uint32_t> chart = dumpWith("HP Color LaserJet (PostScript)");
    EXPECT_EQ(wrongOnPage(chart), 0);
    // Two blank charts would match as well, so this one must have enough drawn on it.
    EXPECT_GT(std::ranges::count(chart, rgbOf(color::green)), 200);
}

TEST_F(ScreenDump, InBlackAndWhiteAllButWhiteIsBlack) {
    std::vector<uint32_t> chart = dumpWith("Apple LaserWriter (PostScript)");
    for (uint32_t& pixel : chart) pixel = pixel == 0xFFFFFFU ? pixel : 0;
    EXPECT_EQ(wrongOnPage(chart), 0);
}

TEST_F(ScreenDump, ThePclRasterHasNineDotsForEachInkedPixel) {
    const std::vector<uint32_t> chart = dumpWith("HP LaserJet (PCL)");
    std::istringstream job(readWhole("NAVLOG.PRT"));
    const auto take = [&job](size_t count) {
        std::string bytes(count, '\0');
        job.read(bytes.data(), static_cast<std::streamsize>(count));
        return bytes;
    };
    // Reset, a resolution of 300 dots an inch, and the start of the raster.
    ASSERT_EQ(take(14), "\033E\033*t300R\033*r0A");
    size_t dots = 0;
    // A row is ESC*b, a byte count, a letter that ignore() skips, and that many bytes. The take(3)
    // that ends the loop has already swallowed the ESC*r of the closing command, so just its B and
    // the reset are left.
    for (size_t length = 0; take(3) == "\033*b" && (job >> length).ignore();)
        for (const char byte : take(length)) dots += std::popcount(static_cast<uint8_t>(byte));
    EXPECT_EQ(take(3), "B\033E");
    // A pixel is a hundredth of an inch, which is 3 by 3 dots at this resolution.
    EXPECT_EQ(dots, 9 * (chart.size() - std::ranges::count(chart, 0xFFFFFFU)));
}

} // namespace
} // namespace vantry::test
