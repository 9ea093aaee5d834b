#include "support/testing.h"

// "nav.cfg" is the settings' bytes and nothing else; the offsets here are counted by hand.
namespace vantry::test {
namespace {

constexpr size_t settingsSize = 954;
constexpr size_t decimalsAt = 8;
constexpr size_t foregroundAt = 766;
constexpr size_t videoAt = 952;

std::string withWord(std::string bytes, size_t offset, int value) {
    bytes.at(offset) = static_cast<char>(value);
    bytes.at(offset + 1) = static_cast<char>(value >> 8);
    return bytes;
}

TEST(SettingsFile, IsReadWhateverFollowsAndReadAgainAfterEachSave) {
    const Workspace workspace;
    std::string bytes(settingsSize, '\0');
    bytes = withWord(withWord(withWord(bytes, decimalsAt, 7), foregroundAt, 3), videoAt, 1);
    writeWhole("nav.cfg", bytes + "trailing");

    EXPECT_EQ(getConfig().decimalAccuracy, 7);
    EXPECT_EQ(getConfig().foreground, 3);
    EXPECT_EQ(getConfig().videoEnabled, 1);
    EXPECT_EQ(getConfig().initialized, 1);

    getConfig().decimalAccuracy = 4;
    ASSERT_TRUE(saveConfig());
    const std::string saved = readWhole("nav.cfg");
    EXPECT_EQ(saved, withWord(bytes, decimalsAt, 4)); // and stored as not yet read

    writeWhole("nav.cfg", withWord(saved, decimalsAt, 9));
    EXPECT_EQ(getConfig().decimalAccuracy, 9);
}

} // namespace
} // namespace vantry::test
