/*
 * Sends keys, clicks, wheel turns and drags to the running program through op, then checks the
 * forms, menus, configuration and chart view. Files that a test needs are written before start().
 * Several checks guard the border between form and chart: input that the form uses must not reach
 * the chart, while PgUp in a text field does.
 */
#include "chart/view/chart_window.h"
#include "chart/view/view.h"
#include "platform/gui/forms/list.h"
#include "support/testing.h"

namespace vantry::test {
namespace {

using Gui = AtSea;

TEST_F(Gui, AFieldIsEditedAtItsCaret) {
    start();
    using namespace key;
    // The caret starts at the end of "oca", so Left twice puts x after the o. Backspace at the
    // start and Erase at the end take nothing.
    const std::pair<std::vector<Key>, const char*> cases[] = {
        {{backspace}, "oc"},
        {{home, erase}, "ca"},
        {{home, backspace, character('x')}, "xoca"},
        {{left, left, character('x'), end, character('y')}, "oxcay"},
        {{home, right, right, right, right, erase}, "oca"},
        {{tab, tab, tab, character('x')}, "x"}, // coming back selects the whole text
    };
    op->press(function(1));
    for (const auto& [keys, expected] : cases) {
        op->fill("Entry", "oca"); // the hot keys of Okay and Cancel
        for (const Key key : keys) op->press(key);
        EXPECT_EQ(op->value("Entry"), expected);
    }
    EXPECT_FALSE(StatusPrompt::showing()) << "Home went to the chart";

    op->press(pageUp);
    EXPECT_EQ(getView().scale, 2750);
    EXPECT_EQ(op->value("Entry"), "x");
}

TEST_F(Gui, AFormIsWorkedByKeyboardAlone) {
    start();
    op->press(key::character('s'), key::Alt);
    op->type("u");
    op->press(key::down); // to the next radio button
    op->press(key::tab);
    op->type("1234"); // one more than the field takes
    EXPECT_EQ(op->value("Decimals"), "123");
    op->press(key::escape);
    ASSERT_TRUE(op->dialog());
    op->press(key::tab, key::Shift);
    op->press(key::enter);
    EXPECT_FALSE(op->dialog());
    EXPECT_EQ(getConfig().angleType, DegreesMinutesSeconds);
    // The configuration holds 10 here, not the 123 that the field showed.
    EXPECT_EQ(getConfig().decimalAccuracy, 10);
    EXPECT_TRUE(menusClosed());
}

TEST_F(Gui, AnEntryWithACommandAndASubmenuGivesBoth) {
    start();
    op->choose({"File", "Printer"});
    EXPECT_EQ(op->dialog()->title, "Printer");
    op->click("Cancel");
    op->choose({"File", "Printer", "Serial Ports"});
    EXPECT_THAT(op->dialogText(), StartsWith("Select Parameters"));
    op->click("Cancel");

    // Right enters the submenu, so Enter gives its entry and not Printer's own form.
    for (const Key key : {key::function(10), key::down, key::right, key::enter}) op->press(key);
    EXPECT_THAT(op->dialogText(), StartsWith("Select Parameters"));
}

TEST_F(Gui, ADisabledEntryDoesNothing) {
    start();
    op->choose({"Display", "Video Window"});
    op->type("v");
    EXPECT_FALSE(op->dialog());
}

TEST_F(Gui, AListScrollsByKeysWheelAndBar) {
    writeRecords("lines.dat", std::vector(30, lineBetween("line", harbour, at(43.6, -69.2), 0)));
    start();
    op->choose({"Navigation", "Lines", "Steer"});
    // A reference, so the checks below see the list change; it is not used once the double click
    // has closed the form.
    const FormItem& list = op->dialog()->items.front();
    op->press(key::pageDown);
    op->press(key::down);
    EXPECT_EQ(list.selected, 8);
    // Seven rows show: with 8 selected at the bottom, row 2 is at the top, and the last possible
    // top row is 30 - 7 = 23.
    EXPECT_EQ(list.firstShown, 2);
    EXPECT_EQ(getView().scale, 2500) << "PgDn went to the chart";
    op->turnWheel(1);
    EXPECT_EQ(list.firstShown, 5);

    // The bar's place is relative to the form, while clicks need it moved by the layer's corner.
    const Rect bar = listScrollBar(list).moved(op->dialog()->layer->rect().topLeft());
    op->click(bar.topLeft() + Point{5, 5});
    EXPECT_EQ(list.firstShown, 4);
    op->drag(bar.center(), {bar.x1, bar.y2 + 50});
    EXPECT_EQ(list.firstShown, 23);

    op->doubleClick(op->placeOf(list).center()); // over the chart, whose double click zooms
    EXPECT_FALSE(op->dialog());
    EXPECT_FALSE(StatusPrompt::showing());
}

TEST_F(Gui, AFormThatLacksAnItemIsALoadError) {
    // Another form's file under this name lacks items that Units needs.
    fs::copy_file("videocfg.frf", "units.frf", fs::copy_options::overwrite_existing);
    start();
    op->choose({"Settings", "Units"});
    EXPECT_THAT(op->dialogText(), HasSubstr("Unable to load form file - units.frf"));
}

} // namespace
} // namespace vantry::test
