#include "ZireviDU/State/Dashboard/QuitCoordinator.h"

#include "ZireviDU/State/Dashboard/FixedDashboardWorkflow.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ZireviDU {
namespace {

using namespace std::chrono_literals;

TEST(QuitCoordinator, QuitsAtOnceWhenNothingIsMoved)
{
    FixedDashboardWorkflow workflow;
    workflow.setCleanupPhase(DashboardCleanupPhase::scanning);  // a scan may simply stop
    int quits = 0;
    QuitCoordinator coordinator(workflow, 1h, [&] { ++quits; });
    coordinator.requestQuit();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(workflow.calls.cleanupCancels, 0);
}

TEST(QuitCoordinator, StopsARunningCleanAndQuitsOnceItsHistoryIsWritten)
{
    FixedDashboardWorkflow workflow;
    workflow.setInsightPhase(DashboardInsightPhase::cleaning);
    int quits = 0;
    QuitCoordinator coordinator(workflow, 1h, [&] { ++quits; });
    // The cancelled clean ends at once here, but its history entry is still being written.
    workflow.setRecordingHistory(true);
    coordinator.requestQuit();
    EXPECT_EQ(workflow.calls.insightCancels, 1);
    EXPECT_EQ(workflow.insightPhase(), DashboardInsightPhase::ready);
    EXPECT_EQ(quits, 0);
    workflow.setRecordingHistory(false);
    EXPECT_EQ(quits, 1);
    coordinator.requestQuit();
    EXPECT_EQ(quits, 1);
}

TEST(QuitCoordinator, GivesUpWaitingAfterTheLimit)
{
    FixedDashboardWorkflow workflow;
    workflow.setCleanupPhase(DashboardCleanupPhase::restoring);
    workflow.setRecordingHistory(true);
    int quits = 0;
    QuitCoordinator coordinator(workflow, 10ms, [&] { ++quits; });
    coordinator.requestQuit();
    EXPECT_TRUE(QTest::qWaitFor([&] { return quits == 1; }, 5000));
}

}  // namespace
}  // namespace ZireviDU
