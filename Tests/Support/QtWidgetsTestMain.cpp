// Test entry for widgets: a QApplication on the offscreen platform unless the caller chose
// another (the end-to-end tests under Xvfb do), so no test needs a display. It stops any test in
// which resizes and layout requests nest without end (see GeometryGuardedApplication), and puts
// back after every test what the test changed of the shared design environment and the
// application's look (see SharedEnvironmentGuard), so the tests pass in one process as alone.
#include "Support/GeometryGuardedApplication.h"
#include "Support/SharedEnvironmentGuard.h"

#include <cstdlib>
#include <memory>
#include <gtest/gtest.h>

namespace {

// One guard from the start of each test to its end, after its fixture is gone.
class GuardEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { guard_ = std::make_unique<TestSupport::SharedEnvironmentGuard>(); }
    void OnTestEnd(const testing::TestInfo&) override { guard_.reset(); }

    std::unique_ptr<TestSupport::SharedEnvironmentGuard> guard_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    TestSupport::GeometryGuardedApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new GuardEachTest);
    return RUN_ALL_TESTS();
}
