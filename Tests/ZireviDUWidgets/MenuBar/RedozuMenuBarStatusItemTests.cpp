/*
 * Drives a status item from outside, through tray activation signals, menu actions and a click in
 * its popover, and reads the effects on the polling count, the opened destinations and the quit
 * counter. Tray icon, model and quit coordinator are shared by both tests. Each quit request
 * passes through the coordinator, which the fake workflow can hold back by reporting a running
 * clean or a history entry still being written.
 */
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarStatusItem.h"

#include "ZireviDU/State/Dashboard/FixedDashboardWorkflow.h"
#include "ZireviDU/State/Dashboard/QuitCoordinator.h"

#include "ZireviDUState/MenuBar/MenuBarModelHarness.h"
#include "ZireviDUWidgets/Design/DesignTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <gtest/gtest.h>

using namespace ZireviDU;
using namespace MenuBarModelHarness;
using namespace std::chrono_literals;

namespace {

class RedozuMenuBarStatusItemTests : public DesignTest::EnvironmentTest {
protected:
    Harness harness;
    std::unique_ptr<RedozuMenuBarStatusModel> model = harness.make();
    FixedDashboardWorkflow workflow;
    int quits = 0;
    // Declaration order matters here: the coordinator takes the workflow and the item takes the
    // icon and model, so those must be built first and destroyed last.
    QuitCoordinator coordinator{workflow, 1h, [this] { ++quits; }};
    std::vector<RedozuDashboardLaunchDestination> opened;
    QSystemTrayIcon icon;
    RedozuMenuBarStatusItem item{icon, *model,
                                 [this](RedozuDashboardLaunchDestination destination) { opened.push_back(destination); },
                                 [this] { coordinator.requestQuit(); }};

    // Matches the visible title exactly, so the lookup depends on the current language. A null
    // result means no such title.
    QAction* action(const QString& text)
    {
        for (QAction* candidate : item.contextMenu().actions()) {
            if (candidate->text() == text) {
                return candidate;
            }
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(RedozuMenuBarStatusItemTests, AClickTogglesThePopoverAndTheMenuOffersTheSame)
{
    EXPECT_EQ(icon.contextMenu(), &item.contextMenu());
    emit icon.activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(item.popover().isVisible());
    EXPECT_EQ(model->visiblePollingReferenceCount(), 1);
    emit icon.activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(item.popover().isVisible());
    EXPECT_EQ(model->visiblePollingReferenceCount(), 0);

    ASSERT_NE(action("Show Status"), nullptr);
    action("Show Status")->trigger();
    EXPECT_TRUE(item.popover().isVisible());
    action("Open Dashboard")->trigger();
    EXPECT_EQ(opened, std::vector{RedozuDashboardLaunchDestination::dashboard});

    // The item is not rebuilt, so the Korean titles can only be found if the existing item follows
    // the language change.
    environment().setLanguage(AppLanguage::korean);
    EXPECT_NE(action("상태 보기"), nullptr);
    EXPECT_NE(action("대시보드 열기"), nullptr);
    EXPECT_NE(action("종료"), nullptr);
}

TEST_F(RedozuMenuBarStatusItemTests, QuitDuringACleanWaitsForItsHistoryEntry)
{
    workflow.setCleanupPhase(DashboardCleanupPhase::cleaning);
    workflow.setRecordingHistory(true);
    emit icon.activated(QSystemTrayIcon::Trigger);
    QTest::mouseClick(item.popover().quitButton(), Qt::LeftButton);
    EXPECT_EQ(workflow.calls.cleanupCancels, 1);  // the running clean is asked to stop…
    EXPECT_EQ(quits, 0);                          // …and the application waits for its record
    workflow.setRecordingHistory(false);
    EXPECT_EQ(quits, 1);

    action("Quit")->trigger();  // the menu goes the same way; a repeated request is never ignored
    EXPECT_EQ(quits, 2);
}
