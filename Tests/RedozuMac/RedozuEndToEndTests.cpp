// The application's real composition root on a fixture home and its Trash, driven in-process the
// way a user would: scan from the toolbar, confirm the move, see the result, restore from the
// Restore Center, and find both operations in the history file.
#include "RedozuMac/RedozuApplicationEnvironment.h"
#include "RedozuMac/RedozuApplicationServices.h"

#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Support/FixtureTree.h"
#include "ZireviDU/Widgets/Frame/DashboardContentColumn.h"
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Widgets/Frame/DashboardSectionHost.h"
#include "ZireviDU/Widgets/Frame/DashboardToolbar.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/Frame/VarOzezuroDashboardView.h"
#include "ZireviDU/Widgets/Desktop/FolderPicker.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupSectionPage.h"
#include "ZireviDU/Widgets/Screens/Home/OnboardingPage.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Dashboard/DashboardLifecycle.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace RedozuMac {
namespace {

using ZireviDU::CleanerViewModel;
using ZireviDU::MacDashboardSection;

// Returns the operation names in the history file, sorted and with duplicates kept, so the size of
// the result is the number of recorded operations. It reads the file afresh on each call and gives
// an empty list while there is nothing usable in it, which lets a test poll it.
std::vector<std::string> auditOperations(const std::string& path)
{
    std::ifstream file(path);
    if (!file) {
        return {};
    }
    // The false turns off exceptions: malformed text, such as a half-written file, gives a
    // discarded value that is neither object nor array, and the result stays empty.
    const auto document = nlohmann::json::parse(file, nullptr, false);
    std::vector<std::string> operations;
    // Accepts an object with an "entries" list as well as a bare list. The contains check must
    // come first, because a const JSON object may not be indexed with a key it lacks.
    const auto& entries = document.is_object() && document.contains("entries") ? document["entries"] : document;
    if (entries.is_array()) {
        for (const auto& entry : entries) {
            if (entry.is_object() && entry.contains("operation")) {
                operations.push_back(entry["operation"].get<std::string>());
            }
        }
    }
    // Makes the result independent of the order in the file: restore before clean and clean before
    // restore both come out as clean, restore.
    std::sort(operations.begin(), operations.end());
    return operations;
}

// Follows one cache folder through the whole round trip. Each stage starts from the state the last
// one left, so the conditions a later stage needs are assertions and end the test early.
TEST(RedozuEndToEnd, ScanCleanAndRestoreOnAFixtureHome)
{
    TestSupport::FixtureTree tree;
    // 300000 seconds is about three and a half days. The folder is aged after the file, as adding
    // the file renews the folder's modification time.
    tree.file("home/tester/.cache/viewer/thumbnails.bin", 8192).ageSeconds(300000);
    tree.directory("home/tester/.cache/viewer").ageSeconds(300000);
    auto environment = RedozuApplicationEnvironment::fixture(tree.root(), QDBusConnection(QString()));
    environment.preferences->setBool(ZireviDU::DashboardPreferenceKey::onboardingCompleted, true);
    RedozuApplicationServices services(std::move(environment));
    // Taken from the services because the local environment has just been moved from.
    const Platform::PlatformEnvironment& platform = services.platform();
    // Each folder of the cache is one candidate.
    const std::string cached = platform.cacheHome + "/viewer";
    // The Trash keeps the moved content under its files folder, here with its own name, as nothing
    // else in this test is moved there.
    const std::string trashed = platform.homeTrash() + "/files/viewer";


    ZireviDU::DashboardWindow& window = *services.frame().window(ZireviDU::dashboardPages());
    window.show();
    services.lifecycle().start();
    CleanerViewModel& cleanup = *services.context().dependencies->cleanerViewModel;

    // Scan from the toolbar: the cleanup section shows the scan, then the report.
    services.state().setSelectedSection(MacDashboardSection::settings);
    QPushButton* scan = window.view()->toolbar()->scanButton();
    // A disabled button ignores the click, and the test would fail later with a less clear
    // message.
    ASSERT_TRUE(scan->isEnabled());
    QTest::mouseClick(scan, Qt::LeftButton);
    // Settings was selected before the click, so the button itself must have changed the section.
    // There is no wait, so the change has to happen during the click.
    EXPECT_EQ(services.state().selectedSection(), MacDashboardSection::cleanup);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cleanup.phase() == CleanerViewModel::Phase::ready; }, 30000));
    ASSERT_EQ(cleanup.report().candidates.size(), 1u);
    EXPECT_EQ(window.view()->content()->currentSection()->layer(), ZireviDU::DashboardSectionLayer::screen);
    // A copy, because the report is empty after the move and the restore still needs this id.
    const std::string candidateID = cleanup.report().candidates.front().id;
    // The scan has already selected the candidate. The request below acts on the selection, so the
    // test selects nothing itself.
    ASSERT_EQ(cleanup.selectedIDs(), std::unordered_set<std::string>{candidateID});

    // Ask for the move on the Cleanup page: the confirmation names the move and defaults to Cancel.
    auto* page = qobject_cast<ZireviDU::CleanupSectionPage*>(window.view()->content()->currentSection()->screen());
    ASSERT_NE(page, nullptr);
    // Opens the confirmation and returns without waiting for an answer, which is why the dialog
    // can be examined on the next lines.
    page->requestCleanSelected();
    QMessageBox* dialog = services.frame().dialogs().current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->text(), "Move selected items to Trash?");
    EXPECT_EQ(dialog->defaultButton(), dialog->findChild<QPushButton*>("cancelButton"));
    dialog->findChild<QPushButton*>("confirmButton")->click();
    // Both conditions are needed: the model may not be busy yet just after the click, and the
    // result shows that the clean has really ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cleanup.isBusy() && cleanup.lastCleanResult().has_value(); }, 30000));
    // Checked on disk at both places, since a folder missing from the cache alone could also have
    // been deleted.
    EXPECT_FALSE(std::filesystem::exists(cached));
    EXPECT_TRUE(std::filesystem::exists(trashed));
    // The test starts no second scan, so the clean itself must take the moved candidate out of the
    // report.
    EXPECT_TRUE(cleanup.report().candidates.empty());

    // Restore it from the Restore Center.
    page->restoreSelectedTrashMoves({candidateID});
    // The restore has a result of its own, so the one left by the clean cannot end this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cleanup.isBusy() && cleanup.lastRestoreResult().has_value(); }, 30000));
    EXPECT_TRUE(std::filesystem::exists(cached));
    EXPECT_FALSE(std::filesystem::exists(trashed));
    ASSERT_EQ(cleanup.report().candidates.size(), 1u);

    // Derived from the services' own platform, so the path follows the fixture's folders.
    const std::string audit =
        CleanerCore::CleanupAuditStore::defaultFileURL(platform, Platform::systemFileSystem()).path();
    // Polled, because the history may reach the disk after the restore result is set. Exactly two
    // entries are expected, so an operation recorded twice would not pass as two different ones in
    // the next check.
    EXPECT_TRUE(QTest::qWaitFor([&] { return auditOperations(audit).size() == 2; }, 30000));
    EXPECT_EQ(auditOperations(audit), (std::vector<std::string>{"clean", "restore"}));
}

// The first window on a fresh fixture home: the onboarding page's primary button finishes the
// first run with a cleanup scan of that home. This build scans directly, so no folder is asked for.
TEST(RedozuEndToEnd, FirstRunOnboardingStartsTheFirstScanOfAFixtureHome)
{
    // Stands in for the folder panel and counts the requests made to it.
    struct CountingFolderPicker final : ZireviDU::FolderPicker {
        int requests = 0;
        void pickFolder(const Request&, Completion completion) override
        {
            ++requests;
            // Answers at once with no folder, as a cancelled panel would, so a caller is not left
            // waiting.
            completion(std::nullopt);
        }
    };
    TestSupport::FixtureTree tree;
    tree.file("home/tester/.cache/viewer/thumbnails.bin", 8192).ageSeconds(300000);
    tree.directory("home/tester/.cache/viewer").ageSeconds(300000);
    auto environment = RedozuApplicationEnvironment::fixture(tree.root(), QDBusConnection(QString()));
    auto picker = std::make_shared<CountingFolderPicker>();
    // The test keeps its own shared pointer, so the count can still be read after the environment
    // is moved. The onboarding preference is left unset here, which makes this a first run.
    environment.folderPicker = picker;
    RedozuApplicationServices services(std::move(environment));
    ZireviDU::DashboardWindow& window = *services.frame().window(ZireviDU::dashboardPages());
    window.show();
    services.lifecycle().start();
    ASSERT_TRUE(window.view()->content()->isShowingOnboarding());
    auto* onboarding = window.findChild<ZireviDU::OnboardingPage*>();
    ASSERT_NE(onboarding, nullptr);
    ASSERT_TRUE(onboarding->primaryButton()->isEnabled());
    // Compares the exact English label, so the fixture has to start in English.
    EXPECT_EQ(onboarding->primaryButton()->text(), "Start Scan");

    QTest::mouseClick(onboarding->primaryButton(), Qt::LeftButton);
    // Completion and the section are checked right after the click, before the scan is waited for:
    // neither may depend on its result.
    EXPECT_TRUE(services.state().isMacOnboardingCompleted());
    EXPECT_EQ(services.state().selectedSection(), MacDashboardSection::cleanup);
    CleanerViewModel& cleanup = *services.context().dependencies->cleanerViewModel;
    ASSERT_TRUE(QTest::qWaitFor([&] { return cleanup.phase() == CleanerViewModel::Phase::ready; }, 30000));
    EXPECT_EQ(cleanup.report().candidates.size(), 1u);
    // Read after the scan has finished, so a request made at any point on the way would be
    // counted.
    EXPECT_EQ(picker->requests, 0);
    EXPECT_FALSE(window.view()->content()->isShowingOnboarding());
}

}  // namespace
}  // namespace RedozuMac
