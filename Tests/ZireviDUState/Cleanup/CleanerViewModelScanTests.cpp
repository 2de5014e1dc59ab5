/*
 * Checks the view model's scan from start to finished report: phases, progress, default selection,
 * skipped places, snoozes, and what happens when a scan is overtaken, cancelled or cleared. Scans
 * run in the background and their results arrive through the event loop. Tests about timing
 * therefore hold the work at a gate, act on the model meanwhile, then open the gate and give a
 * late result time to arrive. Some tests scan real fixture files, others replace the scan service
 * with a function that returns made-up candidates.
 */
#include "CleanerViewModelFixture.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace CleanerCore;
using ZireviDU::CleanerViewModel;
using Phase = CleanerViewModel::Phase;

namespace {

// Records every phase and every progress value the screens are told about.
struct Observer {
    // The slots capture this, so an observer must stay where it was built. Inside them the member
    // is written as this->model because the plain name means the constructor's parameter, which
    // they do not capture.
    explicit Observer(CleanerViewModel& model) : model(model)
    {
        QObject::connect(&model, &CleanerViewModel::phaseChanged, [this] { phases.push_back(this->model.phase()); });
        QObject::connect(&model, &CleanerViewModel::scanProgressChanged,
                         [this] { progress.push_back(this->model.scanProgress()); });
    }
    CleanerViewModel& model;
    std::vector<Phase> phases;
    // Values are copied when the signal arrives, so the whole history can be checked after the
    // model has moved on.
    std::vector<StorageScanProgress> progress;
};

// A progress value that can be recognised later by its item count.
StorageScanProgress marker(std::int64_t items, double fraction = 0.5)
{
    StorageScanProgress progress;
    progress.completedItems = items;
    progress.fractionCompleted = fraction;
    return progress;
}

// Needs no file on disk. No display name is given, so the last part of the path serves as one:
// /bb/item is shown as item.
CleanupCandidate fakeCandidate(const std::string& path, std::int64_t size = 10, bool selected = true)
{
    return CleanupCandidate::make(Platform::FileURL::fileURLWithPath(path), std::nullopt, CleanupCategory::userCaches,
                                  size, std::nullopt, std::nullopt, selected, CleanupSafety::safe, false, std::nullopt);
}

// A scanner that reports `marker(items)` and returns one candidate named after the location,
// waiting on the gate of its location first.
struct GatedScanner {
    // Keyed by the path of the first location; a path without a gate makes at() throw. The gates
    // belong to the test.
    std::map<std::string, Gate*> gates;
    // Atomic because the scan raises it in the background while the test polls it.
    std::atomic<int> finished{0};

    auto function()
    {
        return [this](const std::vector<ScanLocation>& locations, Platform::Date now,
                      const std::function<void(const StorageScanProgress&)>& progress, std::stop_token stop) {
            const auto& root = locations.at(0).rootURL.path();
            // Reported before the wait, so the value is out while the scan is held. The path's
            // length tells scans apart: /a gives 2 and /bb gives 3.
            progress(marker(root.size()));
            gates.at(root)->wait(stop);
            ++finished;
            return ScanReport::make(now, {fakeCandidate(root + "/item")}, {});
        };
    }
};

}  // namespace

TEST(CleanerViewModelScan, AFreshModelIsIdleWithTheSnoozeStoresState)
{
    CleanerViewModelFixture f;
    // Put in before the model starts, so the store finds the damaged list as it loads and the
    // model begins with the store's message.
    f.preferences.setData("ignore", "not json");
    auto& model = f.start();
    EXPECT_EQ(model.phase(), Phase::idle);
    EXPECT_FALSE(model.isBusy());
    EXPECT_TRUE(model.report().candidates.empty());
    EXPECT_EQ(model.selectedCount(), 0);
    EXPECT_TRUE(model.categorySummaries().empty());
    EXPECT_EQ(model.scanProgress(), StorageScanProgress::empty());
    EXPECT_FALSE(model.lastCleanResult());
    ASSERT_TRUE(model.errorMessage());
    EXPECT_EQ(*model.errorMessage(), *f.ignoreStore->lastErrorMessage());
}

TEST(CleanerViewModelScan, ScansAFixtureHomeAndSelectsExactlyTheDefaults)
{
    CleanerViewModelFixture f;
    f.tree.file("home/tester/.cache/small", 1000).file("home/tester/.cache/big/blob", 50000);
    f.tree.file("home/tester/.cache-review/tool", 9000);
    auto& model = f.start();
    // Attached after the start, so the phases begin with the scan and not with the initial idle
    // state.
    Observer observer(model);
    // Listed first on purpose: the order of the report must come from safety and size, not from
    // the order of the locations.
    const auto reviewLocation = CleanerViewModelFixture::location(f.tree.path("home/tester/.cache-review"), false,
                                                                  CleanupSafety::caution);
    ASSERT_TRUE(f.scanAndWait({reviewLocation, CleanerViewModelFixture::location(f.cache())}));

    EXPECT_EQ(observer.phases, (std::vector<Phase>{Phase::scanning, Phase::ready}));
    EXPECT_EQ(f.reportNames(), (std::vector<std::string>{"big", "small", "tool"}));  // safe first, then by size
    // The tool is larger than small but needs caution, so it starts unselected.
    EXPECT_EQ(f.selectedNames(), (std::vector<std::string>{"big", "small"}));
    EXPECT_EQ(model.selectedCount(), 2);
    EXPECT_FALSE(model.selectionContainsNonSafe());
    // Stops the test if there are fewer than two values, because the second to last is read below.
    ASSERT_GE(observer.progress.size(), 2u);
    // The last signal is the reset after the scan, which is why the value of interest is the one
    // before it.
    EXPECT_EQ(observer.progress.back(), StorageScanProgress::empty());
    // The bar, which reads the finer fraction, never reads "100%" while the list is being
    // prepared: the scanner's whole fills nine tenths of it, the preparation the rest but for the
    // last hundredth. The record's own fraction is the scanner's: whole once it has finished.
    const auto& last = observer.progress[observer.progress.size() - 2];
    EXPECT_EQ(last.finerPercentage(), 99);
    EXPECT_EQ(last.fractionCompleted, 1.0);
    for (const auto& value : observer.progress)
        EXPECT_LT(value.finerPercentage(), 100);
    EXPECT_EQ(model.scanProgress(), StorageScanProgress::empty());
    ASSERT_EQ(model.categorySummaries().size(), 1u);
    EXPECT_EQ(model.categorySummaries()[0].bytes, model.report().reclaimableBytes());
}

TEST(CleanerViewModelScan, AVanishedLocationBecomesASkippedItem)
{
    CleanerViewModelFixture f;
    f.tree.file("home/tester/.cache/a", 10);
    auto& model = f.start();
    // The second folder is never created. A missing place must not fail the scan: the other one is
    // still listed and the phase ends at ready.
    ASSERT_TRUE(f.scanAndWait({CleanerViewModelFixture::location(f.cache()),
                               CleanerViewModelFixture::location(f.tree.path("home/tester/gone"))}));
    EXPECT_EQ(model.phase(), Phase::ready);
    EXPECT_EQ(f.reportNames(), std::vector<std::string>{"a"});
    ASSERT_EQ(model.report().skippedItems.size(), 1u);
    EXPECT_EQ(model.report().skippedItems[0].url.path(), f.tree.path("home/tester/gone"));
}

TEST(CleanerViewModelScan, ALaterScanWinsAndTheEarlierOnesProgressNeverShows)
{
    // Declared before the fixture and so destroyed after it, since scans wait on these gates.
    Gate gateA, gateB;
    CleanerViewModelFixture f;
    f.gates = {&gateA, &gateB};
    GatedScanner scanner;
    scanner.gates = {{"/a", &gateA}, {"/bb", &gateB}};
    f.services.scan = scanner.function();
    auto& model = f.start();
    model.scan(std::vector{CleanerViewModelFixture::location("/a")});
    // The first scan must really be inside the scanner before the second begins; otherwise it
    // might be dropped without ever having run.
    ASSERT_TRUE(gateA.waitForArrivals());
    model.scan(std::vector{CleanerViewModelFixture::location("/bb")});
    Observer observer(model);
    ASSERT_TRUE(gateB.waitForArrivals());
    // The overtaken scan is let go first, while the second is still held, so its result comes at
    // the moment when it could do harm.
    gateA.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scanner.finished == 1; }));
    // Runs the event loop a little longer, so that a result or progress value wrongly passed on
    // would arrive before the checks.
    QTest::qWait(20);
    EXPECT_EQ(model.phase(), Phase::scanning);
    gateB.open();
    ASSERT_TRUE(f.waitUntilIdle());
    EXPECT_EQ(f.reportNames(), std::vector<std::string>{"item"});
    // Both scans return a candidate named item, so only the path shows whose report was taken.
    EXPECT_EQ(model.report().candidates[0].url.path(), "/bb/item");
    for (const auto& value : observer.progress)
        EXPECT_NE(value.completedItems, 2) << "progress of the first scan";
}

TEST(CleanerViewModelScan, CancellingARescanKeepsTheReportSelectionAndFilters)
{
    Gate gate;
    CleanerViewModelFixture f;
    f.tree.file("home/tester/.cache/a", 4096).file("home/tester/.cache/b", 8192);
    auto& model = f.start();
    ASSERT_TRUE(f.scanCacheAndWait());
    // Departs from the default selection, so a report applied anew would be noticed: it would
    // select a again.
    model.setSelected(f.candidateNamed("a"), false);
    model.setCandidateSearchText("b");
    model.setCandidateGroupingMode(ZireviDU::CandidateListGroupingMode::category);

    f.gates = {&gate};
    bool resultReturned = false;
    // This form of scan takes a function that works out the locations. The gate holds it there, so
    // the cancel comes before a single folder is scanned.
    model.scan([&gate, &resultReturned] {
        gate.wait();
        resultReturned = true;
        return ZireviDU::ScanLocationResolution{};
    });
    ASSERT_TRUE(gate.waitForArrivals());
    // The phase changes at once, without waiting for the held function. It becomes ready and not
    // idle because the earlier report is still there.
    model.cancelCurrentOperation();
    EXPECT_EQ(model.phase(), Phase::ready);
    // Only now does the function return. Its empty set of locations, if used, would replace the
    // report with an empty one.
    gate.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return resultReturned; }));
    QTest::qWait(20);
    EXPECT_EQ(model.phase(), Phase::ready);
    EXPECT_EQ(f.reportNames(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(f.selectedNames(), std::vector<std::string>{"b"});
    EXPECT_EQ(model.candidateSearchText(), "b");
    EXPECT_EQ(model.scanProgress(), StorageScanProgress::empty());
}

TEST(CleanerViewModelScan, ClearingMidScanDropsTheLateResult)
{
    Gate gate;
    CleanerViewModelFixture f;
    f.tree.file("home/tester/.cache/a", 100);
    auto& model = f.start();
    f.gates = {&gate};
    std::atomic<bool> returned = false;
    auto locations = f.cacheLocations();
    // The locations are captured by value, so the background work has its own copy; the gate and
    // the flag are shared by reference.
    model.scan([&, locations] {
        gate.wait();
        returned = true;
        // Real locations this time: if the late answer were used, the scan would find the file a
        // and the report would not stay empty.
        return ZireviDU::ScanLocationResolution{locations, {}, {}};
    });
    ASSERT_TRUE(gate.waitForArrivals());
    // Unlike a cancel, this ends at idle, and a late result must not bring the model back to
    // scanning or ready.
    model.clearScanResults();
    EXPECT_EQ(model.phase(), Phase::idle);
    gate.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return returned.load(); }));
    QTest::qWait(50);
    EXPECT_EQ(model.phase(), Phase::idle);
    EXPECT_TRUE(model.report().candidates.empty());
}

TEST(CleanerViewModelScan, RunningApplicationsAreAskedOnlyForAppCacheCandidates)
{
    CleanerViewModelFixture f;
    f.tree.file("home/tester/.cache/a", 100);
    int asked = 0;
    // Counts the calls in place of looking at real processes. The only candidate is a user cache,
    // so the question is never put.
    f.services.runningApplications = [&asked] {
        ++asked;
        return std::vector<AppCacheRunningApplicationIdentity>{};
    };
    f.start();
    ASSERT_TRUE(f.scanCacheAndWait());
    EXPECT_EQ(asked, 0);
}

TEST(CleanerViewModelScan, SnoozedCandidatesAreHiddenFromANewReport)
{
    CleanerViewModelFixture f;
    // The sizes double from a to c, which fixes the order by size: c before b, with a hidden.
    f.tree.file("home/tester/.cache/a", 4096).file("home/tester/.cache/b", 8192).file("home/tester/.cache/c", 16384);
    auto& model = f.start();
    ASSERT_TRUE(f.scanCacheAndWait());
    model.snoozeCandidate(f.candidateNamed("a"), ZireviDU::CleanupIgnoreDuration::untilShownAgain);
    model.snoozeCandidate(f.candidateNamed("b"), ZireviDU::CleanupIgnoreDuration::oneDay);
    f.now = f.now.addingSeconds(86400);  // b's snooze has ended
    ASSERT_TRUE(f.scanCacheAndWait());
    EXPECT_EQ(f.reportNames(), (std::vector<std::string>{"c", "b"}));
    // Only the lasting snooze of a still counts.
    EXPECT_EQ(model.ignoredCandidateCount(), 1);
    EXPECT_EQ(model.ignoredItems().size(), 1u);
    EXPECT_EQ(f.ignoreStore->items().size(), 1u);  // the expired snooze was pruned
}

TEST(CleanerViewModelScan, ASnoozeEndingWhileTheListIsPreparedShowsItsCandidateInItsPlace)
{
    Gate gate;
    CleanerViewModelFixture f;
    f.gates = {&gate};
    // Off during the first scan, which is needed only to have candidates to snooze, and on for the
    // second, which has to be held.
    std::atomic<bool> gated{false};
    f.services.scan = [&](const std::vector<ScanLocation>&, Platform::Date now,
                          const std::function<void(const StorageScanProgress&)>&, std::stop_token stop) {
        if (gated)
            gate.wait(stop);
        // The small sizes make the totals below easy to trace: with a hidden, 20 + 10 = 30.
        return ScanReport::make(now, {fakeCandidate("/c/a", 30), fakeCandidate("/c/b", 20), fakeCandidate("/c/c", 10)},
                                {});
    };
    auto& model = f.start();
    ASSERT_TRUE(f.scanAndWait({CleanerViewModelFixture::location("/c")}));
    model.snoozeCandidate(f.candidateNamed("a"), ZireviDU::CleanupIgnoreDuration::untilShownAgain);
    model.snoozeCandidate(f.candidateNamed("b"), ZireviDU::CleanupIgnoreDuration::oneDay);
    gated = true;
    model.scan(std::vector{CleanerViewModelFixture::location("/c")});
    // When the scan is known to be held, b is still snoozed; the clock moves on only after that.
    // The model must therefore judge the snooze again once the scan returns.
    ASSERT_TRUE(gate.waitForArrivals());
    f.now = f.now.addingSeconds(86400);  // b's snooze ends while the scan runs
    gate.open();
    ASSERT_TRUE(f.waitUntilIdle());
    // b comes back ahead of c because it is larger, not at the end as a late addition.
    EXPECT_EQ(f.reportNames(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(f.selectedNames(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(model.selectedCount(), 2);
    // The selection, its size and the category summary must all include b: 20 + 10 bytes.
    EXPECT_EQ(model.selectedBytes(), 30);
    EXPECT_EQ(model.ignoredCandidateCount(), 1);
    ASSERT_EQ(model.categorySummaries().size(), 1u);
    EXPECT_EQ(model.categorySummaries()[0].bytes, 30);
    // The search texts came prepared with the list, made again with it: a search finds each
    // candidate at its own place.
    const ZireviDU::RedozuCopy english(ZireviDU::AppLanguage::english);
    for (const std::string name : {"b", "c"}) {
        // The text is the candidate's whole path, which fits one candidate only. If search texts
        // and rows were one place apart, /c/b would turn up c.
        model.setCandidateSearchText("/c/" + name);
        const auto sections = model.visibleCandidateSections(english);
        ASSERT_EQ(sections.size(), 1u) << name;
        ASSERT_EQ(sections[0].candidates.size(), 1u) << name;
        EXPECT_EQ(sections[0].candidates[0].displayName, name);
    }
}
