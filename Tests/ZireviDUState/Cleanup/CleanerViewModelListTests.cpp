/*
 * Checks the candidate list that the cleanup view model offers after a scan: selection, search,
 * filters, grouping and snoozing. The tests start from one fixture whose scan has already found
 * three files, change the list through the model, and read back names, counts, messages and
 * signals. A snooze passes from the model to the ignore store and from there to the preferences;
 * where a test makes the preferences refuse to save, report, store and message must still agree.
 * The model replaces its report as a whole, so two tests also follow how long an old report lives.
 */
#include "CleanerViewModelFixture.h"

#include <gtest/gtest.h>

using namespace CleanerCore;
using ZireviDU::AppLanguage;
using ZireviDU::CandidateListGroupingMode;
using ZireviDU::CleanerViewModel;
using ZireviDU::RedozuCopy;

namespace {

// Two safe caches and one log folder needing caution, all scanned.
struct ListFixture : CleanerViewModelFixture {
    // The three sizes differ and are multiples of 4 KB, so the order by size is certain and sums
    // are easy to follow: 4 + 8 + 12 = 24 KB. The scan is checked with EXPECT because GoogleTest's
    // ASSERT macros return from the function and cannot be used in a constructor.
    ListFixture()
    {
        tree.file("home/tester/.cache/alpha", 4096).file("home/tester/.cache/beta", 8192);
        tree.file("home/tester/logs/old.log", 12288);
        start();
        EXPECT_TRUE(scanAndWait(locations()));
    }
    // Built anew for each call, so a test can scan the same two folders again and know that a
    // difference comes from the model and not from the input.
    std::vector<ScanLocation> locations() const
    {
        return {location(cache()),
                location(tree.path("home/tester/logs"), false, CleanupSafety::caution, CleanupCategory::userLogs)};
    }
};

}  // namespace

TEST(CleanerViewModelList, SelectionSummaryFollowsEveryChangeAndCountsHiddenSelections)
{
    ListFixture f;
    auto& model = *f.model;
    const RedozuCopy english(AppLanguage::english);
    // The scan itself selects the two safe caches and leaves the caution log alone. The larger one
    // comes first: beta with 8192 bytes, then alpha with 4096.
    EXPECT_EQ(f.selectedNames(), (std::vector<std::string>{"beta", "alpha"}));
    EXPECT_FALSE(model.selectionContainsNonSafe());
    EXPECT_FALSE(model.areAllCandidatesSelected());

    model.selectAllCandidates();
    EXPECT_TRUE(model.areAllCandidatesSelected());
    EXPECT_TRUE(model.selectionContainsNonSafe());
    EXPECT_EQ(model.selectionPreview().count, 3);

    // The spy is attached only after everything is selected, so its count starts at zero and
    // covers nothing but the repeated selection below.
    QSignalSpy countChanges(&model, &CleanerViewModel::selectedCountChanged);
    model.setSelected(f.candidateNamed("alpha"), true);  // already selected: nothing happens
    EXPECT_EQ(countChanges.count(), 0);

    model.setCandidateSearchText("beta");
    // The ids of the rows left by the search are handed back to the model, which counts the
    // selected candidates not among them: 3 selected less beta, the visible one, makes 2 hidden.
    const auto visible = model.visibleCandidateIDs(english);
    EXPECT_EQ(visible.size(), 1u);
    const auto hidden = model.hiddenSelectedCandidateCount(visible);
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(english.selectedSummary(model.selectedCount(), "24 KB", hidden),
              "3 selected · 24 KB · includes 2 hidden items");
    // A candidate can be deselected while the search hides it. That leaves alpha and beta, 4 + 8 =
    // 12 KB, of which only alpha is hidden.
    model.setSelected(f.candidateNamed("old.log"), false);
    EXPECT_EQ(english.selectedSummary(model.selectedCount(), "12 KB",
                                      model.hiddenSelectedCandidateCount(model.visibleCandidateIDs(english))),
              "2 selected · 12 KB · includes 1 hidden item");

    // Taken while alpha and beta are both selected and used again further down, after beta has
    // been dropped.
    const auto snapshot = model.selectionSnapshot(model.visibleCandidateIDs(english));
    EXPECT_EQ(snapshot.hiddenSelectedCount, 1);
    EXPECT_EQ(snapshot.ids.size(), 2u);

    // Clearing the visible ones keeps the hidden selection.
    model.setVisibleCandidatesSelected(false, english);
    model.setCandidateSearchText("");
    EXPECT_EQ(f.selectedNames(), std::vector<std::string>{"alpha"});
    // The preview follows the ids in the snapshot and not the live selection: it still counts 2,
    // although only alpha is selected by now.
    EXPECT_EQ(model.cleanupPreview(snapshot).count, 2);

    model.clearSelection();
    EXPECT_FALSE(model.hasSelection());
    EXPECT_EQ(model.selectedBytes(), 0);
}

TEST(CleanerViewModelList, ANewReportResetsFiltersButKeepsTheGrouping)
{
    ListFixture f;
    auto& model = *f.model;
    // The category and the search text both fit old.log, so the two together still leave one row
    // to look at.
    model.setCandidateGroupingMode(CandidateListGroupingMode::safety);
    model.setCandidateCategoryFilter(CleanupCategory::userLogs);
    model.setCandidateSearchText("log");
    // The choices come from the whole report: the user caches are offered although the filter set
    // above hides them. Taken from the filtered rows, they would leave no way to switch to another
    // category.
    EXPECT_EQ(model.candidateListAvailableCategories(),
              (std::vector<CleanupCategory>{CleanupCategory::userCaches, CleanupCategory::userLogs}));
    EXPECT_EQ(model.candidateListAvailableSafetyLevels(),
              (std::vector<CleanupSafety>{CleanupSafety::safe, CleanupSafety::caution}));
    // Sections without a visible candidate are left out, so the safe group is missing here.
    const auto sections = model.visibleCandidateSections(RedozuCopy(AppLanguage::english));
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].id, "safety.caution");

    // Snoozing applies the report without a reset: a filter still matching stays.
    model.snoozeCandidate(f.candidateNamed("alpha"), ZireviDU::CleanupIgnoreDuration::oneDay);
    EXPECT_EQ(model.candidateCategoryFilter(), CleanupCategory::userLogs);
    EXPECT_EQ(model.candidateSearchText(), "log");

    // Scanning the same folders again is enough for the reset; search text and category go even
    // though old.log would still match them.
    ASSERT_TRUE(f.scanAndWait(f.locations()));
    EXPECT_EQ(model.candidateSearchText(), "");
    EXPECT_FALSE(model.candidateCategoryFilter());
    EXPECT_EQ(model.candidateGroupingMode(), CandidateListGroupingMode::safety);

    // Clearing goes back to idle and zeroes the hidden count as well: that number belongs to the
    // report on screen, from which the snoozed alpha was left out.
    model.clearScanResults();
    EXPECT_EQ(model.phase(), CleanerViewModel::Phase::idle);
    EXPECT_TRUE(model.categorySummaries().empty());
    EXPECT_EQ(model.selectedCount(), 0);
    EXPECT_EQ(model.ignoredCandidateCount(), 0);
}

TEST(CleanerViewModelSnooze, SnoozingASelectedCandidateTakesItOutAndKeepsTheFilters)
{
    ListFixture f;
    auto& model = *f.model;
    // Alpha still matches this filter once beta is gone, which lets the test expect the filter to
    // stay.
    model.setCandidateSafetyFilter(CleanupSafety::safe);
    model.snoozeCandidate(f.candidateNamed("beta"), ZireviDU::CleanupIgnoreDuration::untilShownAgain);
    // These names come from the report and not from the filtered rows, so old.log is listed
    // although the filter admits safe candidates only.
    EXPECT_EQ(f.reportNames(), (std::vector<std::string>{"alpha", "old.log"}));
    EXPECT_EQ(f.selectedNames(), std::vector<std::string>{"alpha"});
    EXPECT_EQ(model.selectedCount(), 1);
    EXPECT_EQ(model.candidateSafetyFilter(), CleanupSafety::safe);
    EXPECT_EQ(model.ignoredCandidateCount(), 1);
    ASSERT_EQ(model.ignoredItems().size(), 1u);

    // Ending the snooze counts it down but brings the candidate back only with the next scan.
    EXPECT_TRUE(model.removeIgnoredItem(model.ignoredItems()[0].id));
    EXPECT_EQ(model.ignoredCandidateCount(), 0);
    EXPECT_EQ(f.reportNames().size(), 2u);
}

TEST(CleanerViewModelSnooze, AReportKeptByAnExportStaysAsItWasWhenTheListChanges)
{
    ListFixture f;
    auto& model = *f.model;
    // Shares ownership of the current report. The snooze has to publish a new one with two
    // candidates; editing the shared one in place would change what this pointer sees.
    const auto kept = model.sharedReport();
    model.snoozeCandidate(f.candidateNamed("beta"), ZireviDU::CleanupIgnoreDuration::untilShownAgain);
    EXPECT_EQ(kept->candidates.size(), 3u);
    EXPECT_EQ(model.report().candidates.size(), 2u);
    // Compares addresses: both accessors must lead to the same object, not to equal copies.
    EXPECT_EQ(&model.report(), model.sharedReport().get());
}

// A screen's rows point into the report until it hears of the new one: the old report is let go
// only after every screen has heard, whether a scan or a snooze replaced it.
TEST(CleanerViewModelList, TheOldReportOutlivesTheSignalsOfTheNewOne)
{
    ListFixture f;
    auto& model = *f.model;
    // A weak pointer, so that the test does not keep the report alive itself and spoil what it
    // measures.
    std::weak_ptr<const ScanReport> old;
    std::vector<bool> heldWhenHeard;
    QObject::connect(&model, &CleanerViewModel::reportChanged, [&] { heldWhenHeard.push_back(!old.expired()); });

    old = model.sharedReport();
    model.snoozeCandidate(f.candidateNamed("beta"), ZireviDU::CleanupIgnoreDuration::untilShownAgain);
    // Aimed at the current report before each change. The shared pointer returned here is a
    // temporary that ends with the statement, so only the model's side still holds the report when
    // the scan replaces it.
    old = model.sharedReport();
    ASSERT_TRUE(f.scanAndWait(f.locations()));

    // Two entries also mean that the snooze and the scan each announced their report exactly once.
    EXPECT_EQ(heldWhenHeard, (std::vector<bool>{true, true}));
}

TEST(CleanerViewModelSnooze, AFailedSaveKeepsTheCandidateAndShowsTheStoresText)
{
    ListFixture f;
    auto& model = *f.model;
    // Saves fail with this text until the failure is lifted with nullopt further down.
    f.preferences.failSynchronizing("disk full");
    model.snoozeCandidate(f.candidateNamed("beta"), ZireviDU::CleanupIgnoreDuration::untilShownAgain);
    // The candidate leaves the report only once its snooze is saved; otherwise it would vanish
    // from the screen now and return with the next scan.
    EXPECT_EQ(f.reportNames().size(), 3u);
    ASSERT_TRUE(model.errorMessage());
    EXPECT_NE(model.errorMessage()->find("disk full"), std::string::npos);
    EXPECT_EQ(model.errorMessage(), f.ignoreStore->lastErrorMessage());

    f.preferences.failSynchronizing(std::nullopt);
    // The same call succeeds on the second try and also clears the message left by the first.
    model.snoozeCandidate(f.candidateNamed("beta"), ZireviDU::CleanupIgnoreDuration::untilShownAgain);
    EXPECT_FALSE(model.errorMessage());
    EXPECT_EQ(f.reportNames().size(), 2u);
}

TEST(CleanerViewModelSnooze, AFailedClearKeepsTheHiddenCount)
{
    ListFixture f;
    auto& model = *f.model;
    model.snoozeCandidate(f.candidateNamed("beta"), ZireviDU::CleanupIgnoreDuration::untilShownAgain);
    model.snoozeCandidate(f.candidateNamed("alpha"), ZireviDU::CleanupIgnoreDuration::oneWeek);
    ASSERT_EQ(model.ignoredCandidateCount(), 2);
    f.preferences.failSynchronizing("read-only");
    // Ending all snoozes is one save, so its failure must leave both items in place, not just one
    // of them.
    model.clearIgnoredItems();
    EXPECT_EQ(model.ignoredCandidateCount(), 2);
    EXPECT_EQ(model.ignoredItems().size(), 2u);
    ASSERT_TRUE(model.errorMessage());

    f.preferences.failSynchronizing(std::nullopt);
    model.clearIgnoredItems();
    EXPECT_EQ(model.ignoredCandidateCount(), 0);
    EXPECT_TRUE(model.ignoredItems().empty());
    EXPECT_FALSE(model.errorMessage());
}

TEST(CleanerViewModelSnooze, ACandidateOutsideTheReportTouchesNothing)
{
    ListFixture f;
    auto& model = *f.model;
    // Only the id is changed, while path and name stay those of beta, so the model has to look the
    // candidate up by id.
    auto outsider = f.candidateNamed("beta");
    outsider.id = "userCaches:/elsewhere";
    model.snoozeCandidate(outsider, ZireviDU::CleanupIgnoreDuration::oneDay);
    // The store is read directly: a snooze saved for a candidate that is not in the report would
    // go unnoticed in the model's list.
    EXPECT_TRUE(f.ignoreStore->items().empty());
    EXPECT_EQ(f.reportNames().size(), 3u);
}
