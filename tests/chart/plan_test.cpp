/*
 * Works the planning commands as an operator would, through menus, fields and buttons, and checks
 * survey lines, sites and calculators against geodesic distances and stored files. Files and
 * configuration are prepared before start(), and ship positions enter through fixAt. Results are
 * read from the panel, the dialogs, the line list in memory and the .dat files, so a test can tell
 * what is held from what is saved. The check of how many lines cover a width calls generateLines
 * directly.
 */
#include "chart/plan/line_generator.h"
#include "chart/plan/lines.h"
#include "support/testing.h"

#include <GeographicLib/UTMUPS.hpp>

namespace vantry::test {
namespace {

class Plan : public AtSea {
protected:
    // Takes latitude and longitude of the start, then of the end. Both ends use the same labels,
    // so i / 2 picks the occurrence: texts[2] goes into the second Latitude.
    void fillEnds(std::array<const char*, 4> texts) {
        for (int i = 0; i < 4; ++i)
            op->fill(i % 2 == 0 ? "Latitude" : "Longitude", texts[i], i / 2);
    }
};

TEST_F(Plan, IsEnteredSteeredAndFoundAgainAfterARestart) {
    inEarlierRun([&] {
        start();
        op->choose({"Navigation", "Lines", "New"});
        op->fill("Name", "Base");
        // Entered from east to west, a bearing of about 270, so 90.0 shows that Reverse has
        // swapped the ends.
        fillEnds({"33 54 S", "151 20 E", "33 54 S", "151 18 E"});
        op->click("Reverse");
        EXPECT_EQ(op->value("Bearing"), "90.0");
        op->click("Okay");

        op->choose({"Navigation", "Lines", "Generate"});
        fillEnds({"33 54 S", "151 18 E", "33 54 S", "151 20 E"});
        // 200 m to each side at 100 m spacing makes two lines left, two right and the reference:
        // five. R05 lies 200 m to the right, which is south on this eastward line.
        op->fill("Spacing", "100");
        op->fill("Width", "200");
        op->click("Generate");
        EXPECT_THAT(op->dialogText(), HasSubstr("Generated 5 lines"));
        for (const char* button : {"Okay", "Add lines", "Okay", "Close"}) op->click(button);

        op->choose({"Navigation", "Lines", "Steer"});
        op->clickEntry("R05");
        op->click("Okay");
        op->choose({"Navigation", "Sites", "New"});
        op->fill("Name", "Wreck");
        op->fill("Latitude", "-33.91");
        op->fill("Longitude", "151.31");
        op->select("Sample type", "Dredge");
        op->click("Okay");
        op->choose({"Navigation", "Sites", "Steer"});
        op->click("Okay");
        op->choose({"File", "Exit"});
        EXPECT_EQ(op->exit(), 0);
    });
    EXPECT_THAT(readWhole("events.txt"), HasSubstr("Selected New Line\r\nname   : R05\r\n"));

    start();
    EXPECT_THAT(buildLineList(), ElementsAre("Base", "TMP", "L02", "R03", "L04", "R05"));
    // The reference runs along 33.9 S and R05 200 m south of it, so 260 m south is 60 m right of
    // R05. The 0.01 degree from 151.30 E is about 925 m, and the whole line about 3083 m, which
    // leaves 2158 m.
    const Position ship = displaced(at(-33.9, 151.31), 180, 260);
    fixAt(ship);
    EXPECT_EQ(op->value("Line"), "R05");
    EXPECT_NEAR(figure("Off line"), 60, 1.5);
    EXPECT_NEAR(figure("From start"), 925, 1.5);
    EXPECT_NEAR(figure("To end"), 2158, 1.5);

    op->choose({"Display", "Side Panel"});
    op->click("Steering to a site");
    op->click("Okay");
    EXPECT_EQ(op->value("Site"), "Wreck");
    EXPECT_EQ(op->value("Sample"), "Dredge");
    EXPECT_NEAR(figure("Range"), metresBetween(ship, at(-33.91, 151.31)), 0.5);
}

TEST_F(Plan, TheSteeringFiguresAgreeWithGeodesicsOnLinesAcrossTheMeridiansAndSouth) {
    start();
    // Greenwich and Dateline start 0.02 and 0.015 degrees short of the 0 and 180 meridians, and
    // 3000 m takes them across, so the longitudes of their ends differ in sign.
    const std::tuple<const char*, Position, double> lines[] = {{"South", at(-33.9, 151.3), 90},
                                                               {"Greenwich", at(44.2, -0.02), 80},
                                                               {"Dateline", at(-17, 179.985), 100},
                                                               {"Gulf", at(43.5, -69.2), 200}};
    const auto degreesOf = [](double angle) { return format("%.9f", degrees(angle)); };
    for (const auto& [name, first, bearing] : lines) {
        SCOPED_TRACE(name);
        const Position last = displaced(first, bearing, 3000);
        op->choose({"Navigation", "Lines", "New"});
        op->fill("Name", name);
        // The temporary strings live until fillEnds returns, so the pointers may be used during
        // the call but not kept.
        fillEnds({degreesOf(first.lat).c_str(), degreesOf(first.lon).c_str(),
                  degreesOf(last.lat).c_str(), degreesOf(last.lon).c_str()});
        op->click("Okay");
        op->choose({"Navigation", "Lines", "Steer"});
        op->clickEntry(name);
        op->click("Okay");

        // A negative offset is to the left. On Greenwich and Dateline the fix at 700 m falls
        // before the meridian and the one at 1800 m just past it, so the ship is tried on both
        // sides.
        for (const auto& [along, right] : {std::pair{1800.0, 90.0}, std::pair{700.0, -60.0}}) {
            fixAt(displaced(displaced(first, bearing, along), bearing + 90, right));
            EXPECT_EQ(op->value("Line"), name);
            EXPECT_NEAR(figure("Off line"), right, 1.5);
            EXPECT_NEAR(figure("From start"), along, 1.5);
            EXPECT_NEAR(figure("To end"), 3000 - along, 1.5);
        }
    }
}

TEST_F(Plan, TheGeneratorTakesTheUtmCoordinatesItShowsAndKeepsThoseLeftAlone) {
    editConfig([](Configuration& config) { config.coordinateSystem = Utm; });
    start();
    const Position first = harbour;
    const Position last = displaced(first, 30, 1000);
    op->choose({"Navigation", "Lines", "Generate"});
    int skip = 0;
    for (const Position end : {first, last}) {
        int zone = 0;
        bool north = false;
        double easting = 0;
        double northing = 0;
        GeographicLib::UTMUPS::Forward(degrees(end.lat), degrees(end.lon), zone, north, easting,
                                       northing, 19);
        op->fill("Northing", format("%.3f", northing), skip);
        op->fill("Easting", format("%.3f", easting), skip++);
    }
    op->fill("Spacing", "100");
    op->fill("Width", "100");
    op->click("Right");
    for (int opening = 0; opening < 2; ++opening) {
        // The second time no field is filled and no side chosen: ends, spacing, width and side
        // must be the ones kept from the first run.
        if (opening == 1) op->choose({"Navigation", "Lines", "Generate"});
        for (const char* button : {"Generate", "Okay", "Add lines", "Okay", "Close"})
            op->click(button);
    }

    const std::vector<LineRec>& lines = surveyLines().records;
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_LT(metresBetween(lines[0].start(), first), 0.01);
    EXPECT_LT(metresBetween(lines[1].end(), displaced(last, 120, 100)), 0.05);
    // Typed ends are rounded to a millimetre, so the first run is checked within a tolerance; the
    // second must repeat its positions exactly.
    for (const int i : {0, 1}) {
        EXPECT_EQ(lines[i + 2].start(), lines[i].start());
        EXPECT_EQ(lines[i + 2].end(), lines[i].end());
    }
}

TEST_F(Plan, OnlyAnEditOfTheSteeredLineReachesThePanel) {
    const LineRec steered = lineBetween("A", harbour, displaced(harbour, 0, 1000), 0);
    writeRecords<LineRec>("lines.dat",
                          {steered, lineBetween("B", harbour, displaced(harbour, 90, 1000), 90)});
    editConfig([&](Configuration& config) { config.currentLine = steered; });
    start();
    // 141.4 m north-east is 100 m north and 100 m east, so the ship is 100 m right of A. Reversing
    // B must leave that figure alone; reversing A makes the line run south and gives -100 without
    // a new fix.
    fixAt(displaced(harbour, 45, 141.4));
    for (const auto& [name, offLine] : {std::pair{"B", 100}, std::pair{"A", -100}}) {
        op->choose({"Navigation", "Lines", "Edit"});
        op->clickEntry(name);
        for (const char* button : {"Okay", "Reverse", "Okay"}) op->click(button);
        EXPECT_NEAR(figure("Off line"), offLine, 1);
    }
    EXPECT_THAT(op->dialogText(), HasSubstr("Edited currently selected line"));
}

TEST_F(Plan, AChoiceOfLinesToDisplayReachesTheFileWhenTheNextNewOrEditIsCancelled) {
    writeRecords<LineRec>("lines.dat",
                          {lineBetween("A", harbour, displaced(harbour, 0, 1000), 0),
                           lineBetween("B", harbour, displaced(harbour, 90, 1000), 90)});
    const auto stored = [] {
        std::vector<int> flags;
        for (const LineRec& line : readRecords<LineRec>("lines.dat")) flags.push_back(line.display);
        return flags;
    };
    start();
    const std::tuple<const char*, const char*, int> steps[] = {{"None", "New", 0},
                                                               {"All", "Edit", 1}};
    for (const auto& [choice, command, flag] : steps) {
        SCOPED_TRACE(command);
        const std::vector<int> before = stored();
        op->choose({"Display", "Lines"});
        op->click(choice);
        op->click("Okay");
        // Okay in the display dialog leaves the file as it was. The flags are written with the New
        // or Edit that follows, although it is cancelled.
        EXPECT_EQ(stored(), before);
        op->choose({"Navigation", "Lines", command});
        op->click("Cancel");
        EXPECT_THAT(stored(), ElementsAre(flag, flag));
    }
}

TEST_F(Plan, DeletingAllThatAreListedLeavesThoseBeyondTheHundredth) {
    std::vector<LineRec> lines;
    lines.reserve(103);
    for (int i = 0; i < 103; ++i)
        lines.push_back(lineBetween(format("%d", i).c_str(), harbour, at(44, -69), 0));
    writeRecords("lines.dat", lines);
    start();
    op->choose({"Navigation", "Lines", "Delete"});
    op->click("All");
    // The list offers the first hundred, 0 to 99. All marks them and this click unmarks 7, so 99
    // of the 103 records go.
    op->clickEntry("7");
    op->click("Okay");
    EXPECT_THAT(buildLineList(), ElementsAre("7", "100", "101", "102"));
    EXPECT_EQ(readRecords<LineRec>("lines.dat").size(), 4U);
}

TEST_F(Plan, ANewLineOrSiteThatAFullDiskRefusesIsKeptAndSavedOnceThereIsRoom) {
    const LineRec line = lineBetween("A", harbour, displaced(harbour, 0, 1000), 0);
    writeRecords<LineRec>("lines.dat", {line, line});
    writeRecords<SiteRec>("sites.dat", {siteAt("Core A", harbour)});
    const std::string linesBefore = readWhole("lines.dat");
    const std::string sitesBefore = readWhole("sites.dat");
    start();
    {
        const FullDisk full(linesBefore.size() + 20); // room for neither file with one more record
        for (const char* list : {"Lines", "Sites"}) {
            op->choose({"Navigation", list, "New"});
            op->fill("Name", "Added");
            op->click("Okay");
            ASSERT_TRUE(op->dialog()) << list;
            EXPECT_EQ(op->dialog()->title,
                      list == std::string("Lines") ? "lines.dat" : "sites.dat");
            EXPECT_THAT(op->dialogText(), HasSubstr("Could not be saved: is the disk full?\n"));
            op->click("Okay");
        }
        // A failed save must leave the old bytes whole. The additions are held in memory until the
        // end of this block lifts the limit.
        EXPECT_EQ(readWhole("lines.dat"), linesBefore);
        EXPECT_EQ(readWhole("sites.dat"), sitesBefore);
    }
    fixAt(displaced(harbour, 90, 100));
    EXPECT_GT(degrees(farData.currentNav->lon), -69.2); // navigation goes on
    EXPECT_THAT(buildLineList(), ElementsAre("A", "A", "Added"));
    EXPECT_EQ(op->exit(), 0);
    EXPECT_EQ(readRecords<LineRec>("lines.dat").back().name.str(), "Added");
    EXPECT_EQ(readRecords<SiteRec>("sites.dat").back().name.str(), "Added");
}

TEST_F(Plan, ALinkThatAnotherUserLeftInASharedCruiseFolderIsNeitherFollowedNorReplaced) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a link for another user";
    fs::create_directory("private");
    writeRecords<LineRec>("private/lines.dat",
                          {lineBetween("A", harbour, displaced(harbour, 0, 1000), 0)});
    const std::string before = readWhole("private/lines.dat");
    makeLinks({{"lines.dat", fs::absolute("private/lines.dat")}});
    // lchown changes the owner of the link itself, where chown would follow it to
    // private/lines.dat.
    ASSERT_EQ(lchown("lines.dat", 65534, 65534), 0);
    chmod(".", 01777);
    start();
    op->choose({"Navigation", "Lines", "New"});
    op->fill("Name", "Added");
    op->click("Okay");
    EXPECT_THAT(op->dialogText(),
                HasSubstr("Could not be saved: it is a link that belongs to another user.\n"));
    op->click("Okay");
    // The added line is still unsaved, so exit gives 1. The target must keep its bytes and the
    // link must not give way to a new file.
    EXPECT_EQ(op->exit(), 1);
    EXPECT_EQ(readWhole("private/lines.dat"), before);
    EXPECT_EQ(fs::read_symlink("lines.dat"), fs::absolute("private/lines.dat"));
}

TEST_F(Plan, AListFileEndingInAPartRecordStaysInPlaceUntilItsSuccessorIsWritten) {
    const LineRec line = lineBetween("A", harbour, displaced(harbour, 0, 1000), 0);
    writeRecords<LineRec>("lines.dat", {line, line});
    const std::string torn = readWhole("lines.dat") + std::string(50, 'x');
    writeWhole("lines.dat", torn);
    const auto addLine = [&] {
        op->choose({"Navigation", "Lines", "New"});
        op->fill("Name", "Added");
        op->click("Okay");
    };
    inEarlierRun([&] {
        start();
        // Too little room for three records. The limit lasts to the end of the lambda, so saving
        // at exit fails too and exit gives 1.
        const FullDisk full(torn.size());
        addLine();
        EXPECT_THAT(op->dialogText(), HasSubstr("Could not be saved"));
        op->click("Okay");
        EXPECT_EQ(readWhole("lines.dat"), torn);
        EXPECT_EQ(op->exit(), 1);
    });
    EXPECT_EQ(readWhole("lines.dat"), torn);
    EXPECT_FALSE(fs::exists("lines.dat.bad"));

    start();
    // The 50 stray bytes yield no entry, and Added from the earlier run was never saved. The next
    // save keeps the old bytes in lines.dat.bad and writes 2 + 1 records.
    EXPECT_THAT(buildLineList(), ElementsAre("A", "A"));
    addLine();
    EXPECT_FALSE(op->dialog());
    EXPECT_EQ(readWhole("lines.dat.bad"), torn);
    EXPECT_EQ(readRecords<LineRec>("lines.dat").size(), 3U);
}

TEST_F(Plan, ASiteKeepsAStoredSampleTypeOutsideTheListUntilAnotherIsChosen) {
    SiteRec site = siteAt("Odd", harbour);
    site.sampleType = 12;
    writeRecords<SiteRec>("sites.dat", {site});
    start();
    const std::pair<std::string_view, int> edits[] = {{"", 12}, {"Dredge", 4}};
    for (const auto& [chosen, stored] : edits) {
        op->choose({"Navigation", "Sites", "Edit"});
        // This Okay accepts the listed site and the last one stores the form. If no type is
        // selected between them, 12 must survive.
        op->click("Okay");
        if (!chosen.empty()) op->select("Sample type", chosen);
        op->click("Okay");
        EXPECT_EQ(readRecords<SiteRec>("sites.dat").front().sampleType, stored) << chosen;
    }
}

TEST_F(Plan, TheGeneratorCoversTheWidth) {
    const LineRec reference = lineBetween("TMP", harbour, displaced(harbour, 0, 1000), 0);
    // Each case gives width, side, line count, and the last line's name and offset, positive to
    // the right. The reference takes number 5 but keeps its name, so the eleventh line is L15. A
    // width of 950 on both sides needs ten pairs: 1 + 20 = 21 lines, ending with R25 at 1000 m.
    // Huge widths stop at 100 lines, or at 99 on both sides, as another pair would make 101.
    const std::tuple<double, Side, size_t, const char*, double> cases[] = {
        {1000, Side::Left, 11, "L15", -1000}, {950, Side::Both, 21, "R25", 1000},
        {50, Side::Right, 1, "TMP", 0},       {50, Side::Both, 3, "R07", 100},
        {-500, Side::Both, 1, "TMP", 0},      {1e4, Side::Right, 100, "R104", 9900},
        {1e30, Side::Both, 99, "R103", 4900}};
    for (const auto& [width, side, count, lastName, lastOffset] : cases) {
        const std::vector<LineRec> set = generateLines(reference, 100, width, side, 5);
        ASSERT_EQ(set.size(), count) << width;
        EXPECT_EQ(set.back().name.str(), lastName);
        EXPECT_LT(metresBetween(set.back().end(), displaced(reference.end(), 90, lastOffset)),
                  0.01);
    }
}

TEST_F(Plan, TheCalculatorsShareTheirFigures) {
    start();
    op->choose({"Tools", "Range and Bearing"});
    op->click("Compute");
    EXPECT_THAT(op->dialogText(), HasSubstr("Can't compute"));
    op->click("Okay");
    fillEnds({"45", "-69", "45.1", "-68.9"});
    op->click("Compute");
    EXPECT_NEAR(figure("Range"), metresBetween(at(45, -69), at(45.1, -68.9)), 0.05);
    const std::string range = op->value("Range");
    // Equal points have no bearing between them; the earlier range stays and no complaint appears.
    fillEnds({"45", "-69", "45", "-69"});
    op->click("Compute");
    EXPECT_THAT(op->dialogText(), Not(HasSubstr("Can't compute")));
    EXPECT_EQ(op->value("Range"), range);
    op->click("Close");

    // Only bearing and range are typed: the starting point, 45 N 69 W, carries over from the
    // previous calculator.
    op->choose({"Tools", "Position from"});
    op->fill("Bearing", "0");
    op->fill("Range", "1852.2"); // a minute of latitude there
    op->click("Compute");
    EXPECT_THAT(op->value("Latitude", 1), StartsWith("45\370 01.000"));
    op->click("Close");

    op->choose({"Tools", "UTM"});
    // Converts the carried-over position. 69 W is the central meridian of zone 19, where northing
    // is the meridian distance from the equator times 0.9996: 4984944.4 * 0.9996 = 4982950.4.
    op->click("Convert");
    EXPECT_EQ(op->value("Northing"), "4982950.4");
    op->fill("Latitude", "85");
    op->click("Convert");
    EXPECT_EQ(op->value("Northing"), "-----");
}

} // namespace
} // namespace vantry::test
