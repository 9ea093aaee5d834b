/*
 * Checks the search for the serial board and a few helpers for text and drive letters. The search
 * depends on the host settings, so a test creates its Workspace, adds any setting, loads the
 * settings and only then searches.
 */
#include "core/system/machine.h"
#include "core/text/strings.h"
#include "platform/host/settings.h"
#include "support/testing.h"

namespace vantry::test {
namespace {

TEST(Machine, TheBoardIsFoundByItsSignatureAboveTheStandardAdapters) {
    const Workspace workspace;
    host::loadSettings();
    testing::internal::CaptureStdout();
    // The signature is found two addresses above the base, so a match at 0x282 means a board at
    // 0x280.
    EXPECT_EQ(findSmartPort(true), 0x280);
    const std::string said = testing::internal::GetCapturedStdout();

    // Every address from 0x102 up to the signature at 0x282, but for 0x1F2 and 0x202.
    const std::vector<std::string> lines = splitLines(said);
    // 0x102 to 0x282 makes 385 addresses. Two are left out and two closing lines come after the
    // search, which gives 385 again.
    ASSERT_EQ(lines.size(), 0x282 - 0x102 + 1 - 2 + 2U);
    EXPECT_EQ(lines.front(), "Searched port 0102 found FFFF");
    EXPECT_THAT(said, Not(HasSubstr("port 01F2")));
    EXPECT_THAT(said, Not(HasSubstr("port 0202")));
    EXPECT_THAT(said, HasSubstr("Searched port 0203 found FFFF\n"));
    EXPECT_THAT(said, testing::EndsWith("Searched port 0282 found 5053\n"
                                        "Smartport found at port 0280 (5053)\n"
                                        "Ports: [1 2 3 4 5 6 7 8 ] are active\n"));
}

TEST(Machine, WithoutTheBoardTheSearchFindsNothingAndQuietlySo) {
    const Workspace workspace;
    // Has to be written before loadSettings, or the search would still see a board.
    addHostSettings("board = false");
    host::loadSettings();
    testing::internal::CaptureStdout();
    EXPECT_EQ(findSmartPort(false), std::nullopt);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(Machine, SmallHelpers) {
    // The position says how many characters stay in front. One past the end appends, and a
    // negative one inserts at the front.
    const std::tuple<int, const char*> inserted[] = {
        {1, "AXBC"}, {3, "ABCX"}, {5, "ABCX"}, {-3, "XABC"}, {0, "XABC"}};
    for (const auto& [position, expected] : inserted)
        EXPECT_EQ(insertChar("ABC", position, 'X'), expected) << position;
    EXPECT_EQ(cutAtNewline("12.5\nrest"), "12.5");
    EXPECT_EQ(cutAtNewline("no newline"), "no newline");
    // The result is exactly as wide as asked, so a longer text is cut and not only a shorter one
    // filled.
    EXPECT_EQ(padBlanks("a long text!", 8), "a long t");
    EXPECT_EQ(padBlanks("short", 8), "short   ");

    // Drives count from 1 for A, in either case of letter. A path without a drive counts as being
    // on C.
    EXPECT_EQ(driveOfPath("a:\\navlog.bin"), 1);
    EXPECT_EQ(driveOfPath("D:navlog.bin"), 4);
    EXPECT_EQ(driveLetter(driveOfPath("navlog.bin")), 'C');
}

} // namespace
} // namespace vantry::test
