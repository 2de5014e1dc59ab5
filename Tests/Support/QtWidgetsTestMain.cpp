// Test entry for widgets: a QApplication on the offscreen platform unless the caller chose
// another (the end-to-end tests under Xvfb do), so no test needs a display. It stops any test in
// which resizes and layout requests nest without end (see GeometryGuardedApplication).
#include "Support/GeometryGuardedApplication.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    TestSupport::GeometryGuardedApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
