/*
 * Drives the dashboard's actions with a scripted folder picker and a workflow that counts its
 * calls, so a test sees what an action started and what it held back. ActionsFixture ties state,
 * services, window and lifecycle together. A scan mode change in the state passes through the
 * lifecycle's hooks, which ask the actions whether results may be cleared and then clear them in
 * the workflow. The last test stands apart and covers the choice of a system monitor.
 */
#include "DashboardFrameFixture.h"

#include "ZireviDU/Widgets/Desktop/FolderPicker.h"
#include "ZireviDU/Widgets/Desktop/SystemMonitorLauncher.h"
#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Frame/DashboardToolbar.h"
#include "ZireviDU/State/Dashboard/DashboardLifecycle.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace ZireviDU {
namespace {

// Answers the folder panel with a set folder (or a cancel) and records what it was asked.
struct ScriptedFolderPicker final : FolderPicker {
    std::optional<QString> answer;
    std::vector<Request> requests;
    // Completes before it returns, so the tests can check the effect of a request on the next line
    // without running an event loop.
    void pickFolder(const Request& request, Completion completion) override
    {
        requests.push_back(request);
        completion(answer);
    }
};

// Puts the frame's services on top of the base fixture. The base is told to build the view later,
// because `services` is a member of this struct and does not exist while the base constructor
// runs; buildView() follows in the body.
struct ActionsFixture : DashboardFrameFixture {
    ActionsFixture() : DashboardFrameFixture({}, true, View::later)
    {
        buildView();
        workflow.setSupportsDirectDistributionScans(false);
        DashboardLifecycle::Hooks hooks;
        hooks.clearScanResults = [this] { workflow.clearScanResults(); };
        hooks.mayClearResults = [this] { return services.actions().mayClearResults(); };
        lifecycle = std::make_unique<DashboardLifecycle>(*state, std::move(hooks));
    }
    // Members of this struct are destroyed before those of the base. Without the reset, the window
    // in the base would outlive the services that its view works with.
    ~ActionsFixture()
    {
        window.reset();
    }
    // Runs while `services` is being initialized and reads `picker`, so `picker` must stay
    // declared above `services`. The opener and the system monitor are stubs that find and start
    // nothing, which keeps the tests off the real desktop.
    DashboardFrameServices::Options options()
    {
        DashboardFrameServices::Options options;
        options.bus = QDBusConnection(QString());
        options.realHomeDirectory = "/home/tester";
        options.folderPicker = picker;
        options.openFolder = [](const std::string&) { return false; };
        options.systemMonitor = std::make_shared<SystemMonitorLauncher>(
            [](const QString&) { return QString(); }, [](const QString&) { return false; });
        return options;
    }
    std::shared_ptr<ScriptedFolderPicker> picker = std::make_shared<ScriptedFolderPicker>();
    DashboardFrameServices services{context, options()};
    // Declared last and so destroyed first, since its hooks call into `services` and the workflow.
    std::unique_ptr<DashboardLifecycle> lifecycle;
};

TEST(DashboardActions, GrantingAccessScansBothAndCancellingChangesNothing)
{
    ActionsFixture frame;
    DashboardActions& actions = frame.services.actions();
    frame.picker->answer = std::nullopt;
    // Starts as true, so the false below proves that the callback ran and did not just leave the
    // variable alone.
    bool answered = true;
    actions.requestHomeAccess([&](bool granted) { answered = granted; });
    EXPECT_FALSE(answered);
    ASSERT_EQ(frame.picker->requests.size(), 1u);
    EXPECT_EQ(frame.picker->requests[0].startFolder, "/home/tester");
    EXPECT_EQ(frame.picker->requests[0].prompt, "Select Home Folder");
    EXPECT_EQ(frame.workflow.calls.grants, 0);

    frame.picker->answer = QString("/home/tester");
    actions.requestHomeAccessFromOnboarding();
    // One grant sets off both scans, once each.
    EXPECT_EQ(frame.workflow.calls.grants, 1);
    EXPECT_EQ(frame.workflow.calls.cleanupScans, 1);
    EXPECT_EQ(frame.workflow.calls.insightScans, 1);
    EXPECT_TRUE(frame.state->isMacOnboardingCompleted());
    EXPECT_EQ(frame.state->selectedSection(), MacDashboardSection::cleanup);

    actions.revokeHomeAccess();
    EXPECT_EQ(frame.workflow.calls.forgets, 1);
    // Giving up access also discards the results that were found with it.
    EXPECT_EQ(frame.workflow.calls.clears, 1);
    EXPECT_FALSE(frame.workflow.hasHomeAccessBookmark());
}

TEST(DashboardActions, ABusyGuardKeepsARunningCleanOrRestore)
{
    for (const auto phase : {DashboardCleanupPhase::cleaning, DashboardCleanupPhase::restoring}) {
        // A new frame for each phase, so the call counts start from zero.
        ActionsFixture frame;
        DashboardActions& actions = frame.services.actions();
        frame.workflow.setHasHomeAccessBookmark(true);
        frame.workflow.setCleanupPhase(phase);
        // The picker would grant access if asked. Zero grants and an empty request list below
        // therefore show that the guard stopped the request before the panel opened.
        frame.picker->answer = QString("/home/tester");

        EXPECT_FALSE(actions.setScanMode(CleanerCore::CleanupScanMode::aggressive));
        // A mode changed behind the actions' back (another screen, the settings file) is set back.
        frame.state->setScanMode(CleanerCore::CleanupScanMode::aggressive);
        // The direct write to the state bypasses setScanMode()'s refusal. It is the
        // mayClearResults hook that says no here, and the old mode returns without the results
        // being cleared.
        EXPECT_EQ(frame.state->scanMode(), CleanerCore::CleanupScanMode::standard);
        actions.revokeHomeAccess();
        actions.requestHomeAccess();
        actions.scanInsights();
        EXPECT_EQ(frame.workflow.calls.clears, 0);
        EXPECT_EQ(frame.workflow.calls.forgets, 0);
        EXPECT_EQ(frame.workflow.calls.grants, 0);
        EXPECT_EQ(frame.workflow.calls.insightScans, 0);
        EXPECT_TRUE(frame.picker->requests.empty());
        EXPECT_FALSE(frame.view->toolbar()->accessButton()->isEnabled());
        EXPECT_FALSE(frame.view->toolbar()->scanButton()->isEnabled());

        // Changing the phase is enough to free the buttons and the mode; nothing is rebuilt or
        // reopened.
        frame.workflow.setCleanupPhase(DashboardCleanupPhase::ready);
        EXPECT_TRUE(frame.view->toolbar()->accessButton()->isEnabled());
        EXPECT_TRUE(actions.setScanMode(CleanerCore::CleanupScanMode::aggressive));
        // The accepted mode change clears the old results exactly once.
        EXPECT_EQ(frame.workflow.calls.clears, 1);
    }
}

TEST(DashboardActions, SanitizingDropsTheDirectModeOutsideTheDirectVariant)
{
    ActionsFixture frame;
    frame.state->setScanMode(CleanerCore::CleanupScanMode::direct);
    // The fixture turned direct scans off in the workflow, so `direct` falls back to `standard`.
    // The second half shows that `aggressive`, which does not depend on that support, is kept.
    frame.services.actions().sanitizeScanModeForDistribution();
    EXPECT_EQ(frame.state->scanMode(), CleanerCore::CleanupScanMode::standard);
    frame.state->setScanMode(CleanerCore::CleanupScanMode::aggressive);
    frame.services.actions().sanitizeScanModeForDistribution();
    EXPECT_EQ(frame.state->scanMode(), CleanerCore::CleanupScanMode::aggressive);
}

TEST(DashboardActions, ToolbarScanShowsCleanupThenScans)
{
    ActionsFixture frame;
    frame.workflow.setHasHomeAccessBookmark(true);
    // Starts on another section, so that the move to cleanup can be seen.
    frame.state->setSelectedSection(MacDashboardSection::settings);
    frame.state->setScanMode(CleanerCore::CleanupScanMode::aggressive);
    frame.view->toolbar()->scanButton()->click();
    EXPECT_EQ(frame.state->selectedSection(), MacDashboardSection::cleanup);
    EXPECT_EQ(frame.workflow.calls.cleanupScans, 1);
    EXPECT_EQ(frame.workflow.calls.lastScanMode, CleanerCore::CleanupScanMode::aggressive);
}

TEST(SystemMonitorLauncher, StartsTheFirstInstalledMonitorDirectly)
{
    QStringList started;
    // The first function maps a program's name to its path, or to an empty string if it is not
    // installed; the second starts a path. Only one name resolves here, so the launcher must pass
    // over the others and start the full path it was given.
    SystemMonitorLauncher launcher(
        [](const QString& name) { return name == "xfce4-taskmanager" ? "/usr/bin/" + name : QString(); },
        [&](const QString& program) {
            started << program;
            return true;
        });
    EXPECT_TRUE(launcher.isAvailable());
    EXPECT_TRUE(launcher.open());
    EXPECT_EQ(started, QStringList{"/usr/bin/xfce4-taskmanager"});
    // None installed: the screens do not offer the button, and opening starts nothing.
    const SystemMonitorLauncher none([](const QString&) { return QString(); }, {});
    EXPECT_FALSE(none.isAvailable());
    // This launcher has no start function at all, so open() has to give up at the lookup and not
    // reach the call.
    EXPECT_FALSE(none.open());
}

}  // namespace
}  // namespace ZireviDU
