/*
 * Runs the view model's whole-home scans on a fixture home and checks how the model is assembled
 * with its stores. The first test follows folder access from the added folders and the home grant
 * through a scan and a clean, reading the order from a recorder that logs each start and stop. The
 * others check that two assembled sets share one audit store and that the default scan takes its
 * cache folder from the environment. Clock, environment and services have to be set before the
 * model is started.
 */
#include "CleanerViewModelFixture.h"

#include "Platform/Bookmarks/SecurityScopedAccess.h"
#include "ZireviDU/State/Cleanup/CleanupComposition.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

using namespace CleanerCore;
using ZireviDU::CustomScanFolder;
using ZireviDU::HomeAccessBookmark;

TEST(CleanerViewModelScanMac, ScansCustomFoldersInsideTheirAccessAndReopensItForEachClean)
{
    // Declared before the fixture and so destroyed after it, because the fixture's services keep
    // its address.
    Platform::RecordingSecurityScopedAccess scope;
    CleanerViewModelFixture f;
    f.now = Platform::Date::now();  // the age rule of custom folders compares with the files' times
    f.services.folderAccess.securityScope = &scope;
    // Copied after the recorder is put in, so the folders and the grant made from this context are
    // logged as well.
    const auto context = f.services.folderAccess;
    const auto home = Platform::FileURL::fileURLWithPath(f.environment.homeDirectory, true);
    const auto projects = f.tree.path("home/tester/Projects");
    f.tree.file("home/tester/Projects/old.bin", 4096).ageSeconds(200000);
    // Found only when the profile is built under the grant's home, not under the argument.
    f.tree.file("home/tester/.cache/profile-cache/blob", 4096).ageSeconds(90 * 86400.0);
    // Aged after its content is written, since creating the blob gives the folder a fresh
    // modification time.
    f.tree.directory("home/tester/.cache/profile-cache").ageSeconds(90 * 86400.0);
    f.tree.file("home/tester/Moved/y", 10).file("home/tester/Elsewhere/x", 10).ageSeconds(200000);
    const auto projectsFolder = CustomScanFolder::make(Platform::FileURL::fileURLWithPath(projects, true), context);
    const auto movedFolder =
        CustomScanFolder::make(Platform::FileURL::fileURLWithPath(f.tree.path("home/tester/Moved"), true), context);
    // The added folder became a link after it was added.
    std::filesystem::remove_all(f.tree.path("home/tester/Moved"));
    // What was added as a folder now leads to Elsewhere. The scan must report it as skipped and
    // not list the file behind the link.
    f.tree.link("home/tester/Moved", f.tree.path("home/tester/Elsewhere"));
    const auto grant = HomeAccessBookmark::make(home, home, context).resolve(home, context);

    // Returns what was logged after a given position. A test notes the number of events before a
    // step and passes it here afterwards, so earlier starts and stops do not count.
    auto eventsSince = [&scope](std::size_t first) {
        const auto events = scope.events();
        return std::vector<std::string>(events.begin() + static_cast<std::ptrdiff_t>(first), events.end());
    };
    const auto beforeScan = scope.events().size();
    auto& model = f.start();
    // The home passed here does not exist, so whatever is found under the home must come from the
    // grant.
    model.scanMac(CleanupScanMode::standard, Platform::FileURL::fileURLWithPath("/nowhere", true),
                  {projectsFolder, movedFolder}, grant, false);
    ASSERT_TRUE(f.waitUntilIdle());
    EXPECT_EQ(f.reportNames(), (std::vector<std::string>{"profile-cache", "old.bin"}));
    EXPECT_EQ(f.candidateNamed("old.bin").category, CleanupCategory::customFolder);
    const auto& skipped = model.report().skippedItems;
    EXPECT_TRUE(std::any_of(skipped.begin(), skipped.end(), [&](const SkippedItem& item) {
        return item.url.path() == f.tree.path("home/tester/Moved");
    }));
    // Accesses are nested: the project folder is opened first and closed last, with the home in
    // between. The moved folder does not appear, as it is not scanned.
    const std::vector<std::string> accessOfOneOperation{"start " + projects, "start " + home.standardizedPath(),
                                                        "stop " + home.standardizedPath(), "stop " + projects};
    // Resolving the folders opens each briefly; then the scan holds the folders and the home.
    auto scanEvents = eventsSince(beforeScan);
    // Must stop the test when it fails, because the next line steps four back from the end.
    ASSERT_GE(scanEvents.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(scanEvents.end() - 4, scanEvents.end()), accessOfOneOperation);

    const auto beforeClean = scope.events().size();
    // Only the custom folder's file is cleaned, yet home and folder are both opened again, since
    // the scan has let go of them.
    model.clearSelection();
    model.setSelected(f.candidateNamed("old.bin"), true);
    model.cleanSelected(CleaningMode::moveToTrash);
    ASSERT_TRUE(f.waitUntilIdle());
    EXPECT_EQ(f.reportNames(), std::vector<std::string>{"profile-cache"});
    // Compared in full, unlike the scan: a clean adds no short openings of its own.
    EXPECT_EQ(eventsSince(beforeClean), accessOfOneOperation);
    EXPECT_EQ(scope.openCount(), 0);
}

TEST(CleanupComposition, BuildsTheViewModelOnItsStoresAndSharesTheAuditStorePerFile)
{
    TestSupport::FixtureTree tree;
    const auto environment = tree.environment();
    Platform::InMemoryPreferences preferences;
    // Two sets are built from the same preferences and environment, so their audit logs lie in the
    // same file.
    auto first = ZireviDU::CleanupComposition::make(preferences, Platform::systemFileSystem(), environment, nullptr,
                                                    Platform::SandboxProbe::fixed(false));
    auto second = ZireviDU::CleanupComposition::make(preferences, Platform::systemFileSystem(), environment, nullptr,
                                                     Platform::SandboxProbe::fixed(false));
    ASSERT_TRUE(first.viewModel && first.ignoreStore && first.customScanFolderStore && first.homeAccessBookmarkStore);
    // Compares the two handles: both sets must hold the very same store object and not two that
    // write to one file.
    EXPECT_EQ(first.auditStore, second.auditStore);
    // The log is loaded in the background, so the event loop has to run before the model reports
    // it as loaded.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.viewModel->isAuditLogLoaded(); }));
    EXPECT_EQ(first.viewModel->phase(), ZireviDU::CleanerViewModel::Phase::idle);
}

TEST(CleanerViewModelScanMac, TheDefaultScanWalksTheCacheFolderOfTheProcessEnvironment)
{
    CleanerViewModelFixture f;
    f.now = Platform::Date::now();
    const double old = 90 * 86400.0;
    // Both caches are equally old, so age cannot explain why only one of them is found. By the XDG
    // convention, XDG_CACHE_HOME takes the place of .cache under the home.
    f.tree.file("home/tester/.cache/under-home/blob", 4096).ageSeconds(old);
    f.tree.directory("home/tester/.cache/under-home").ageSeconds(old);
    f.tree.file("xdg-cache/app-cache/blob", 4096).ageSeconds(old);
    f.tree.directory("xdg-cache/app-cache").ageSeconds(old);
    const std::map<std::string, std::string> variables{{"HOME", f.tree.path("home/tester")},
                                                       {"XDG_CACHE_HOME", f.tree.path("xdg-cache")}};
    // Reads variables from the map and answers nullopt for others, so the settings of the machine
    // running the test have no influence.
    f.environment = Platform::PlatformEnvironment::current([&](const std::string& name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional(found->second);
    });
    // The services were made for the fixture's first environment and have to be built again for
    // this one. That also replaces their clock, so the fixture's clock is put back on the next
    // line.
    f.services = ZireviDU::CleanupOperationServices::standard(f.fileSystem, f.environment, nullptr);
    f.services.now = [&f] { return f.now; };
    EXPECT_EQ(f.services.realHomeDirectory.standardizedPath(), f.tree.path("home/tester"));

    auto& model = f.start();
    model.scanMacDefaults();
    ASSERT_TRUE(f.waitUntilIdle());
    EXPECT_EQ(f.reportNames(), std::vector<std::string>{"app-cache"});
}
