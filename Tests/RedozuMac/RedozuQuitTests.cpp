// Quitting the real application objects inside a running event loop: the dashboard refuses to
// close (it only hides) and a confirmation may be open, yet every quit path ends the loop with
// status 0.
#include "RedozuMac/RedozuApplicationEnvironment.h"
#include "RedozuMac/RedozuApplicationServices.h"
#include "RedozuMac/RedozuMacAppDelegate.h"

#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Support/FixtureTree.h"
#include "ZireviDU/State/Audit/AsyncCleanupAuditStore.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Dashboard/DashboardLifecycle.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"
#include "ZireviDU/Widgets/Frame/DashboardContentColumn.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Widgets/Frame/DashboardSectionHost.h"
#include "ZireviDU/Widgets/Frame/DashboardToolbar.h"
#include "ZireviDU/Widgets/Frame/VarOzezuroDashboardView.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupSectionPage.h"
#include "ZireviDU/State/Dashboard/QuitCoordinator.h"
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>

#include <gtest/gtest.h>

namespace RedozuMac {
namespace {

enum class QuitPath { coordinator, windowShortcut, qtQuit };

// Runs the application's event loop until something ends it; a loop still running after a
// generous limit ends with 1, so a quit that is ignored fails the test instead of hanging it.
int runLoopAfter(const std::function<void()>& step)
{
    QTimer::singleShot(0, step);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(60000);
    return QApplication::exec();
}

class RedozuQuit : public testing::TestWithParam<QuitPath> {};

TEST_P(RedozuQuit, EndsTheLoopWithTheDashboardShownAndAConfirmationOpen)
{
    TestSupport::FixtureTree tree;
    tree.directory("home/tester");
    RedozuApplicationServices services(RedozuApplicationEnvironment::fixture(tree.root(), QDBusConnection(QString())));
    services.quitCoordinator().routeApplicationQuitRequests(*qApp);
    RedozuMacAppDelegate delegate(services);
    delegate.openDashboardWindow(ZireviDU::RedozuDashboardLaunchDestination::dashboard);
    ZireviDU::DashboardWindow* window = delegate.dashboardWindow();
    ASSERT_NE(window, nullptr);

    bool cancelled = false;
    QMessageBox* dialog = services.frame().dialogs().confirmDestructive(
        {QStringLiteral("Move?"), QStringLiteral("Sure?"), QStringLiteral("Move"), QStringLiteral("Cancel")}, [] {},
        [&cancelled] { cancelled = true; });
    ASSERT_TRUE(dialog->isVisible());

    const int status = runLoopAfter([&] {
        switch (GetParam()) {
        case QuitPath::coordinator:
            services.quitCoordinator().requestQuit();
            break;
        case QuitPath::windowShortcut:
            window->quitAction()->trigger();
            break;
        case QuitPath::qtQuit:
            QCoreApplication::quit();
            break;
        }
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(services.quitCoordinator().isQuitting());
    EXPECT_FALSE(cancelled);  // nothing was answered on the user's behalf
}

INSTANTIATE_TEST_SUITE_P(EveryPath, RedozuQuit,
                         testing::Values(QuitPath::coordinator, QuitPath::windowShortcut, QuitPath::qtQuit));

// Ctrl+Q while the move confirmation holds the keyboard: the question is cancelled, not
// answered, and the application ends as from the tray's Quit.
TEST(RedozuQuitShortcut, CancelsAnOpenConfirmationAndQuits)
{
    TestSupport::FixtureTree tree;
    tree.directory("home/tester");
    RedozuApplicationServices services(RedozuApplicationEnvironment::fixture(tree.root(), QDBusConnection(QString())));
    RedozuMacAppDelegate delegate(services);
    delegate.openDashboardWindow(ZireviDU::RedozuDashboardLaunchDestination::dashboard);
    ASSERT_NE(delegate.dashboardWindow(), nullptr);

    bool confirmed = false;
    bool cancelled = false;
    QMessageBox* dialog = services.frame().dialogs().confirmDestructive(
        {QStringLiteral("Move?"), QStringLiteral("Sure?"), QStringLiteral("Move"), QStringLiteral("Cancel")},
        [&confirmed] { confirmed = true; }, [&cancelled] { cancelled = true; });
    ASSERT_TRUE(dialog->isVisible());

    const int status = runLoopAfter([&] { QTest::keyClick(dialog, Qt::Key_Q, Qt::ControlModifier); });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(services.quitCoordinator().isQuitting());
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(confirmed);
}

// Quit while a real clean moves a fixture home's cache folders: the clean is asked to stop, its
// history entry is written, and only then does the loop end, with status 0. Every folder is
// either in place or in the Trash.
TEST(RedozuQuitDuringClean, StopsTheCleanRecordsItAndEnds)
{
    constexpr int folders = 1500;
    TestSupport::FixtureTree tree;
    for (int index = 0; index < folders; ++index) {
        const std::string folder = "home/tester/.cache/app" + std::to_string(index);
        tree.file(folder + "/data.bin", 8192).ageSeconds(300000);
        tree.directory(folder).ageSeconds(300000);
    }
    auto environment = RedozuApplicationEnvironment::fixture(tree.root(), QDBusConnection(QString()));
    environment.preferences->setBool(ZireviDU::DashboardPreferenceKey::onboardingCompleted, true);
    RedozuApplicationServices services(std::move(environment));
    services.quitCoordinator().routeApplicationQuitRequests(*qApp);
    const Platform::PlatformEnvironment& platform = services.platform();
    ZireviDU::DashboardWindow& window = *services.frame().window(ZireviDU::dashboardPages());
    window.show();
    services.lifecycle().start();
    ZireviDU::CleanerViewModel& cleanup = *services.context().dependencies->cleanerViewModel;
    QTest::mouseClick(window.view()->toolbar()->scanButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cleanup.phase() == ZireviDU::CleanerViewModel::Phase::ready; }, 60000));
    cleanup.selectAllCandidates();
    ASSERT_EQ(cleanup.selectedCount(), folders);
    auto* page = qobject_cast<ZireviDU::CleanupSectionPage*>(window.view()->content()->currentSection()->screen());
    ASSERT_NE(page, nullptr);

    // The quit comes once the first folder has reached the Trash, so the clean is stopped mid-way
    // (or, on a fast machine, has already ended: the checks below hold either way).
    const std::string trashFiles = platform.homeTrash() + "/files";
    QTimer firstMove;
    QObject::connect(&firstMove, &QTimer::timeout, &services, [&] {
        std::error_code error;
        if (!std::filesystem::is_empty(trashFiles, error) && !error) {
            firstMove.stop();
            services.quitCoordinator().requestQuit();
        }
    });
    const int status = runLoopAfter([&] {
        page->requestCleanSelected();
        services.frame().dialogs().current()->findChild<QPushButton*>("confirmButton")->click();
        firstMove.start(1);
    });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(cleanup.isBusy());

    int moved = 0;
    for (int index = 0; index < folders; ++index) {
        const std::string name = "app" + std::to_string(index);
        const bool inPlace = std::filesystem::exists(platform.cacheHome + "/" + name + "/data.bin");
        const bool trashed = std::filesystem::exists(platform.homeTrash() + "/files/" + name + "/data.bin");
        EXPECT_NE(inPlace, trashed) << name;
        moved += trashed ? 1 : 0;
    }
    // The entry is handed to the store's writer before the loop ends; the program's teardown
    // waits for that writer, as this does.
    const Platform::FileURL auditURL = CleanerCore::CleanupAuditStore::defaultFileURL(platform, Platform::systemFileSystem());
    ZireviDU::AsyncCleanupAuditStore::shared(auditURL, Platform::systemFileSystem())->waitForDone();
    std::ifstream file(auditURL.path());
    const std::string history((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (moved > 0) {
        EXPECT_NE(history.find("\"clean\""), std::string::npos) << moved << " moved, no history entry";
    }
    std::cout << "quit during a clean: " << moved << " of " << folders << " folders had moved\n";
}

}  // namespace
}  // namespace RedozuMac
