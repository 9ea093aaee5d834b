/*
 * Builds form and menu files as byte strings and holds readFormFile, readMenuFile and the
 * vantry-rc program to them. Small builders for words, zeroed records and counted strings are
 * joined into records, and those into whole files, which the fixture writes to disk before it
 * hands the name to a reader. The tests compare the fields read with the numbers laid out, expect
 * a null result for damaged input, and match a compiled menu byte for byte.
 */
#include "platform/gui/resource_reader.h"
#include "support/testing.h"

// The files here are laid out by hand, byte by byte, so that they owe nothing to vantry-rc; and
// vantry-rc has to lay out a menu as the hand does.
namespace vantry::test {
namespace {

using namespace std::string_literals;

// The low byte comes first: word(0x0281) gives 0x81, then 0x02.
std::string word(int value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8)};
}

/// So many zero bytes, with 16-bit words at some offsets.
std::string image(size_t size, std::initializer_list<std::pair<size_t, int>> words = {}) {
    std::string bytes(size, '\0');
    for (const auto& [offset, value] : words) bytes.replace(offset, 2, word(value));
    return bytes;
}

// The length counts the closing zero byte, so "Okay" is stored as 5, 0, the four letters and a
// zero.
std::string text(const std::string& s) {
    return word(countOf(s) + 1) + s + '\0';
}

// A length of zero has no bytes after it, not even a terminator, whereas text("") would store a
// length of 1 and one zero byte.
const std::string nothing = word(0);

// The default text has four characters, within the field's limit of five. A test passes eight
// characters to get a file that is well formed but for that limit.
std::string formFile(const std::string& fieldText = "12.5") {
    return "ISSI\2\0"s + image(22) +
           image(44, {{18, 10}, {20, 20}, {22, 210}, {24, 120}, {26, 4}, {32, 1}, {38, 1}}) +
           text("Title") +
           // a button with the hot key O, and three bytes to skip
           image(44, {{12, 0x0041}, {16, 'O'}, {32, 5}, {34, 6}, {36, 70}, {38, 28}}) +
           text("Okay") + word(3) + "xyz" +
           // a text field of at most five characters
           image(44, {{2, 2 << 8}, {12, 0x0281}}) + nothing + nothing + word(20) +
           image(20, {{0, 5}}) + nothing + text(fieldText) +
           // a choice of two with the second selected
           image(44, {{2, 11 << 8}, {12, 0x0201}}) + nothing + nothing + word(34) +
           image(34, {{0, 1}, {28, 2}, {30, 1}, {32, 4}}) + text("300") + text("9600") +
           // a checked radio button of group 3
           image(44, {{0, 3}, {12, 0x0405}}) + text("On") + nothing +
           // a label and a line
           image(8, {{0, 7}, {2, 8}}) + text("Baud") + image(8, {{4, 100}, {6, 1}});
}

// With a submenu the flag byte, at offset 5, is 0x41 and not 0x01, and the flag word at offset 12
// is 0x0800.
std::string menuEntry(const std::string& name, bool submenu = false) {
    return image(44, {{4, submenu ? 0x4100 : 0x0100}, {12, submenu ? 0x0800 : 0}}) + text(name) +
           nothing;
}

std::string menuBlock(int kind, int count) {
    return image(44, {{8, kind}, {26, count}}) + nothing;
}

const std::string menuHeader = "AHSI\2\0"s + image(44);

// The block of a submenu follows its parent's whole block, so it stands after Exit and not
// straight after File.
std::string menuFile() {
    return menuHeader + menuBlock(0, 2) + menuEntry("File", true) + menuEntry("Exit") +
           menuBlock(6, 3) + menuEntry("Save") + menuEntry("Print") + menuEntry("discarded");
}

class ResourceReader : public testing::Test {
protected:
    static auto read(const std::string& bytes,
                     std::unique_ptr<FormRecord> (*reader)(std::string_view)) {
        writeWhole("resource", bytes);
        return reader("resource");
    }

    Workspace workspace;
};

TEST_F(ResourceReader, ReadsAForm) {
    const auto form = read(formFile(), readFormFile);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title, "Title");
    // The stored left and right edges are 10 and 210.
    EXPECT_EQ(form->size.width, 200);
    ASSERT_EQ(form->items.size(), 4U);
    EXPECT_EQ(form->items[0].control, Control::Button);
    EXPECT_EQ(form->items[0].hotKey, 'O');
    EXPECT_EQ(form->items[0].rect, (Rect{5, 6, 70, 28}));
    EXPECT_EQ(form->text(1), "12.5");
    EXPECT_EQ(form->items[1].maxLength, 5);
    // The stored selection counts from zero, so 1 picks the second string.
    EXPECT_EQ(form->selectedText(2), "9600");
    EXPECT_EQ(form->items[3].control, Control::Radio);
    EXPECT_TRUE(form->checked(3));
    EXPECT_EQ(form->labels.at(0).text, "Baud");
    EXPECT_EQ(form->lines.size(), 1U);
}

TEST_F(ResourceReader, ReadsAMenuAndDropsTheLastEntryOfAMenuBlock) {
    const auto menu = read(menuFile(), readMenuFile);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items.size(), 2U);
    // The flags come from the byte 0x41: its bit 0x01 stays, and its bit 0x40 becomes 0x0800.
    EXPECT_EQ(menu->items[0].flags, 0x0801);
    ASSERT_EQ(menu->items[0].submenu->items.size(), 2U);
    EXPECT_EQ(menu->items[0].submenu->text(1), "Print");

    // A block of the same kind with 15 entries keeps them all, unlike the block of three above.
    std::string fifteen = menuHeader + menuBlock(6, 15);
    for (int i = 0; i < 15; ++i) fifteen += menuEntry("entry");
    EXPECT_EQ(read(fifteen, readMenuFile)->items.size(), 15U);

    // The stored flag word says whether a submenu follows; the flag byte what the entry becomes.
    const auto quiet = read(menuHeader + menuBlock(0, 1) + image(44, {{4, 0x0100}, {12, 0x0800}}) +
                                text("File") + nothing + menuBlock(0, 1) + menuEntry("Save"),
                            readMenuFile);
    ASSERT_TRUE(quiet);
    EXPECT_EQ(quiet->items[0].flags, 0x0001);
    ASSERT_TRUE(quiet->items[0].submenu);
    EXPECT_EQ(quiet->items[0].submenu->text(0), "Save");
}

TEST_F(ResourceReader, TheCompilerLaysOutAMenuAsByHand) {
    writeWhole("menu.toml", R"([[menu]]
text = "&File"
entries = ["E&xit", { text = "&Print", entries = ["&Now"] }]
)");
    // Flag byte and word of an entry: active and highlighted; a pull-down; a cascade.
    const auto entry = [](const std::string& name, int byte, int flags) {
        return image(44, {{4, byte << 8}, {12, flags}, {16, name[0]}, {18, 8}}) +
               text(name.substr(1)) + nothing;
    };
    // The count includes the closing entry, so a menu of one entry is block(2). That closing entry
    // is the one the reader drops.
    const auto block = [](int count) { return image(44, {{8, 6}, {26, count}}) + nothing; };
    const std::string closing = image(44, {{18, 8}}) + nothing + nothing;
    const std::string expected = menuHeader + block(2) + entry("FFile", 0x43, 0x0803) + closing +
                                 block(3) + entry("xExit", 0x03, 0x0003) +
                                 entry("PPrint", 0xC3, 0x1803) + closing + block(2) +
                                 entry("NNow", 0x03, 0x0003) + closing;
    outputOf(program("vantry-rc") + " menu.toml menu.mrf");
    EXPECT_EQ(readWhole("menu.mrf"), expected);
}

TEST_F(ResourceReader, RefusesDamagedFiles) {
    // Every proper prefix is tried, so a cut inside a length, a string or a record is covered as
    // well as one between records.
    for (size_t size = 0; size < formFile().size(); ++size)
        EXPECT_FALSE(read(formFile().substr(0, size), readFormFile)) << size;
    for (size_t size = 0; size < menuFile().size(); ++size)
        EXPECT_FALSE(read(menuFile().substr(0, size), readMenuFile)) << size;
    EXPECT_FALSE(read(formFile("too long"), readFormFile));
    // The zeros bring the file to exactly 65536 bytes.
    EXPECT_FALSE(read(formFile() + image(65536 - formFile().size()), readFormFile));
    EXPECT_FALSE(read(menuFile(), readFormFile));
    EXPECT_FALSE(read(formFile().replace(4, 1, "\3"), readFormFile));

    // Each entry opens a further submenu, and the empty block at the end completes the last one,
    // so the refusal is for the depth and not for a missing block. At 99 bytes a level the file
    // stays below 50000 bytes.
    std::string bottomless = menuHeader;
    for (int i = 0; i < 500; ++i) bottomless += menuBlock(0, 1) + menuEntry("down", true);
    EXPECT_FALSE(read(bottomless + menuBlock(0, 0), readMenuFile));
}

} // namespace
} // namespace vantry::test
