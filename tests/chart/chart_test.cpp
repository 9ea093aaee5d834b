/*
 * Runs the program as a navigator would and checks the chart's pixels, the view and the texts that
 * come out. A test first writes the record files and settings it needs, because the program is
 * started on them, and then sends fixes, keys and clicks and looks at the result. Colours stand
 * for what is drawn: green for lines, red for sites and black for the ship. Distances are in
 * metres, and the scale is the width of the chart in metres.
 */
#include "chart/chart_screen.h"
#include "chart/view/chart_window.h"
#include "chart/view/view.h"
#include "core/geodesy/utm.h"
#include "core/text/formatting.h"
#include "core/text/parsing.h"
#include "support/testing.h"

namespace vantry::test {
namespace {

// The helpers work in coordinates of the whole screen, which pixels and clicks use too, while the
// view's own functions count from the chart's corner.
class Chart : public AtSea {
protected:
    /// On the central meridian of the working zone, where grid north is north.
    const Position middle = at(43.5, -69);

    // Files and settings have to be written before this call. It settles last, so that pixels read
    // afterwards show the new centre and scale.
    void startAt(Position center, int scale) {
        start();
        setViewCenter(center);
        applyScale(scale);
        op->settle();
    }

    static Point onScreen(Position position) {
        return latLonToScreen(position)->pixel() + graphWnRect().topLeft();
    }

    // The default area leaves out the outermost pixels of the chart window.
    int countOf(Color color, const Rect& area = graphWnRect().inset(1)) {
        return static_cast<int>(std::ranges::count(op->pixels(area), rgbOf(color)));
    }

    // A negative inset makes the single pixel grow by `reach` on each side.
    static Rect around(Point center, int reach) { return makeRect(center, {1, 1}).inset(-reach); }
};

TEST_F(Chart, ALineKeepsItsPlaceAndTheSteeredOneItsHeavyPenAtCloseZoom) {
    // The line runs 20 km either way from the middle while the chart shows 50 m, so a small error
    // in cutting it to the chart would shift it by many pixels.
    const LineRec line =
        lineBetween("far", displaced(middle, 200, 20000), displaced(middle, 20, 20000), 20);
    LineRec stored = line;
    // The stored line differs from the steered one in this field alone, and has to be recognised
    // as the same line all the same.
    stored.next = 0x12345678;
    writeRecords<LineRec>("lines.dat", {stored});
    editConfig([&](Configuration& config) { config.currentLine = line; });
    startAt(middle, 50);

    // 20 m along a bearing of 20 degrees, with 50 m across the chart each way.
    const Rect chart = graphWnRect();
    // 20 m times the sine of 20 degrees is 6.84 m east, and times the cosine 18.79 m north.
    // Dividing by 50 m and multiplying by the chart's size gives pixels.
    const Point along{static_cast<int>(6.84 * chart.width() / 50),
                      static_cast<int>(18.79 * chart.height() / 50)};
    // Screen y grows downward, so the northern point has the negative y. A row of nine pixels
    // across the line must hold three green ones, the width of the heavy pen.
    for (const Point at :
         {chart.center() + Point{along.x, -along.y}, chart.center() + Point{-along.x, along.y}})
        EXPECT_EQ(countOf(color::green, {at.x - 4, at.y, at.x + 5, at.y + 1}), 3);
}

TEST_F(Chart, AMovingShipLeavesOnlyItsWake) {
    writeRecords<LineRec>("lines.dat", {lineBetween("under", displaced(middle, 225, 900),
                                                    displaced(middle, 45, 900), 45)});
    // With centring on, the chart would move along with the ship, and pixels before and after
    // could not be compared.
    editConfig([](Configuration& config) { config.shipCentering = 0; });
    startAt(middle, 2500);
    const std::vector<uint32_t> before = op->pixels(graphWnRect());

    // The ship comes to lie over the line here, so wiping it out later must also bring the line
    // back.
    fixAt(displaced(middle, 90, 20));
    EXPECT_NE(op->pixels(graphWnRect()), before);
    fixAt(displaced(middle, 90, 1200)); // in the margin
    fixAt(displaced(middle, 90, 5000)); // off the chart
    const std::vector<uint32_t> after = op->pixels(graphWnRect());
    int changed = 0;
    for (size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
    // One pixel of wake for each of the two fixes on the chart, at 20 m and 1200 m; the one at
    // 5000 m leaves none.
    EXPECT_EQ(changed, 2);
}

TEST_F(Chart, ALineOrSiteShowsAsSoonAsItsFormEndsWithOkay) {
    // All places lie on a circle of 600 m around the middle, well inside a chart that reaches 1250
    // m each way.
    const auto near = [&](double bearing) { return displaced(middle, bearing, 600); };
    const auto shows = [&](Color color, double bearing) {
        return countOf(color, around(onScreen(near(bearing)), 3)) > 0;
    };
    // A line's form has two fields of each label, one for each end; a `skip` of 1 reaches the
    // second. Nine decimals of a degree are about a tenth of a millimetre, so the text adds no
    // visible shift.
    const auto fillPlace = [&](double bearing, int skip = 0) {
        op->fill("Latitude", format("%.9f", degrees(near(bearing).lat)), skip);
        op->fill("Longitude", format("%.9f", degrees(near(bearing).lon)), skip);
    };
    // Stored but switched off, for the case that ticks its box later.
    SiteRec hidden = siteAt("hidden", near(135));
    hidden.display = 0;
    const LineRec line = lineBetween("line", near(0), near(20), 0);
    const SiteRec site = siteAt("site", near(90));
    writeRecords<LineRec>("lines.dat", {line});
    writeRecords<SiteRec>("sites.dat", {site, hidden});
    editConfig([&](Configuration& config) {
        config.currentLine = line;
        config.currentSite = site;
    });
    startAt(middle, 2500);
    // The starting state is asserted, so that what shows or vanishes later is the work of the
    // edits.
    ASSERT_TRUE(shows(color::green, 0));
    ASSERT_TRUE(shows(color::red, 90));
    ASSERT_FALSE(shows(color::red, 135));

    struct Case {
        const char* what;
        const char* list;    ///< "Lines" or "Sites"
        const char* command; ///< of that list's menu
        const char* entry;   ///< in the picker, for an edit
        std::function<void()> fill;
        Color color;
        double appears;
        // Empty where the change takes nothing off the chart.
        std::optional<double> vanishes;
    };
    // The cases run one after another in the same program and their changes stay, so each appears
    // at a bearing where nothing has been drawn before.
    const Case cases[] = {{"the steered line moved", "Lines", "Edit", "line",
                           [&] {
                               fillPlace(180);
                               fillPlace(200, 1);
                           },
                           color::green, 180, 0},
                          {"the steered site moved", "Sites", "Edit", "site",
                           [&] { fillPlace(270); }, color::red, 270, 90},
                          {"a site given the display",
                           "Sites",
                           "Edit",
                           "hidden",
                           [&] { op->click("Display on the chart"); },
                           color::red,
                           135,
                           {}},
                          {"a new line",
                           "Lines",
                           "New",
                           nullptr,
                           [&] {
                               op->fill("Name", "new");
                               fillPlace(60);
                               fillPlace(70, 1);
                           },
                           color::green,
                           60,
                           {}},
                          {"a new site",
                           "Sites",
                           "New",
                           nullptr,
                           [&] {
                               op->fill("Name", "new");
                               fillPlace(315);
                           },
                           color::red,
                           315,
                           {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        op->choose({"Navigation", c.list, c.command});
        // Only an edit goes through the picker; a new record opens its form at once.
        if (c.entry) {
            op->clickEntry(c.entry);
            op->click("Okay");
        }
        c.fill();
        op->click("Okay");
        if (op->dialog()) op->click("Okay"); // the box that says the steered one was edited
        // Checked with no fix and no passing of time in between, since the form's end alone must
        // redraw the chart.
        EXPECT_TRUE(shows(c.color, c.appears));
        if (c.vanishes) {
            EXPECT_FALSE(shows(c.color, *c.vanishes));
        }
    }
}

TEST_F(Chart, LivesOnUnderADialogWithoutTouchingIt) {
    startAt(middle, 2500);
    op->press(key::function(1));
    const Rect dialog = op->dialog()->layer->rect();
    const std::vector<uint32_t> before = op->pixels(dialog);
    // Without this the test would prove nothing: the ship is about to be drawn at the middle,
    // which the dialog has to cover.
    ASSERT_TRUE(pointInRect(onScreen(middle), dialog));
    // A fix and a zoom key both give the chart cause to redraw while the dialog is open.
    fixAt(middle);
    op->press(key::pageDown);
    EXPECT_EQ(op->pixels(dialog), before);
    op->click("Cancel");
    // The ship has to be there once the dialog is gone, though its fix came while the middle was
    // covered.
    EXPECT_GT(countOf(color::black, around(onScreen(middle), 25)), 50);
}

TEST_F(Chart, IsNotDrawnOnWhileAPullDownIsOpen) {
    startAt(middle, 2500);
    op->choose({"Settings"});
    fixAt(middle);
    // Not one black pixel on the chart means that the ship has not been drawn over or beside the
    // open menu.
    EXPECT_EQ(countOf(color::black), 0);
    op->press(key::escape);
    // The fix is held back and not lost: one second after the menu closes the ship is drawn.
    op->advance(1);
    EXPECT_GT(countOf(color::black), 50);
}

TEST_F(Chart, TheStatusLineGivesThePositionDrawnAtThePointer) {
    const Position site = displaced(middle, 300, 700);
    writeRecords<SiteRec>("sites.dat", {siteAt("site", site)});
    startAt(middle, 2500);
    const std::vector<uint32_t> chart = op->pixels(graphWnRect());
    // The pixels come row by row, so the first red one is in the top row of the site's mark. Its
    // index modulo the width gives the column, and divided by the width the row.
    const auto corner =
        static_cast<int>(std::ranges::find(chart, rgbOf(color::red)) - chart.begin());
    const int width = graphWnRect().width();
    // Five pixels right and down lead from the mark's corner to its centre.
    op->moveTo(graphWnRect().topLeft() + Point{corner % width + 5, corner / width + 5});

    const std::string& status = graphWn->statusLine();
    EXPECT_THAT(status, testing::EndsWith(" (Scale: 2500 )"));
    // The latitude takes 14 characters and the longitude 15, with three blanks between them.
    const Position shown = parsePosition(status.substr(0, 14), status.substr(17, 15), {}).position;
    // One pixel is 2500 / width metres, so the position may be off by a pixel and a half.
    EXPECT_LT(metresBetween(shown, site), 2500.0 / width * 1.5);
}

/// The two coordinates of a status line without its scale, as a navigator reads them: the first
/// ends at a gap of two blanks or more.
std::optional<Position> readCoordinates(const std::string& shown, Position near) {
    // Leading blanks are passed over first, or a coordinate padded on the left would end before it
    // began.
    const size_t firstEnd = shown.find("  ", shown.find_first_not_of(' '));
    if (firstEnd == std::string::npos) return std::nullopt;
    const std::string first = shown.substr(0, firstEnd);
    const std::string second = shown.substr(firstEnd);
    // Plain numbers are radians, as a Position holds them, so they are taken as they stand.
    if (getConfig().coordinateSystem == Geographic && getConfig().angleType == PlainNumber)
        return Position{leadingDouble(first), leadingDouble(second)};
    const ParsedPosition read = parsePosition(first, second, ownUtmZone(near));
    if (read.code != ParsedPosition::Ok) return std::nullopt;
    return read.position;
}

/// Digits after the first coordinate's point, of those that the settings ask for. With none asked
/// for, minutes and seconds still show a point and a 0.
int decimalsShown(const std::string& shown) {
    const size_t point = shown.find('.');
    if (point == std::string::npos) return 0;
    // The blanks after the first coordinate end the search.
    const auto digits =
        static_cast<int>(shown.find_first_not_of("0123456789", point + 1) - point - 1);
    // With no decimals asked for, "30.0" counts as 0 digits, since its 0 says nothing about the
    // value. A coordinate shortened to fit counts only the digits it still has.
    return std::min<int>(digits, getConfig().decimalAccuracy);
}

TEST_F(Chart, TheStatusLineShowsBothCoordinatesAndTheWholeScaleOnEveryScreen) {
    struct Style {
        int16_t system;
        int16_t angleType;
        double metresPerUnit; ///< of the last whole figure of a coordinate
    };
    // Metres in a degree, a minute, a second and a radian along a great circle, and in a metre of
    // the grid.
    const Style styles[] = {{Geographic, DecimalDegrees, 111320},
                            {Geographic, DegreesMinutes, 1852},
                            {Geographic, DegreesMinutesSeconds, 30.9},
                            {Geographic, PlainNumber, 6378137},
                            {Utm, DecimalDegrees, 1}};
    for (const char* screen : {"/640x480", "/800x600", "/1024x768", "/1280x1024", "/1920x1080"}) {
        // The screen size is an argument of the start, so each size needs a run of its own.
        inEarlierRun([&] {
            SCOPED_TRACE(screen);
            start({screen});
            setViewCenter(middle);
            // Off the centre by different amounts in x and y, so that mixed-up axes or a reading
            // taken from the centre would show.
            const Point pointer = graphWnRect().center() + Point{37, -23};
            for (const int scale : {2500, 10428, 20037508}) {
                applyScale(scale);
                // Worked out anew for each scale, because the same pixel then lies over another
                // place.
                const Position under = *screenToLatLon(toChart(pointer));
                const std::string scaleText = format(" (Scale: %d )", scale);
                for (const auto& [system, angleType, metresPerUnit] : styles) {
                    for (int16_t decimals = 0; decimals <= mostDecimals; ++decimals) {
                        getConfig().coordinateSystem = system;
                        getConfig().angleType = angleType;
                        getConfig().decimalAccuracy = decimals;
                        showStatusLine(pointer, true);
                        const std::string status = graphWn->statusLine();
                        SCOPED_TRACE(status);

                        EXPECT_TRUE(graphWn->statusFits(status));
                        ASSERT_THAT(status, testing::EndsWith(scaleText));
                        const std::string shown =
                            status.substr(0, status.size() - scaleText.size());
                        // Each point must have a digit after it: a coordinate cut down to "43."
                        // fails.
                        EXPECT_THAT(shown, Not(testing::ContainsRegex("\\.([^0-9]|$)")));
                        // With both coordinates a whole unit off, the distance is at most 1.42
                        // units, hence the factor 1.5. For minutes with two decimals the limit is
                        // 1.5 * 1852 * 0.01 + 0.01 = 27.79 m.
                        const auto read = readCoordinates(shown, under);
                        ASSERT_TRUE(read);
                        // Each coordinate may be a whole unit of its last figure off.
                        EXPECT_LT(metresBetween(*read, under),
                                  1.5 * metresPerUnit * std::pow(10.0, -decimalsShown(shown)) +
                                      0.01);
                        // Only the narrowest screen may shorten the coordinates; the others must
                        // show them in full.
                        if (std::string_view(screen) != "/640x480") {
                            const PositionText full = formatPosition(under);
                            EXPECT_THAT(status, StartsWith(full.lat + "   " + full.lon));
                        }
                    }
                }
            }
        });
    }
}

TEST_F(Chart, HasNoSeamAtTheEquatorAt180DegreesOrOffNorway) {
    start();
    // Each centre lies about 110 m or less from an edge: the equator, the meridian of 180 degrees,
    // or the 3 degree side of zone 31V. The equator is tried with the band letter of either side.
    const std::pair<UtmZone, Position> cases[] = {{{31, 'N'}, at(0.001, 3)},
                                                  {{31, 'M'}, at(0.001, 3)},
                                                  {{60, 'K'}, at(-17, 179.999)},
                                                  {{31, 'V'}, at(60, 2.999)}};
    for (const auto& [zone, center] : cases) {
        setUtmZone(zone);
        setViewCenter(center);
        // 500 m to the south-east crosses the edge in every case.
        const Position across = displaced(center, 135, 500);
        // 500 m at 135 degrees is 353.6 m east and as much south. A seam would put the point far
        // outside the 4 pixels allowed.
        EXPECT_NEAR(latLonToScreen(across)->exact.x, getView().centerX + 353.6 * getView().xres, 4);
        EXPECT_NEAR(latLonToScreen(across)->exact.y, getView().centerY + 353.6 * getView().yres, 4);
        // The way back starts from a whole pixel, so some metres of rounding are allowed.
        EXPECT_LT(metresBetween(*screenToLatLon(latLonToScreen(across)->pixel()), across), 6);
    }
}

TEST_F(Chart, ZoomsByKeysAndRectangleAndCentresOnAClick) {
    startAt(middle, 54);
    // The step from 54 stops at 50, and one beep tells that the zoom goes no further.
    op->press(key::pageDown);
    EXPECT_EQ(getView().scale, 50);
    EXPECT_EQ(op->beeps(), 1);

    applyScale(2500);
    const Position first = displaced(middle, 0, 100);
    const Position second = displaced(first, 135, 800);
    // The double click starts the rectangle, and the two clicks after it give opposite corners.
    op->doubleClick(graphWnRect().center());
    op->click(onScreen(first));
    op->click(onScreen(second));
    // The corners are 800 m apart, and that diagonal becomes the scale, not the side of 566 m. The
    // view centres halfway, 400 m from the first corner.
    EXPECT_NEAR(getView().scale, 800, 8);
    const auto center = [] { return *screenToLatLon(getChartRect().center()); };
    EXPECT_LT(metresBetween(center(), displaced(first, 135, 400)), 8);

    // Home asks for a new centre, which the next click gives.
    op->press(key::home);
    op->click(onScreen(first));
    EXPECT_LT(metresBetween(center(), first), 2);
    op->press(key::home);
    // With no click after Home, the prompt has to go away by itself within ten seconds.
    op->advance(10);
    EXPECT_FALSE(StatusPrompt::showing());
}

TEST_F(Chart, TheSiteViewShowsSiteAndShipWhileItRecentres) {
    writeRecords<SiteRec>("sites.dat", {siteAt("site", middle)});
    editConfig([&](Configuration& config) {
        config.displayIndex = SiteView;
        config.currentSite = siteAt("site", middle);
    });
    startAt(middle, 500);
    // A chart 500 m across cannot hold both the site and a ship 1000.5 m away, so the view has to
    // widen.
    const Position ship = displaced(middle, 0, 1000.5);
    fixAt(ship);
    fixAt(ship);
    EXPECT_EQ(getView().scale, 2200);
    // Both marks are looked for, since a redraw for the new view could lose one of them.
    EXPECT_GE(countOf(color::red, around(onScreen(middle), 5)), 40);
    EXPECT_GT(countOf(color::black, around(onScreen(ship), 25)), 50);
}

TEST_F(Chart, TheRangeBoxLabelsKeepClearOfEachOtherAndOfTheBoxes) {
    writeRecords<SiteRec>("sites.dat", {siteAt("site", middle)});
    editConfig([&](Configuration& config) {
        config.displayIndex = SiteView;
        config.currentSite = siteAt("site", middle);
    });
    for (const char* screen : {"/640x480", "/1024x768"}) {
        inEarlierRun([&] {
            SCOPED_TRACE(screen);
            start({screen});
            applyScale(250000);
            op->settle();
            const Point site = onScreen(middle);
            const Rect chart = graphWnRect().inset(1);
            // The labels are written just above the middle, the boxes' left sides found above them.
            const Rect band{chart.x1, site.y - 14, site.x, site.y + 2};
            const std::vector<uint32_t> above = op->pixels(band.moved({0, -10}));
            std::vector<int> sides;
            // A side starts where dark gray follows another colour, so a side three pixels wide is
            // counted once. Only the top row of `above` is read, and the sides come out from the
            // outermost box to the innermost.
            for (int x = 0; x < band.width(); ++x)
                if (above[x] == rgbOf(color::darkGray) &&
                    (x == 0 || above[x - 1] != rgbOf(color::darkGray)))
                    sides.push_back(x);
            ASSERT_EQ(sides.size(), 5U);
            // Serves as the right-hand limit for the fifth label, so that the loop can use sides[i
            // + 1] for every box.
            sides.push_back(band.width() - 5); // the site's mark

            const std::vector<uint32_t> labels = op->pixels(band);
            const auto at = [&](int x, int y) { return labels[y * band.width() + x]; };
            for (int i = 0; i < 5; ++i) {
                int written = 0;
                for (int y = 0; y < band.height(); ++y) {
                    // The three pixels of the side must be unbroken over the whole height of the
                    // band: a label written across it would show here.
                    for (int x = sides[i]; x < sides[i] + 3; ++x)
                        EXPECT_EQ(at(x, y), rgbOf(color::darkGray)) << x << ',' << y;
                    // Black pixels up to the next side belong to this box's label; more than 20 of
                    // them count as written.
                    for (int x = sides[i] + 3; x < sides[i + 1]; ++x)
                        written += at(x, y) == rgbOf(color::black);
                }
                // Beside the site's mark, the innermost may have had to be left out.
                EXPECT_TRUE(i == 4 || written > 20) << "box " << i;
            }
        });
    }
}

TEST_F(Chart, ADamagedViewFileGivesTheDefaultView) {
    // A scale of 0 cannot be drawn with, so the stored view has to give way to the default of
    // 2500.
    writeRecords<GraphView>("nav.grf", {{.scale = 0}});
    start();
    EXPECT_EQ(getView().scale, 2500);
}

TEST_F(Chart, ThePanelHoldsItsFiguresOnAStaleFixButNeverThoseOfAnotherLine) {
    // Both lines have the same name and start, so that they can be told apart only by their other
    // fields.
    writeRecords<LineRec>("lines.dat",
                          {lineBetween("Same", middle, displaced(middle, 0, 1000), 0),
                           lineBetween("Same", middle, displaced(middle, 90, 2000), 90)});
    start();
    // Home and End move to the first and the last entry, because a name could not single out
    // either line.
    const auto steer = [&](Key toEntry) {
        op->choose({"Navigation", "Lines", "Steer"});
        op->press(toEntry);
        op->press(key::enter);
    };
    // 300 m north and 40 m east of the common start: 40 m right of the line that runs north, and
    // 300 m left of the one that runs east, which counts as negative.
    fixAt(displaced(displaced(middle, 0, 300), 90, 40));
    // A fix alone gives no distance while no line is steered.
    EXPECT_EQ(op->value("Off line"), "-----");
    steer(key::home);
    EXPECT_NEAR(figure("Off line"), 40, 1);
    steer(key::end);
    EXPECT_NEAR(figure("Off line"), -300, 1);
    EXPECT_EQ(op->value("Length"), "2000");

    // No fix comes for 40 seconds, yet the figures of the steered line must stay.
    op->advance(40);
    EXPECT_EQ(op->value("Time UTC"), "123 14:06:00.000");
    EXPECT_NEAR(figure("Off line"), -300, 1);
    // The held figures belong to the other line, and the stale fix may not give new ones, so
    // dashes have to show.
    steer(key::home);
    EXPECT_EQ(op->value("Off line"), "-----");
}

TEST_F(Chart, ABoxRaisedByTheSecondsChainNeitherNestsNorStopsTheLog) {
    const auto ranges = plugIn(1, kind::DelNorte);
    editConfig([](Configuration& config) { config.displayIndex = RangeTableView; });
    // The range view cannot load its form without this file, which raises the box.
    fs::remove("range.frf");
    start();
    for (int i = 0; i < 3; ++i) fixAt(middle);
    EXPECT_THAT(op->dialogText(), HasSubstr("range.frf"));
    // Three fixes give three occasions for the box, but only one may be open.
    EXPECT_EQ(openForms().size(), 2U); // the side panel and the box
    // Each fix must reach the log even while the box waits for an answer.
    EXPECT_EQ(readRecords<NAV>("navlog.bin").size(), 3U);
}

} // namespace
} // namespace vantry::test
