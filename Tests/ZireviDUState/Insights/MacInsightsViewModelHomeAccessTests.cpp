/*
 * Checks that the scope for a granted home folder is opened and closed around a view model
 * operation, and what happens when opening is refused. A recording access object stands in for the
 * platform and notes starts and stops, while a fixed probe makes the context count as sandboxed.
 * One model scans, cleans and scans again, so later steps depend on the earlier ones.
 */
#include "Platform/Bookmarks/SecurityScopedAccess.h"
#include "ZireviDUState/Support/InsightsViewModelFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace ZireviDU;
using namespace StateTestSupport;
using Phase = MacInsightsViewModel::Phase;

TEST(MacInsightsViewModelHomeAccessTests, TheGrantsScopeIsOpenedPerOperationAndARefusalIsReported)
{
    InsightsViewModelFixture f;
    f.tree.file(f.inHome("Downloads/big.img"), 5000, 'a');
    Platform::RecordingSecurityScopedAccess scope;
    const FolderAccessContext sandboxed{&Platform::systemFileSystem(), &f.environment, &scope,
                                        Platform::SandboxProbe::fixed(true)};
    f.services.openHomeScope = homeSecurityScopeOpener(sandboxed);
    auto model = f.makeViewModel();
    const ResolvedHomeAccessBookmark grant{f.home, f.home, false, {}};
    const auto home = f.home.path();

    model->scan(grant);
    ASSERT_TRUE(f.waitForPhase(*model, Phase::ready));
    // Exactly one pair in this order: the scan closed its scope before the model became ready.
    EXPECT_EQ(scope.events(), (std::vector<std::string>{"start " + home, "stop " + home}));
    EXPECT_EQ(model->activeHomeAccessBookmark(), grant);
    EXPECT_FALSE(model->errorMessage());

    // Once the scope is refused, a clean touches nothing below the granted home.
    scope.refuse(home);
    model->setSelected(model->report().largeFiles.at(0), true);
    model->cleanSelected(MacInsightFileSection::largeFiles);
    // A refused scope does not stop the clean early; it ends as finished, with the refusal as the
    // reason on the item.
    ASSERT_TRUE(f.waitForPhase(*model, Phase::finished));
    ASSERT_EQ(model->lastCleanResult()->failedItems.size(), 1u);
    EXPECT_EQ(model->lastCleanResult()->failedItems[0].reason.storedText(), std::string(HomeAccessSecurityScope::unavailableReason));
    EXPECT_TRUE(std::filesystem::exists(f.homePath("Downloads/big.img")));
    EXPECT_EQ(model->errorMessage(), std::string(MacInsightsViewModel::cleanFailureText));

    // A scan still runs and shows the re-grant text.
    model->scan(grant);
    ASSERT_TRUE(f.waitForPhase(*model, Phase::ready));
    EXPECT_EQ(model->errorMessage(), std::string(HomeAccessSecurityScope::unavailableReason));
    EXPECT_FALSE(model->report().largeFiles.empty());
    EXPECT_EQ(scope.openCount(), 0);
}
