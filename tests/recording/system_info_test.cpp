#include "support/testing.h"

#include <numeric>
#include <regex>
#include <sys/statvfs.h>

namespace vantry::test {
namespace {

/// A figure of /proc/meminfo, in bytes.
double meminfo(const std::string& name) {
    const std::string table = readWhole("/proc/meminfo");
    return std::stod(table.substr(table.find(name + ':') + name.size() + 1)) * 1024;
}

std::vector<double> numbersAfter(const std::string& text, const std::string& pattern) {
    std::vector<double> numbers;
    const std::regex expression(pattern);
    for (std::sregex_iterator match(text.begin(), text.end(), expression), end; match != end;
         ++match)
        numbers.push_back(std::stod((*match)[1]));
    return numbers;
}

class SystemInfo : public AtSea {
protected:
    SystemInfo() {
        start();
        op->press(key::function(7));
    }

    /// The host's figures move while it works, but not by a twentieth of its memory.
    const double slack = meminfo("MemTotal") / 20;
};

TEST_F(SystemInfo, TheStatusGivesTheHostsMemoryInPagesAndTheDrivesFreeBytes) {
    op->type("s");
    const std::string text = op->dialogText();
    constexpr double page = 16384;
    EXPECT_EQ(numbersAfter(text, "EMS total=([0-9]+)\n").at(0),
              std::floor(meminfo("MemTotal") / page));
    EXPECT_NEAR(numbersAfter(text, "EMS free=([0-9]+)\n").at(0), meminfo("MemAvailable") / page,
                slack / page);
    struct statvfs drive {};
    statvfs(".", &drive);
    EXPECT_NEAR(numbersAfter(text, "Current drive free=([0-9]+)\n").at(0),
                static_cast<double>(drive.f_bavail) * drive.f_frsize, 1e8);
}

TEST_F(SystemInfo, TheFreeBlocksAreTheMemoryAvailableAndTheLastIsTheUntouched) {
    op->type("m");
    const std::string text = op->dialogText();
    const std::vector<double> sizes = numbersAfter(text, "size: ([0-9]+) bytes \\(free\\)");
    // The caches that can be given up make a block before the untouched memory only on a host
    // whose free memory is below its available memory.
    const double available = meminfo("MemAvailable");
    const double untouched = std::min(meminfo("MemFree"), available);
    ASSERT_EQ(sizes.size(), untouched < available ? 2U : 1U) << text;
    EXPECT_NEAR(std::accumulate(sizes.begin(), sizes.end(), 0.0), available, slack);
    EXPECT_NEAR(sizes.back(), untouched, slack);
    EXPECT_THAT(text, HasSubstr(format("%.0f bytes (free) (last_block).\n", sizes.back())));
    if (sizes.size() == 1) return;

    // Each block begins a paragraph after the one before it ends.
    const std::regex place("Block at ([0-9a-f]+)h");
    std::vector<uint64_t> segments;
    for (std::sregex_iterator match(text.begin(), text.end(), place), end; match != end; ++match)
        segments.push_back(std::stoull((*match)[1], nullptr, 16));
    EXPECT_EQ(segments.at(1), segments.at(0) + static_cast<uint64_t>(sizes[0]) / 16 + 1);
}

} // namespace
} // namespace vantry::test
