/*
 * Drives the ship program's video window from a file or named pipe called "camera", which carries
 * YUV4MPEG2 pictures, and judges the result by pixels read back from the screen. The fixture
 * writes the settings and one site before any test starts the program. Tests of stored stills take
 * the still in an earlier run and then look at it in a second one. The pipe tests also count the
 * records in "navlog.bin", which shows that navigation goes on while the picture waits.
 */
#include "chart/view/chart_window.h"
#include "support/testing.h"

#include <sys/stat.h>

namespace vantry::test {
namespace {

// Pure red and pure blue in BT.601.
const std::string header = "YUV4MPEG2 W2 H1 F25:1 C444\n";
// With C444 the three planes follow one another, here two bytes each: Y 51 29, U 5A F0, V F0 6E.
// The left pixel is therefore 51 5A F0, red, and the right one 29 F0 6E, blue.
const std::string redThenBlue = "FRAME\n\x51\x29\x5A\xF0\xF0\x6E";
const std::string grey = "FRAME\n\x80\x80\x80\x80\x80\x80";

// Compares the three colour bytes one by one and allows each to be off by 2, since converting from
// YUV to RGB rounds. Bits above the lowest 24 are ignored.
MATCHER_P(IsAbout, rgb, "") {
    return std::ranges::all_of(std::array{0, 8, 16}, [&](int shift) {
        return std::abs(static_cast<int>(arg >> shift & 0xFF) -
                        static_cast<int>(rgb >> shift & 0xFF)) <= 2;
    });
}

class Video : public AtSea {
protected:
    Video() {
        addHostSettings("[video]\ninput1 = 'camera'");
        writeRecords<SiteRec>("sites.dat", {siteAt("site", harbour)});
        editConfig([&](Configuration& config) {
            config.videoEnabled = 1;
            config.currentSite = siteAt("site", harbour);
        });
    }

    void openWindow() {
        start();
        op->choose({"Display", "Video"});
        op->advance(1);
    }

    /// Takes a still of the current site, in a run before the test's own.
    void takeStillInEarlierRun() {
        inEarlierRun([&] {
            openWindow();
            // Makes sure that red was on the screen when the still was taken, so that a later
            // failure points at the storing or the showing.
            EXPECT_THAT(op->pixel(left()), IsAbout(0xFF0000));
            op->click("Take a still");
        });
    }

    void showSiteStill() {
        op->choose({"Navigation", "Sites", "Edit"});
        for (const char* button : {"Okay", "Video", "Cancel"}) op->click(button);
        op->advance(1);
    }

    /// The left and the right half of the window where it first opens.
    static Point left() { return {20, graphWnRect().y2 - 50}; }
    static Point right() { return {80, graphWnRect().y2 - 50}; }
};

TEST_F(Video, AStillComesBackAsItWasTaken) {
    writeWhole("camera", header + redThenBlue);
    takeStillInEarlierRun();
    // The name is read from the stored site record, so this also shows that the still was tied to
    // its site on disk.
    EXPECT_THAT(readWhole(readRecords<SiteRec>("sites.dat").front().still.fileName.str()),
                StartsWith("LWYUV16C"));

    // The camera now gives grey, so red and blue can come from nowhere but the still.
    writeWhole("camera", header + grey);
    start();
    showSiteStill();
    EXPECT_THAT(op->pixel(left()), IsAbout(0xFF0000));
    EXPECT_THAT(op->pixel(right()), IsAbout(0x0000FF));
}

TEST_F(Video, AGaugeMovedOverAStillLeavesTheStillShowing) {
    writeWhole("camera", header + redThenBlue);
    takeStillInEarlierRun();

    writeWhole("camera", header + grey);
    start();
    showSiteStill();
    op->choose({"Display", "Video"});
    const Rect place = op->placeOf(op->item("Brightness"));
    // A quarter of the way along is well off the middle, where the gauge rests, so the click
    // really changes the setting.
    op->click({place.x1 + place.width() / 4, place.center().y});
    op->advance(1);
    EXPECT_THAT(op->pixel(left()), IsAbout(0xFF0000));
}

TEST_F(Video, AModeChosenOverAStillKeepsTheStillUntilTheInputIsChosen) {
    writeWhole("camera", header + redThenBlue);
    takeStillInEarlierRun();

    // The camera keeps its red and blue here, because the live picture at the end must show two
    // different shades.
    start();
    showSiteStill();
    op->choose({"Display", "Video"});
    op->select("Mode", "3 gray");
    op->advance(1);
    EXPECT_THAT(op->pixel(left()), IsAbout(0xFF0000));
    EXPECT_THAT(op->pixel(right()), IsAbout(0x0000FF));

    op->click("1"); // live again, in the mode chosen
    op->advance(1);
    const uint32_t red = op->pixel(left());
    const uint32_t blue = op->pixel(right());
    EXPECT_NE(red, blue);
    // Multiplying the lowest byte by 0x010101 repeats it in all three channels, 0x51 giving
    // 0x515151, so a match means that the pixel is a shade of grey.
    for (const uint32_t shade : {red, blue})
        EXPECT_THAT(shade, IsAbout((shade & 0xFF) * 0x010101U)) << std::hex << shade;
}

TEST_F(Video, EachGaugeChangesThePictureAndTheWindowMovesAndGrows) {
    writeWhole("camera", header + redThenBlue);
    openWindow();
    for (const char* gauge : {"Brightness", "Contrast", "Saturation", "Gain", "Hue"}) {
        const uint32_t before = op->pixel(left());
        const Rect place = op->placeOf(op->item(gauge));
        op->click({place.x1 + place.width() / 4, place.center().y});
        EXPECT_NE(op->pixel(left()), before) << gauge;
        op->click(gauge); // back to the middle
    }
    op->click("Okay");

    // The window opens with its lower right corner at x 99, one row above y2. Moved by 200 right
    // and 200 up, that corner lies at 299, y2 - 201, which is where the next drag takes hold.
    op->drag(left(), left() + Point{200, -200});
    const Point corner{299, graphWnRect().y2 - 201};
    op->drag(corner, corner + Point{100, 100});
    op->advance(1);
    // The window has left this place, so the white chart shows again. The second point lay outside
    // the window until it grew, and now falls in its right, blue half.
    EXPECT_EQ(op->pixel(left()), 0xFFFFFFU);
    EXPECT_THAT(op->pixel(corner + Point{50, 50}), IsAbout(0x0000FF));
}

TEST_F(Video, TheWindowStaysOverTheChartThroughAFullRedraw) {
    writeWhole("camera", header + redThenBlue);
    openWindow();
    op->click("Okay");
    op->press(key::pageUp); // a zoom draws the whole chart again
    op->advance(1);
    EXPECT_THAT(op->pixel(left()), IsAbout(0xFF0000));
    EXPECT_THAT(op->pixel(right()), IsAbout(0x0000FF));
}

TEST_F(Video, AGaugeTakenToNothingShowsStoresAndSendsOne) {
    writeWhole("camera", header + redThenBlue);
    openWindow();
    // Each gauge's field in "nav.vid", whose order is not the form's.
    const std::array<std::pair<const char*, size_t>, 5> gauges{
        {{"Brightness", 0}, {"Contrast", 1}, {"Saturation", 3}, {"Gain", 2}, {"Hue", 4}}};
    const uint32_t neutral = op->pixel(left());
    for (const auto& [gauge, stored] : gauges) {
        // The click on the name makes the gauge take the key, and Home then takes it to its lowest
        // value, which is 1 and not 0.
        op->click(gauge);
        op->press(key::home);
        EXPECT_EQ(op->item(gauge).percent, 1) << gauge;
    }
    // The board takes 0 as neutral, so only a 1 sent changes the picture.
    EXPECT_NE(op->pixel(left()), neutral);
    op->click("Okay");
    op->exit();
    const std::string bytes = readWhole("nav.vid");
    ASSERT_EQ(bytes.size(), 14U);
    // A field is two bytes, low byte first, so Saturation, field 3, lies at bytes 6 and 7. The
    // length is given because the literal would otherwise end at its zero byte.
    for (const auto& [gauge, stored] : gauges)
        EXPECT_EQ(bytes.substr(2 * stored, 2), std::string("\1\0", 2)) << gauge;
}

TEST_F(Video, APipeThatStallsOrTalksNonsenseHoldsNothingUp) {
    mkfifo("camera", 0600);
    openWindow();
    // Opening a pipe for writing waits until somebody reads it, so the window must be open before
    // this line.
    const host::Descriptor pipe("camera", O_WRONLY);
    // The first text claims an impossible width and is followed by rubbish. The second has a good
    // header, but only one of the picture's six bytes, so the window has to stay black.
    for (std::string bytes :
         {"YUV4MPEG2 W99999 H1\nFRAME\n" + std::string(2000, 'x') + '\n', header + "FRAME\n\x51"}) {
        pipe.send(bytes);
        fixAt(harbour);
        EXPECT_EQ(op->pixel(left()), 0U);
    }
    // Skips the six characters of "FRAME\n" and the one byte already sent. The five bytes left
    // complete the picture begun above.
    std::string rest = redThenBlue.substr(7);
    pipe.send(rest);
    EXPECT_THAT(op->pixel(left()), IsAbout(0xFF0000));
    EXPECT_EQ(readRecords<NAV>("navlog.bin").size(), 2U);
}

TEST_F(Video, WhenAPipesWriterGoesTheNextOneIsWatched) {
    mkfifo("camera", 0600);
    openWindow();
    std::string first = header + redThenBlue;
    // The descriptor is a temporary, so the pipe has no writer once this statement ends.
    host::Descriptor("camera", O_WRONLY).send(first);
    fixAt(harbour);
    EXPECT_THAT(op->pixel(left()), IsAbout(0xFF0000));

    fixAt(harbour); // with nobody writing, the last picture stays and the ship goes on
    EXPECT_THAT(op->pixel(left()), IsAbout(0xFF0000));
    std::string greyPicture = header + grey;
    host::Descriptor("camera", O_WRONLY).send(greyPicture);
    fixAt(harbour);
    // Y 0x80 stretches from the range 16 to 235 to the full one: (128 - 16) * 255 / 219 is about
    // 130, or 0x82.
    EXPECT_THAT(op->pixel(left()), IsAbout(0x828282));
    EXPECT_EQ(readRecords<NAV>("navlog.bin").size(), 3U);
}

TEST_F(Video, WithoutASourceTheBoardDoesNotStart) {
    // Nothing has created "camera" here, so the board reports its own error first and the window's
    // failure follows after Okay.
    openWindow();
    EXPECT_THAT(op->dialogText(), HasSubstr("LiveWindows init error -1"));
    op->click("Okay");
    EXPECT_THAT(op->dialogText(), HasSubstr("Can't Open Live Windows"));
}

} // namespace
} // namespace vantry::test
