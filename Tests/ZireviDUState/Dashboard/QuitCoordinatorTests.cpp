#include "ZireviDU/State/Dashboard/QuitCoordinator.h"

#include "ZireviDU/State/Dashboard/FixedDashboardWorkflow.h"

#include <QCoreApplication>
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
    coordinator.requestQuit();  // asked again while waiting: still waits, asks nothing twice
    EXPECT_EQ(workflow.calls.insightCancels, 1);
    EXPECT_EQ(quits, 0);
    workflow.setRecordingHistory(false);
    EXPECT_EQ(quits, 1);
}

// A quit that did not end the program (the loop was not running, say) never blocks the next one.
TEST(QuitCoordinator, ARepeatedRequestIsNeverSwallowed)
{
    FixedDashboardWorkflow workflow;
    int quits = 0;
    QuitCoordinator coordinator(workflow, 1h, [&] { ++quits; });
    coordinator.requestQuit();
    coordinator.requestQuit();
    EXPECT_EQ(quits, 2);
    // After a wait that ended, a new request while work runs again stops it and waits again.
    workflow.setCleanupPhase(DashboardCleanupPhase::cleaning);
    workflow.setRecordingHistory(true);
    coordinator.requestQuit();
    EXPECT_EQ(workflow.calls.cleanupCancels, 1);
    workflow.setRecordingHistory(false);
    EXPECT_EQ(quits, 3);
}

// Qt's own quit (the session manager's "die", QCoreApplication::quit) is taken over, so it too
// waits for a clean and is never dropped because a window refuses to close.
TEST(QuitCoordinator, TheApplicationsQuitEventGoesThroughIt)
{
    FixedDashboardWorkflow workflow;
    workflow.setCleanupPhase(DashboardCleanupPhase::cleaning);
    workflow.setRecordingHistory(true);
    int quits = 0;
    QuitCoordinator coordinator(workflow, 1h, [&] { ++quits; });
    coordinator.routeApplicationQuitRequests(*QCoreApplication::instance());
    QEvent quit(QEvent::Quit);
    EXPECT_TRUE(QCoreApplication::sendEvent(QCoreApplication::instance(), &quit));
    EXPECT_EQ(workflow.calls.cleanupCancels, 1);
    EXPECT_EQ(quits, 0);
    workflow.setRecordingHistory(false);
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
