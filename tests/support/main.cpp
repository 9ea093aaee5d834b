#include <gtest/gtest.h>

namespace {

/// The programs keep their state for the life of the process, so tests cannot share one.
class OneTestOnly : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest& tests) override {
        if (tests.test_to_run_count() <= 1) return;
        std::cerr << "Each test needs a process of its own: use ctest, or --gtest_filter.\n";
        std::exit(1);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new OneTestOnly);
    return RUN_ALL_TESTS();
}
