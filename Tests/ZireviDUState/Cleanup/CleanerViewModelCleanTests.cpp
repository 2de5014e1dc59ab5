/*
 * Runs scans, cleans and undos of the view model on real files in a temporary home and trash, with
 * single services replaced by ones that fail, wait or note their input. The work is done on a
 * worker while the test turns the event loop, so a test starts an operation, waits until the model
 * is idle and then reads phase, report, notice and last result. Gates hold the worker inside a
 * service where the moment matters. History entries reach the file on their own schedule, so the
 * log is waited for separately.
 */
#include "CleanerViewModelFixture.h"
#include "Platform/FileSystem/FaultInjectingFileSystem.h"
#include "ZireviDU/State/Cleanup/CleanupAccessBlocking.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <atomic>

using namespace CleanerCore;
using ZireviDU::CleanerViewModel;
using Phase = CleanerViewModel::Phase;

namespace {

// Three cache items of distinct sizes, scanned and all selected.
struct ScannedFixture : CleanerViewModelFixture {
    // Replacements for services and audit operations belong in prepare: it runs once the files
    // exist but before start() and the first scan, so the model works with them from the
    // beginning.
    explicit ScannedFixture(const std::function<void(CleanerViewModelFixture&)>& prepare = {})
    {
        tree.file("home/tester/.cache/a", 4096).file("home/tester/.cache/b", 8192).file("home/tester/.cache/c", 16384);
        if (prepare)
            prepare(*this);
        start();
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(scanCacheAndWait());
    }
    // Sorted because a directory iterator gives no fixed order. It throws if the trash has no
    // files folder, so it is called only after something was moved there.
    std::vector<std::string> trashNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(environment.homeTrash() + "/files"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Takes pointers so the candidates are not copied into the list; they have to live until the call
// returns.
std::unordered_set<std::string> idsOf(std::initializer_list<const CleanupCandidate*> candidates)
{
    std::unordered_set<std::string> ids;
    for (const auto* candidate : candidates)
        ids.insert(candidate->id);
    return ids;
}

}  // namespace

TEST(CleanupAccessBlocking, TheMostSpecificFailedRootGivesTheReason)
{
    // The second root ends in a slash and must still match /r/a itself. The root /s is given twice
    // to show which of its reasons counts.
    const ZireviDU::CleanupAccessBlocking blocking({
        SkippedItem::make(Platform::FileURL::fileURLWithPath("/r"), "outer"),
        SkippedItem::make(Platform::FileURL::fileURLWithPath("/r/a/"), "inner"),
        SkippedItem::make(Platform::FileURL::fileURLWithPath("/s"), "first"),
        SkippedItem::make(Platform::FileURL::fileURLWithPath("/s"), "replaced"),
    });
    struct Case {
        const char* path;
        std::optional<std::string> reason;
    };
    // /r/a/x lies below both /r and /r/a, and the longer root gives "inner". /r/ab only shares
    // letters with /r/a, so it falls back to /r and "outer". For /s the later reason replaces the
    // earlier one.
    const Case cases[] = {
        {"/r/a/x", "inner"}, {"/r/a", "inner"}, {"/r/ab", "outer"}, {"/r", "outer"},
        {"/s/x", "replaced"}, {"/sx/y", std::nullopt}, {"/t", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto candidate = CleanupCandidate::make(Platform::FileURL::fileURLWithPath(c.path), std::nullopt,
                                                      CleanupCategory::customFolder, 1, std::nullopt, std::nullopt,
                                                      false, CleanupSafety::manualReview, false, std::nullopt);
        EXPECT_EQ(blocking.reasonBlocking(candidate), c.reason) << c.path;
    }
    // Longer paths come first, so a search from the front meets the most specific root before its
    // parents; equal lengths go by text. The accented path takes three bytes in UTF-8 yet stands
    // among the two-character paths, so length is not counted in bytes.
    EXPECT_EQ(ZireviDU::CleanupAccessBlocking::sortAccessBlockedRoots({"/b", "/a", "/ccc", "/é"}),
              (std::vector<std::string>{"/ccc", "/a", "/b", "/é"}));
}

TEST(CleanerViewModelClean, MovesTheSelectionToTheTrashAndRecordsIt)
{
    ScannedFixture f;
    auto& model = *f.model;
    model.setSelected(f.candidateNamed("b"), false);
    model.cleanSelected(CleaningMode::moveToTrash);
    // The phase changes within the call itself, before the event loop runs, so nothing can see the
    // model as ready once a clean was accepted.
    EXPECT_EQ(model.phase(), Phase::cleaning);
    ASSERT_TRUE(f.waitUntilIdle());
    EXPECT_EQ(model.phase(), Phase::finished);
    // Items that were moved leave the report; the one taken out of the selection stays.
    EXPECT_EQ(f.reportNames(), std::vector<std::string>{"b"});
    EXPECT_EQ(f.trashNames(), (std::vector<std::string>{"a", "c"}));
    ASSERT_TRUE(model.lastCleanResult());
    EXPECT_EQ(model.lastCleanResult()->cleanedItems.size(), 2u);
    EXPECT_FALSE(model.errorMessage());
    EXPECT_TRUE(model.canUndoLastTrashClean());
    ASSERT_EQ(model.auditEntries().size(), 1u);
    EXPECT_EQ(model.auditEntries()[0].succeededItemCount, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.auditFile().size() == 1; }));
    // The record the clean kept as it went has done its work once the entry is on the disk.
    const auto folder = f.auditURL().deletingLastPathComponent().path();
    // The record lies beside the log with ".journal-" in its name. Its removal may follow the
    // entry's arrival in the log, so it is waited for and not checked once.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().find(".journal-") != std::string::npos)
                return false;
        return true;
    }));
}

// A clean whose record cannot be begun (here the history's folder is full) moves nothing: each
// item fails with the reason, the notice says it, and the history records the refused clean. When
// the history cannot be written either (the same full disk), the notice still gives the refusal
// first and then says that the history was not saved.
TEST(CleanerViewModelClean, ACleanWhoseRecordCannotBeBegunMovesNothingAndSaysWhy)
{
    struct Case {
        const char* name;
        bool historyFullToo;
    };
    for (const Case c : {Case{"the history has room", false}, Case{"the history is on the full disk too", true}}) {
        SCOPED_TRACE(c.name);
        // Declared before the fixture, so it outlives the model and the operations that write
        // through it.
        Platform::FaultInjectingFileSystem fullDisk;
        bool handedOver = false;
        ScannedFixture f([&](CleanerViewModelFixture& fixture) {
            // The record goes through a file system whose writes in the history's folder fail.
            fullDisk.failBelow(Platform::FileOperation::writeAll,
                               fixture.auditURL().deletingLastPathComponent().path(), ENOSPC);
            const CleanupAuditStore onFullDisk(fixture.auditURL(), fullDisk);
            // With the whole set of operations replaced, both the record and the log entry meet
            // the full disk. Otherwise only beginning the record does, and the append still goes
            // to the working file system.
            if (c.historyFullToo)
                fixture.auditOperations = ZireviDU::AsyncCleanupAuditStore::Operations::of(onFullDisk);
            else
                fixture.auditOperations.beginJournal = [&fullDisk, onFullDisk](const CleanJournal::Beginning& begun) {
                    return std::shared_ptr<CleanJournal>(CleanJournal::begin(onFullDisk, fullDisk, begun));
                };
            // Kept before the replacement so that the wrapper can pass the work on; all it adds is
            // the note that the cleaner was reached.
            auto standardClean = fixture.services.clean;
            fixture.services.clean = [&, standardClean](const auto& candidates, const auto& locations,
                                                        CleaningMode mode, const auto& policy, std::stop_token stop,
                                                        CleanJournal* journal) {
                handedOver = true;
                return standardClean(candidates, locations, mode, policy, stop, journal);
            };
        });
        auto& model = *f.model;
        // The third argument is the caller's own text for failed items. A refusal must replace it,
        // or the user would read that items failed and not why.
        model.cleanSelected(CleaningMode::moveToTrash, std::nullopt, std::string("Some items failed"));
        ASSERT_TRUE(f.waitUntilIdle());
        // The refusal comes before the cleaner is called, so nothing could have been moved even in
        // part.
        EXPECT_FALSE(handedOver);
        EXPECT_TRUE(f.tree.exists("home/tester/.cache/a") && f.tree.exists("home/tester/.cache/b") &&
                    f.tree.exists("home/tester/.cache/c"));
        const std::string said = "Nothing was moved: the record of this clean could not be written in " +
                                 f.auditURL().deletingLastPathComponent().path() + " (No space left on device)";
        ASSERT_TRUE(model.lastCleanResult());
        EXPECT_TRUE(model.lastCleanResult()->cleanedItems.empty());
        ASSERT_EQ(model.lastCleanResult()->failedItems.size(), 3u);
        for (const auto& failed : model.lastCleanResult()->failedItems)
            EXPECT_EQ(failed.reason.storedText(), said) << failed.candidate.displayName;
        EXPECT_EQ(f.reportNames().size(), 3u);
        // The notice may still change when the append's answer arrives, so it is read only after
        // the recording has ended.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isRecordingHistory(); }));
        if (c.historyFullToo) {
            // The answer of the failed append adds its own line and keeps what was there.
            // Overwriting the notice would hide why nothing was moved.
            EXPECT_EQ(model.errorMessage(), said + "\nThe cleanup history could not be saved either.")
                << "the refusal stays first in the notice";
            EXPECT_TRUE(f.auditFile().empty());
        } else {
            EXPECT_EQ(model.errorMessage(), said) << "the notice says why, not only that items failed";
            ASSERT_EQ(f.auditFile().size(), 1u);
            EXPECT_EQ(f.auditFile()[0].failedItemCount, 3);
            EXPECT_EQ(f.auditFile()[0].succeededItemCount, 0);
        }
    }
}

// An error no one foresaw, thrown on the worker where the record begins or where the clean runs,
// refuses the clean with that error as its reason and leaves the program running: nothing moves
// when the record could not begin, every item fails with the reason, and the notice says it.
TEST(CleanerViewModelClean, AnUnforeseenErrorOnTheWorkerRefusesTheCleanWithItsReason)
{
    struct Case {
        const char* name;
        bool inTheRecord;
    };
    for (const Case c : {Case{"beginning the record", true}, Case{"cleaning", false}}) {
        SCOPED_TRACE(c.name);
        ScannedFixture f([&](CleanerViewModelFixture& fixture) {
            if (c.inTheRecord)
                fixture.auditOperations.beginJournal =
                    [](const CleanJournal::Beginning&) -> std::shared_ptr<CleanJournal> {
                    throw std::length_error("record too long");
                };
            else
                fixture.services.clean = [](const auto&, const auto&, CleaningMode, const auto&, std::stop_token,
                                            CleanJournal*) -> CleanResult {
                    // Thrown before any item is moved, so the files are in place in this case as
                    // well as when the record could not begin.
                    throw std::length_error("record too long");
                };
        });
        auto& model = *f.model;
        model.cleanSelected(CleaningMode::moveToTrash, std::nullopt, std::string("Some items failed"));
        ASSERT_TRUE(f.waitUntilIdle());
        EXPECT_EQ(model.phase(), Phase::finished);
        EXPECT_TRUE(f.tree.exists("home/tester/.cache/a") && f.tree.exists("home/tester/.cache/b") &&
                    f.tree.exists("home/tester/.cache/c"));
        const std::string said = "The work stopped on an unexpected error: record too long";
        ASSERT_TRUE(model.lastCleanResult());
        ASSERT_EQ(model.lastCleanResult()->failedItems.size(), 3u);
        for (const auto& failed : model.lastCleanResult()->failedItems)
            EXPECT_EQ(failed.reason, Platform::FailureReason::unexpected("record too long"));
        EXPECT_EQ(model.errorMessage(), said);
        // Gives the reason of the notice as a code too, so it can be told apart without comparing
        // texts.
        ASSERT_TRUE(model.noticeRefusal());
        EXPECT_EQ(model.noticeRefusal()->code, Platform::FailureReason::Code::unexpectedFailure);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isRecordingHistory(); }));
        if (c.inTheRecord) {
            ASSERT_EQ(model.auditEntries().size(), 1u) << "the refused clean is in the history";
            EXPECT_EQ(model.auditEntries()[0].failedItemCount, 3);
        } else {
            // Only the record the clean began can tell what moved before the error: it is left
            // for the next start's recovery, and no entry is made now.
            EXPECT_TRUE(model.auditEntries().empty());
            bool recordLeft = false;
            for (const auto& entry :
                 std::filesystem::directory_iterator(f.auditURL().deletingLastPathComponent().path()))
                recordLeft = recordLeft || entry.path().filename().string().find(".journal-") != std::string::npos;
            EXPECT_TRUE(recordLeft);
        }
        // The model still works: a scan runs again.
        EXPECT_TRUE(f.scanCacheAndWait());
        // The three files are still in place, so a fresh scan finds each of them again.
        EXPECT_EQ(f.reportNames().size(), 3u);
    }
}

// A scan that an unforeseen error stops ends with the error as its notice, the last list kept.
TEST(CleanerViewModelScan, AnUnforeseenErrorOnTheWorkerEndsTheScanWithItsReason)
{
    // Off during the fixture's own scan, so there is a list to keep when the second scan fails.
    // Atomic because the test sets it and the scan on the worker reads it.
    std::atomic<bool> fails = false;
    ScannedFixture f([&](CleanerViewModelFixture& fixture) {
        auto scan = fixture.services.scan;
        fixture.services.scan = [&fails, scan](const auto& locations, Platform::Date now, const auto& progress,
                                               std::stop_token stop) {
            if (fails)
                throw std::runtime_error("the walk broke");
            return scan(locations, now, progress, stop);
        };
    });
    fails = true;
    // True although the scan failed: the result tells that the model came to rest, not that a new
    // list arrived.
    ASSERT_TRUE(f.scanCacheAndWait());
    EXPECT_EQ(f.model->phase(), Phase::ready);
    EXPECT_EQ(f.model->errorMessage(), "The work stopped on an unexpected error: the walk broke");
    EXPECT_EQ(f.reportNames().size(), 3u);
}

// A clean that ended but whose entry the history could not take (a full disk): its record keeps
// the entry, and the next start stores the clean as it ended, with its failures and their
// reasons, not as a clean that never ended.
TEST(CleanerViewModelClean, ACleanWhoseEntryCouldNotBeSavedIsStoredAtTheNextStartWithItsFailures)
{
    ScannedFixture f([](CleanerViewModelFixture& fixture) {
        // Answers that the entry was not persisted and writes nothing, which leaves the clean's
        // own record as the only trace on disk.
        fixture.auditOperations.append = [](const CleanupAuditEntry& entry, std::int64_t) {
            return CleanupAuditAppendResult{{entry}, false};
        };
        auto standardClean = fixture.services.clean;
        fixture.services.clean = [standardClean](const std::vector<CleanupCandidate>& candidates,
                                                 const auto& locations, CleaningMode mode, const auto& policy,
                                                 std::stop_token stop, CleanJournal* journal) {
            // Item b is taken out before the standard clean, which holds the record, so that clean
            // knows only of a and c. The failure of b joins the result afterwards. Finding it
            // again after recovery therefore shows that the finished entry went into the record,
            // not just the moves.
            std::vector<CleanupCandidate> moving;
            std::vector<FailedCleanItem> failed;
            for (const auto& candidate : candidates) {
                if (candidate.displayName == "b")
                    failed.push_back({candidate, Platform::FailureReason::givenText("The disk is full"), std::nullopt,
                                      std::nullopt, std::nullopt});
                else
                    moving.push_back(candidate);
            }
            auto result = standardClean(moving, locations, mode, policy, stop, journal);
            result.failedItems.insert(result.failedItems.end(), failed.begin(), failed.end());
            return result;
        };
    });
    f.model->cleanSelected(CleaningMode::moveToTrash);
    ASSERT_TRUE(f.waitUntilIdle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.model->isRecordingHistory(); }));
    // Copied, because the model that owns the list is destroyed next.
    const auto shown = f.model->auditEntries().at(0);
    ASSERT_EQ(shown.failedItemCount, 1);
    // The model goes before the store it writes through, and both go before recovery reads the
    // folder, so no work of the first run is still under way.
    f.model.reset();
    f.auditStore.reset();  // the program ends

    const CleanupAuditStore store(f.auditURL(), f.fileSystem);
    // Uses a plain store over the fixture's file system, without the failing append, so this time
    // the entry can be saved.
    const auto recovery = CleanJournal::recoverInterrupted(store, f.fileSystem);
    ASSERT_EQ(recovery.entries.size(), 1u);
    const auto stored = store.loadEntries(100);
    ASSERT_EQ(stored.size(), 1u);
    // Together with the equal id below, this separates a clean that ended but was not saved from
    // one that broke off.
    EXPECT_FALSE(stored[0].wasInterrupted);
    EXPECT_EQ(stored[0].id, shown.id);
    EXPECT_EQ(stored[0].succeededItemCount, 2);
    EXPECT_EQ(stored[0].failedItemCount, 1);
    EXPECT_EQ(stored[0].failureReasons, std::vector<std::string>{"The disk is full"});
    EXPECT_EQ(stored[0].cleanedItems.size(), 2u);
}

TEST(CleanerViewModelClean, BlockedFoldersFailWithTheirReasonAndAreNeverHandedToTheCleaner)
{
    CleanerViewModelFixture f;
    f.tree.file("home/tester/.cache/app", 4096).file("home/tester/.cache/apple", 4096).file("home/tester/.cache/x", 4096);
    // Filled on the worker by the wrapper and read here only after the model is idle.
    std::vector<std::string> handedOver;
    auto standardClean = f.services.clean;
    f.services.clean = [&, standardClean](const std::vector<CleanupCandidate>& candidates, const auto& locations,
                                          CleaningMode mode, const CleanupEligibilityPolicy& policy, std::stop_token stop, CleanJournal* journal) {
        for (const auto& candidate : candidates)
            handedOver.push_back(candidate.displayName);
        return standardClean(candidates, locations, mode, policy, stop, journal);
    };
    auto& model = f.start();
    const auto locations = f.cacheLocations();
    const auto cache = f.cache();
    int opened = 0, closed = 0;
    // The scan is given a function that yields the locations with an opener. The opener returns
    // the folders it could not open and a callback for the end of the operation, and the counters
    // follow both.
    model.scan([&, locations, cache] {
        return ZireviDU::ScanLocationResolution{locations, {}, [&, cache] {
            ++opened;
            return ZireviDU::OperationAccess{{SkippedItem::make(Platform::FileURL::fileURLWithPath(cache + "/app"), "no access"),
                                              SkippedItem::make(Platform::FileURL::fileURLWithPath(cache + "/x"), "x gone")},
                                             [&] { ++closed; }};
        }};
    });
    ASSERT_TRUE(f.waitUntilIdle());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    // The scan reports the folders it could not open after the scanner's own items.
    ASSERT_EQ(model.report().skippedItems.size(), 2u);
    EXPECT_EQ(model.report().skippedItems[0].reason, "no access");

    // Blocked items can be selected like the others; the blocking takes effect only when the clean
    // sorts out what it may hand over.
    model.selectAllCandidates();
    model.cleanSelected(CleaningMode::moveToTrash);
    ASSERT_TRUE(f.waitUntilIdle());
    // The model kept the opener from the scan and used it again for the clean, so access is opened
    // and closed once for each operation: 1 and 1 after the scan, 2 and 2 now.
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(handedOver, std::vector<std::string>{"apple"});  // "/app" does not block "/apple"
    ASSERT_EQ(model.lastCleanResult()->failedItems.size(), 2u);
    EXPECT_EQ(model.lastCleanResult()->failedItems[0].reason.storedText(), "no access");
    EXPECT_EQ(model.lastCleanResult()->failedItems[1].reason.storedText(), "x gone");
    EXPECT_EQ(model.phase(), Phase::finished);
    // The clean was started without a text for failures, so the model's own one is used.
    EXPECT_EQ(model.errorMessage(), std::optional<std::string>(CleanerViewModel::cleanFailureFallback));
    // Failed items stay in the report, while apple was moved and has left it.
    EXPECT_EQ(f.reportNames(), (std::vector<std::string>{"app", "x"}));
}

TEST(CleanerViewModelClean, APartialCancelKeepsTheRestAndRecordsTheCancel)
{
    // Gate and flag come before the fixture, so they still exist while its worker can touch them.
    Gate gate;
    std::atomic<bool> stopSeen = false;
    ScannedFixture f([&](CleanerViewModelFixture& fixture) {
        auto standardClean = fixture.services.clean;
        fixture.services.clean = [&, standardClean](const std::vector<CleanupCandidate>& candidates,
                                                   const auto& locations, CleaningMode mode,
                                                   const CleanupEligibilityPolicy& policy, std::stop_token stop, CleanJournal* journal) {
            // Moves exactly one item under an empty stop token, so the cancel cannot prevent it.
            // Only then does the wrapper wait and read the real token, which places the cancel
            // after the first move and before the rest.
            auto result = standardClean({candidates.at(0)}, locations, mode, policy, {}, journal);
            gate.wait();
            stopSeen = stop.stop_requested();
            result.wasCancelled = stopSeen;
            return result;
        };
    });
    f.gates = {&gate};
    auto& model = *f.model;
    // The last argument is the text to show on a cancel; the test below leaves it out and gets the
    // fallback.
    model.cleanSelected(CleaningMode::moveToTrash, std::nullopt, std::nullopt, "Stopped.");
    // Without this wait the cancel could come before the clean had begun, which is a different
    // case with an empty result.
    ASSERT_TRUE(gate.waitForArrivals());
    model.cancelCurrentOperation();
    // Cancelling only asks. The phase stays as it is until the worker returns, since items may
    // still be moving.
    EXPECT_EQ(model.phase(), Phase::cleaning);
    gate.open();
    ASSERT_TRUE(f.waitUntilIdle());
    EXPECT_TRUE(stopSeen);
    // A cancelled clean ends in ready, where one that ran through ends in finished.
    EXPECT_EQ(model.phase(), Phase::ready);
    EXPECT_EQ(model.errorMessage(), std::optional<std::string>("Stopped."));
    EXPECT_EQ(f.reportNames(), (std::vector<std::string>{"b", "a"}));  // c, the largest, went first
    ASSERT_EQ(model.auditEntries().size(), 1u);
    EXPECT_TRUE(model.auditEntries()[0].wasCancelled);
    EXPECT_EQ(model.auditEntries()[0].succeededItemCount, 1);
    // The item moved before the cancel can still be brought back.
    EXPECT_TRUE(model.canUndoLastTrashClean());
}

TEST(CleanerViewModelClean, ACleanCancelledBeforeItBeganRecordsAnEmptyCancelledResult)
{
    ScannedFixture f;
    auto& model = *f.model;
    model.cleanSelected(CleaningMode::moveToTrash);
    model.cancelCurrentOperation();
    ASSERT_TRUE(f.waitUntilIdle());
    EXPECT_EQ(model.phase(), Phase::ready);
    ASSERT_TRUE(model.lastCleanResult());
    // Items that a cancel kept from being tried are not counted as failed; both lists are empty
    // and the report keeps all three.
    EXPECT_EQ(*model.lastCleanResult(), (CleanResult{{}, {}, true}));
    EXPECT_EQ(model.errorMessage(), std::optional<std::string>(CleanerViewModel::cleanCancelledFallback));
    EXPECT_EQ(f.reportNames().size(), 3u);
    // Even a clean that moved nothing leaves an entry, marked as cancelled with a count of 0.
    ASSERT_EQ(model.auditEntries().size(), 1u);
    EXPECT_TRUE(model.auditEntries()[0].wasCancelled);
    EXPECT_EQ(model.auditEntries()[0].succeededItemCount, 0);
}

TEST(CleanerViewModelClean, ACleanSupersededByAScanStillLeavesItsAuditEntry)
{
    Gate gate;
    ScannedFixture f([&](CleanerViewModelFixture& fixture) {
        auto standardClean = fixture.services.clean;
        fixture.services.clean = [&, standardClean](const std::vector<CleanupCandidate>& candidates,
                                                   const auto& locations, CleaningMode mode,
                                                   const CleanupEligibilityPolicy& policy, std::stop_token, CleanJournal* journal) {
            // Waits without the stop token, so the request made by the scan cannot release the
            // worker early; only the test opens this gate.
            gate.wait();
            // The moves were under way when the scan asked to stop.
            return standardClean(candidates, locations, mode, policy, {}, journal);
        };
    });
    f.gates = {&gate};
    auto& model = *f.model;
    model.cleanSelected(CleaningMode::moveToTrash);
    ASSERT_TRUE(gate.waitForArrivals());
    // Asked while the clean is held inside its service, so the scan takes its place before any
    // result exists.
    model.scan(f.cacheLocations());
    gate.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.auditFile().size() == 1; }));
    ASSERT_TRUE(f.waitUntilIdle());
    // The files did move, but the result belongs to an operation the scan replaced, so it must not
    // appear as the last clean. The audit entry is what still tells of the moves.
    EXPECT_FALSE(model.lastCleanResult());
    EXPECT_EQ(f.auditFile()[0].succeededItemCount, 3);
    EXPECT_EQ(f.trashNames(), (std::vector<std::string>{"a", "b", "c"}));
    // The list in the model may follow the file by some turns of the event loop, hence its own
    // wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.auditEntries().size() == 1; }));
    EXPECT_EQ(model.restoreCenterSnapshot().trashMovedItemCount(), 3);
}

TEST(CleanerViewModelClean, RefusesWhileBusyAndIdsOutsideTheReport)
{
    ScannedFixture f;
    auto& model = *f.model;
    // A selection snapshot whose only id is not in the report leaves nothing to clean, so the call
    // changes nothing and the phase stays ready.
    ZireviDU::CleanerViewModel::SelectionSnapshot stale;
    stale.ids = {"userCaches:/elsewhere"};
    model.cleanSelected(CleaningMode::moveToTrash, stale);
    EXPECT_EQ(model.phase(), Phase::ready);
    model.undoLastTrashClean({f.candidateNamed("a").id});  // nothing cleaned yet
    EXPECT_EQ(model.phase(), Phase::ready);
    model.scan(f.cacheLocations());
    // Comes while the scan is running and is dropped, not queued: the phase stays scanning and no
    // clean result exists after the scan has ended.
    model.cleanSelected(CleaningMode::moveToTrash);
    EXPECT_EQ(model.phase(), Phase::scanning);
    ASSERT_TRUE(f.waitUntilIdle());
    EXPECT_FALSE(model.lastCleanResult());
}

TEST(CleanerViewModelUndo, RestoresChosenItemsUnselectedInReportOrder)
{
    ScannedFixture f;
    auto& model = *f.model;
    // Copies, taken before the clean empties the report they come from.
    const auto a = f.candidateNamed("a"), b = f.candidateNamed("b"), c = f.candidateNamed("c");
    model.cleanSelected(CleaningMode::moveToTrash);
    ASSERT_TRUE(f.waitUntilIdle());
    ASSERT_TRUE(f.reportNames().empty());

    // An empty set is not an error; no restore starts and the phase stays as the clean left it.
    model.undoLastTrashClean({});
    EXPECT_EQ(model.phase(), Phase::finished);
    // Moves the clock on so that each entry gets a later time, which puts the last restore at
    // index 0 of the list at the end.
    f.now = f.now.addingSeconds(10);
    model.undoLastTrashClean(idsOf({&a, &c}));
    EXPECT_EQ(model.phase(), Phase::restoring);
    ASSERT_TRUE(f.waitUntilIdle());
    EXPECT_EQ(model.phase(), Phase::finished);
    // The report goes by size, largest first: c with 16384 bytes, then a with 4096. When b with
    // 8192 returns, it lands between them and not at the end.
    EXPECT_EQ(f.reportNames(), (std::vector<std::string>{"c", "a"}));
    // Restored items come back unselected, so another clean does not take them again unasked.
    EXPECT_TRUE(f.selectedNames().empty());
    EXPECT_TRUE(f.tree.exists("home/tester/.cache/a"));
    ASSERT_TRUE(model.lastCleanResult());
    // What was restored leaves the last clean result, so only b is left to undo.
    ASSERT_EQ(model.lastCleanResult()->cleanedItems.size(), 1u);
    EXPECT_EQ(model.lastCleanResult()->cleanedItems[0].candidate.id, b.id);
    EXPECT_EQ(model.lastRestoreResult()->restoredItems.size(), 2u);

    f.now = f.now.addingSeconds(10);
    model.undoLastTrashClean(idsOf({&b}));
    ASSERT_TRUE(f.waitUntilIdle());
    EXPECT_EQ(f.reportNames(), (std::vector<std::string>{"c", "b", "a"}));
    // With its last item restored, the result is dropped altogether and does not remain as an
    // empty one.
    EXPECT_FALSE(model.lastCleanResult());
    EXPECT_FALSE(model.canUndoLastTrashClean());
    // One entry for the clean and one for each of the two restores.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.auditFile().size() == 3; }));
    EXPECT_EQ(model.auditEntries()[0].operation, CleanupAuditOperation::restore);
}

TEST(CleanerViewModelUndo, IgnoresItemsWithoutATrashLocationOrIdentity)
{
    ScannedFixture f([](CleanerViewModelFixture& fixture) {
        fixture.services.clean = [](const std::vector<CleanupCandidate>& candidates, const auto&, CleaningMode,
                                    const CleanupEligibilityPolicy&, std::stop_token, CleanJournal*) {
            CleanResult result;
            // The first item has no place in the trash at all. The second has one, but nothing
            // that would identify the file found there. An undo needs both, so neither can be
            // restored.
            result.cleanedItems.push_back({candidates.at(0), std::nullopt, std::nullopt, std::nullopt});
            result.cleanedItems.push_back(
                {candidates.at(1), Platform::FileURL::fileURLWithPath("/trash/files/x"), std::nullopt, std::nullopt});
            return result;
        };
    });
    auto& model = *f.model;
    model.cleanSelected(CleaningMode::moveToTrash);
    ASSERT_TRUE(f.waitUntilIdle());
    EXPECT_FALSE(model.canUndoLastTrashClean());
    std::unordered_set<std::string> ids;
    for (const auto& item : model.lastCleanResult()->cleanedItems)
        ids.insert(item.candidate.id);
    // Asks for both items by id all the same; no restore starts, so the phase does not change and
    // there is no restore result.
    model.undoLastTrashClean(ids);
    EXPECT_EQ(model.phase(), Phase::finished);
    EXPECT_FALSE(model.lastRestoreResult());
}

TEST(CleanerViewModelLifetime, DestroyingTheModelMidOperationRunsNothingLate)
{
    enum class Moment { scan, clean, restore };
    for (const auto moment : {Moment::scan, Moment::clean, Moment::restore}) {
        Gate gate;
        // Counts the scans that got through. The fixture's constructor runs the first one and
        // would hang at the gate, so only a scan after it waits.
        std::atomic<int> finishedWork = 0;
        std::atomic<bool> sawStop = false;
        ScannedFixture f([&](CleanerViewModelFixture& fixture) {
            auto standardScan = fixture.services.scan;
            fixture.services.scan = [&, standardScan](const auto& locations, Platform::Date now, const auto& progress,
                                                     std::stop_token stop) {
                if (moment == Moment::scan && finishedWork > 0) {
                    // Nothing opens this gate in the test. The wait ends only through the stop
                    // token, so the model's destruction has to request the stop or it would wait
                    // for its worker forever.
                    gate.wait(stop);
                    sawStop = stop.stop_requested();
                }
                ++finishedWork;
                return standardScan(locations, now, progress, stop);
            };
            auto standardClean = fixture.services.clean;
            fixture.services.clean = [&, standardClean](const auto& candidates, const auto& locations,
                                                       CleaningMode mode, const auto& policy, std::stop_token stop, CleanJournal* journal) {
                if (moment == Moment::clean) {
                    gate.wait(stop);
                    sawStop = stop.stop_requested();
                }
                return standardClean(candidates, locations, mode, policy, stop, journal);
            };
            auto standardRestore = fixture.services.restore;
            fixture.services.restore = [&, standardRestore](const auto& items, const auto& locations,
                                                           const auto& policy, std::stop_token stop) {
                // Needs no check of the moment, since a restore is started in that case only.
                gate.wait(stop);
                sawStop = stop.stop_requested();
                return standardRestore(items, locations, policy, stop);
            };
        });
        auto& model = *f.model;
        if (moment == Moment::scan) {
            model.scan(f.cacheLocations());
        } else {
            model.cleanSelected(CleaningMode::moveToTrash);
            if (moment == Moment::restore) {
                // The clean has to finish first: an undo takes its item from the last clean
                // result.
                ASSERT_TRUE(f.waitUntilIdle());
                model.undoLastTrashClean({f.model->lastCleanResult()->cleanedItems.at(0).candidate.id});
            }
        }
        ASSERT_TRUE(gate.waitForArrivals()) << static_cast<int>(moment);
        f.model.reset();  // cancels the gated work and waits for the worker
        // The worker sets the flag after its wait, and the model's end waits for the worker, so
        // the value is settled here.
        EXPECT_TRUE(sawStop) << static_cast<int>(moment);
        QTest::qWait(30);  // anything queued for the model is dropped, not run
    }
}

TEST(CleanerViewModelUndo, ARestoreSupersededByClearingStillLeavesItsAuditEntry)
{
    Gate gate;
    ScannedFixture f([&](CleanerViewModelFixture& fixture) {
        auto standardRestore = fixture.services.restore;
        fixture.services.restore = [&, standardRestore](const auto& items, const auto& locations, const auto& policy,
                                                       std::stop_token) {
            // Ignores the stop request and hands on an empty token, so the restore runs to its end
            // although its result is no longer wanted.
            gate.wait();
            return standardRestore(items, locations, policy, {});
        };
    });
    f.gates = {&gate};
    auto& model = *f.model;
    model.cleanSelected(CleaningMode::moveToTrash);
    ASSERT_TRUE(f.waitUntilIdle());
    f.now = f.now.addingSeconds(10);
    model.undoLastTrashClean({model.lastCleanResult()->cleanedItems.at(0).candidate.id});
    ASSERT_TRUE(gate.waitForArrivals());
    // Clearing while the restore is held takes the model to idle before any result can arrive.
    model.clearScanResults();
    gate.open();
    // The clean and the restore. The restore is the newer of the two and so comes first in the
    // file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.auditFile().size() == 2; }));
    EXPECT_EQ(f.auditFile()[0].operation, CleanupAuditOperation::restore);
    EXPECT_EQ(f.auditFile()[0].succeededItemCount, 1);
    EXPECT_FALSE(model.lastRestoreResult());
    // The late result must not pull the model out of idle; it goes to the history and not into the
    // view.
    EXPECT_EQ(model.phase(), Phase::idle);
}
