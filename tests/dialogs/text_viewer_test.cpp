#include "dialogs/text_pages.h"
#include "support/testing.h"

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

class FileDialog : public AtSea {
protected:
    FileDialog() {
        fs::create_directories("stick/Cruise Notes");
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
    EXPECT_EQ(readWhole("printer.txt"), "sailed\r\nat dawn\r\n\f");
}

TEST_F(FileDialog, FindsAFileAnywhereOnTheDrive) {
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
