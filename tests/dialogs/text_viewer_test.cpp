/*
 * Tests the paging of a text file by itself, then the viewer that shows and prints it, and the
 * dialog that finds it. The paging tests use TextPages directly with ten rows. The others go
 * through the running program, with folders standing for drives and a file, link or FIFO named
 * "printer.txt" for the printer. Drives are set up before the start, because the dialog reads the
 * folders behind them.
 */
#include "dialogs/text_pages.h"
#include "platform/host/descriptor.h"
#include "support/testing.h"

#include <sys/stat.h>

namespace vantry::test {
namespace {

TEST(TextPages, MoveAlikeWhateverEndsTheLines) {
    const Workspace workspace;
    for (const char* lineEnd : {"\r\n", "\n"}) {
        std::string text;
        for (int i = 1; i <= 30; ++i) text += (i == 20 ? "" : std::to_string(i)) + lineEnd;
        writeWhole("text", text);
        const auto file = host::File::open("text", host::File::Mode::Read);
        TextPages pages(*file, 10);
        const std::pair<void (TextPages::*)(), const char*> moves[] = {
            {&TextPages::lineUp, "1"}, {&TextPages::pageDown, "10"}, {&TextPages::lineUp, "9"},
            {&TextPages::toEnd, "21"}, {&TextPages::lineUp, ""},     {&TextPages::lineUp, "19"},
            {&TextPages::pageUp, "9"}, {&TextPages::pageUp, "1"}};
        for (const auto& [move, firstRow] : moves) {
            (pages.*move)();
            EXPECT_EQ(pages.rows().front(), firstRow);
        }
        EXPECT_EQ(pages.percent(), 0);
        pages.toEnd();
        EXPECT_EQ(pages.percent(), 100);
        EXPECT_FALSE(pages.lineDown());
    }
}

TEST(TextPages, WrapLongLinesAndStopAtTheEnds) {
    const Workspace workspace;
    // A row holds 131 characters, so this line of 264 gives rows of 131, 131 and 2.
    writeWhole("text", "one\r\n" + std::string(131, 'a') + std::string(131, 'b') + "cc\r\nthree");
    const auto file = host::File::open("text", host::File::Mode::Read);
    TextPages pages(*file, 10);
    EXPECT_THAT(pages.rows(),
                ElementsAre("one", std::string(131, 'a'), std::string(131, 'b'), "cc", "three"));
    // All five rows fit, so a line down has nowhere to go, yet a page down still brings the last
    // row to the top.
    EXPECT_FALSE(pages.lineDown());
    pages.pageDown();
    EXPECT_THAT(pages.rows(), ElementsAre("three"));
    pages.pageUp();
    EXPECT_EQ(pages.rows().front(), "one");

    writeWhole("empty", "");
    const auto empty = host::File::open("empty", host::File::Mode::Read);
    const TextPages none(*empty, 10);
    EXPECT_TRUE(none.rows().empty());
    EXPECT_EQ(none.percent(), 100);
}

class Viewer : public AtSea {
protected:
    void view(const char* name) {
        op->choose({"Tools", "Text Files"});
        op->fill("File name", name);
        op->click("Accept");
    }

    std::vector<std::string> rows() const {
        const auto& items = op->dialog()->items;
        std::vector<std::string> texts;
        // The dialog's first ten items are the text rows; its other items come after them.
        std::ranges::transform(items.begin(), items.begin() + 10, std::back_inserter(texts),
                               &FormItem::text);
        return texts;
    }
};

TEST_F(Viewer, ShowsWhatFitsAndBeepsAtTheEnd) {
    writeWhole("three.txt", "first\r\n" + std::string(60, 'x') + "\r\nlast\r\n");
    writeWhole("empty.txt", "");
    start();
    view("three.txt");
    // The viewer cuts a long line at 50 characters and does not wrap it as TextPages does with its
    // 131.
    const std::vector<std::string> shown = rows();
    EXPECT_THAT(std::vector(shown.begin(), shown.begin() + 4),
                ElementsAre("first", std::string(50, 'x'), "last", ""));
    // Neither key can scroll, since all lines are in view, and the two presses together add a
    // single beep.
    const int beeps = op->beeps();
    op->press(key::up);
    op->press(key::down);
    EXPECT_EQ(op->beeps(), beeps + 1);
    op->press(key::pageDown);
    EXPECT_EQ(rows().front(), "last");
    op->click("Okay");

    view("empty.txt");
    EXPECT_THAT(op->dialogText(), HasSubstr("File is Empty, continuing....."));
    // This closes the notice alone; the viewer stays open behind it with blank rows and needs an
    // Okay of its own.
    op->click("Okay");
    EXPECT_THAT(rows(), testing::Each(""));
    op->click("Okay");
    EXPECT_FALSE(op->dialog());
}

TEST_F(Viewer, APrinterFileThatIsAnotherUsersLinkIsNamedAsSuchAndNotWritten) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a link for another user";
    writeWhole("text.txt", "a page\r\n");
    writeWhole("private", "the operator's");
    makeLinks({{"printer.txt", fs::absolute("private")}});
    // lchown changes the owner of the link itself; chown would follow it and change the private
    // file.
    ASSERT_EQ(lchown("printer.txt", 65534, 65534), 0);
    chmod(".", 01777);
    start();
    view("text.txt");
    op->click("Print");
    EXPECT_THAT(op->dialogText(),
                HasSubstr("Printer Not Ready: it is a link that belongs to another user"));
    op->click("Okay");
    EXPECT_EQ(readWhole("private"), "the operator's");
}

TEST_F(Viewer, PrintsOnlyToAReadyPrinterAndStopsWhenAsked) {
    writeWhole("long.txt", std::string(100000, 'p') + "\r\n");
    fs::remove("printer.txt");
    // A FIFO that nobody has open for reading stands for a printer that is not ready.
    mkfifo("printer.txt", 0600);
    start();
    view("long.txt");
    op->click("Print");
    EXPECT_THAT(op->dialogText(), HasSubstr("Printer Not Ready"));
    op->click("Okay");

    // A printer that takes nothing more once it has some.
    const host::Descriptor printer("printer.txt", O_RDONLY);
    // Now there is a reader, but it takes nothing yet, so the FIFO fills before the 100000
    // characters are through and the print has to wait.
    op->click("Print");
    EXPECT_THAT(op->dialogText(), HasSubstr("Processing C:\\long.txt"));
    const size_t logged = readRecords<NAV>("navlog.bin").size();
    fixAt(harbour); // while the printer holds the print up
    EXPECT_EQ(readRecords<NAV>("navlog.bin").size(), logged + 1);
    op->press(key::escape);
    EXPECT_THAT(op->dialogText(), HasSubstr("Do You Want To Stop?"));
    op->click("Okay");
    EXPECT_THAT(op->dialogText(), StartsWith("long.txt\n"));
    std::string printed;
    // Emptying the FIFO between turns of the program gives an unfinished print room to go on, so
    // text that still followed the stop would be counted.
    for (int pass = 0; pass < 10; ++pass) {
        printer.receive(printed, 1 << 20);
        op->settle();
    }
    // More than 65536 bytes, what a pipe holds by default on Linux, but less than the whole text.
    // The form feed that ends a complete print must be absent.
    EXPECT_GT(printed.size(), 65536U);
    EXPECT_LT(printed.size(), 100000U);
    EXPECT_EQ(printed.find('\f'), std::string::npos);
}

class FileDialog : public AtSea {
protected:
    FileDialog() {
        fs::create_directories("stick/Cruise Notes");
        // The link leads from the folder back to the top of the stick, so a scan that followed it
        // would go round without end.
        fs::create_directory_symlink("..", "stick/Cruise Notes/loop");
        writeWhole("stick/Cruise Notes/First Leg.txt", "sailed\nat dawn\n");
        addHostSettings("[drives]\nA = 'stick'\nB = 'absent'");
        start();
        op->choose({"Tools", "Text Files"});
    }

    void expectBox(const char* text) {
        EXPECT_THAT(op->dialogText(), HasSubstr(text));
        op->click("Okay");
    }

    std::vector<std::string> offered() {
        op->click("Directory");
        // The entries are copied before Esc, which closes the list they belong to.
        std::vector<std::string> entries = op->dialog()->items.front().entries;
        op->press(key::escape);
        return entries;
    }
};

TEST_F(FileDialog, LeadsToAFileThatIsShownAndPrinted) {
    op->click("Drive");
    op->click("A:");
    op->click("Directory");
    EXPECT_THAT(op->dialog()->items.front().entries, ElementsAre("A:\\", "A:\\Cruise Notes\\"));
    op->clickEntry("A:\\Cruise Notes\\");
    op->click("Okay");
    op->click("Accept"); // a pattern is listed first
    op->click("Okay");
    op->click("Accept");
    EXPECT_THAT(op->dialogText(), StartsWith("First Leg.txt\nsailed\nat dawn\n"));
    op->click("Print");
    // Bare line feeds become carriage return and line feed, and a form feed ends the print.
    EXPECT_EQ(readWhole("printer.txt"), "sailed\r\nat dawn\r\n\f");
}

TEST_F(FileDialog, ScansTheDriveAgainOnlyAfterAPatternIsAccepted) {
    writeWhole("stick/Plan.txt", "two legs\n");
    op->click("Drive");
    op->click("A:");
    EXPECT_THAT(offered(), ElementsAre("A:\\", "A:\\Cruise Notes\\"));
    // Made after the first scan, so it stays out of the list until a pattern has been accepted.
    fs::create_directory("stick/Second Leg");
    EXPECT_THAT(offered(), ElementsAre("A:\\", "A:\\Cruise Notes\\"));
    op->click("Accept"); // the pattern lists Plan.txt
    EXPECT_THAT(op->dialog()->items.front().entries, ElementsAre("Plan.txt"));
    op->press(key::escape);
    EXPECT_THAT(offered(), ElementsAre("A:\\", "A:\\Cruise Notes\\", "A:\\Second Leg\\"));
}

TEST_F(FileDialog, ScansTheDriveAgainWhenItWasNotReadyForAListing) {
    op->click("Drive");
    op->click("A:");
    EXPECT_THAT(offered(), ElementsAre("A:\\", "A:\\Cruise Notes\\"));
    fs::rename("stick", "stick.out"); // the stick is pulled while the dialog is up ...
    op->click("List");
    expectBox("Disk Drive A: Not Ready");
    fs::rename("stick.out", "stick"); // ... and comes back with another folder
    fs::create_directory("stick/Second Leg");
    EXPECT_THAT(offered(), ElementsAre("A:\\", "A:\\Cruise Notes\\", "A:\\Second Leg\\"));
}

TEST_F(FileDialog, FindsAFileAnywhereOnTheDrive) {
    // The pattern matches whatever the case of the letters, and the file is found two folders
    // down.
    op->fill("File name", "first*.*");
    op->click("Find");
    expectBox("C:\\stick\\Cruise Notes\\First Leg.txt");
    EXPECT_EQ(op->value("File name"), "First Leg.txt");
}

TEST_F(FileDialog, SaysWhatIsWrongAndStaysOpen) {
    const std::tuple<const char*, std::string, const char*> cases[] = {
        {"Drive", "q", "No such Drive"},
        {"Directory", "\\nowhere", "Does Not Exist!"},
        {"File name", "none.txt", "This file does not exist."},
        {"File name", std::string(126, 'x'), "longer than 127"},
        {"Drive", " b ", "Disk Drive B: Not Ready"}};
    for (const auto& [caption, text, complaint] : cases) {
        // "Drive" and "Directory" name both a button and a field, so index 1 picks the field. One
        // side is a std::string, so that the texts are compared and not the pointers.
        const bool sharesAButtonsName = caption != std::string("File name");
        if (sharesAButtonsName) op->fill("File name", "x");
        op->fill(caption, text, sharesAButtonsName ? 1 : 0);
        op->click("Accept");
        expectBox(complaint);
    }
    EXPECT_EQ(op->value("Directory", 1), "\\");
}

} // namespace
} // namespace vantry::test
