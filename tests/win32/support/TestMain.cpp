// TestMain.cpp: the main of the win32 test programs: GoogleTest's, plus a listener that gives each
// test a watchdog of its own, armed when the test starts and disarmed when it ends, so that a hang
// is reported as a failure of the test it happened in, with the step it stopped at.
#include <gtest/gtest.h>
#include <cstdio>
#include "Watchdog.h"

namespace {

class WatchdogPerTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override {
        char name[256];
        std::snprintf(name, sizeof name, "%s.%s", test.test_suite_name(), test.name());
        w32test::BeginWatchdogTest(name, test.file(), test.line());
    }
    void OnTestEnd(const ::testing::TestInfo&) override { w32test::EndWatchdogTest(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Appended last, so the default printer has shown "[ RUN      ]" before the watchdog arms.
    ::testing::UnitTest::GetInstance()->listeners().Append(new WatchdogPerTest);
    return RUN_ALL_TESTS();
}
