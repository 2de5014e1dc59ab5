/*
 * Checks how a restore snapshot is derived from either a live clean result or a stored audit
 * entry. Both routes sort items into recent, moved to the trash and restorable, and the counts and
 * byte sums follow from those lists. The source decides whether a restore may be attempted: a live
 * result allows it, a stored entry only if its clean was interrupted.
 */
#include "AuditFixtures.h"

#include "CleanerCore/Audit/CleanupRestoreCenterSnapshot.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace CleanerCore;
using namespace AuditFixtures;

namespace {

FailedCleanItem failure()
{
    return {candidate("/h/f", 9), Platform::FailureReason::ofSystem(Platform::FailureReason::Code::systemFailure, EACCES),
            std::nullopt, std::nullopt, std::nullopt};
}

}  // namespace

TEST(CleanupRestoreCenterSnapshotTests, EmptinessAndRestoreAttemptsFromLiveResults)
{
    const auto none = CleanupRestoreCenterSnapshot::make(std::optional<CleanResult>());
    EXPECT_TRUE(none.isEmpty());
    EXPECT_FALSE(none.allowsRestoreAttempts);
    EXPECT_EQ(none.trashMovedBytes(), 0);
    EXPECT_EQ(none.restorableBytes(), 0);
    EXPECT_FALSE(none.auditSource || none.recordedAt);

    // A result that cleaned nothing is not the same as no result: both snapshots are empty, but
    // only this one allows restore attempts.
    const auto nothingCleaned = CleanupRestoreCenterSnapshot::make(std::optional(CleanResult{}));
    EXPECT_TRUE(nothingCleaned.isEmpty());
    EXPECT_TRUE(nothingCleaned.allowsRestoreAttempts);

    // A failure alone makes the snapshot non-empty, while the cancelled flag below does not.
    const auto onlyFailures = CleanupRestoreCenterSnapshot::make(std::optional(CleanResult{{}, {failure()}, false}));
    EXPECT_EQ(onlyFailures.recentItemCount(), 0);
    EXPECT_EQ(onlyFailures.failedItemCount, 1);
    EXPECT_FALSE(onlyFailures.isEmpty());

    const auto cancelled = CleanupRestoreCenterSnapshot::make(std::optional(CleanResult{{}, {}, true}));
    EXPECT_TRUE(cancelled.isEmpty());
    EXPECT_TRUE(cancelled.wasCancelled);
}

TEST(CleanupRestoreCenterSnapshotTests, SplitsItemsByTrashLocationAndRecordedIdentity)
{
    const auto restorable = trashed("/h/a", 100);
    const auto withoutIdentity = trashed("/h/b", 20, false);
    auto deletedWithIdentity = trashed("/h/c", 3);
    // Without a destination the item was not moved to the trash, so its recorded identity is not
    // enough to restore it.
    deletedWithIdentity.destinationURL.reset();
    const auto restorableToo = trashed("/h/d", 4000);
    const CleanResult result{{restorable, withoutIdentity, deletedWithIdentity, restorableToo}, {}, false};

    const auto snapshot = CleanupRestoreCenterSnapshot::make(std::optional(result));
    EXPECT_EQ(snapshot.recentItems, result.cleanedItems);
    EXPECT_EQ(snapshot.trashMovedItems, (std::vector<CleanedItem>{restorable, withoutIdentity, restorableToo}));
    EXPECT_EQ(snapshot.restoreAuthorizedItems, (std::vector<CleanedItem>{restorable, restorableToo}));
    EXPECT_EQ(snapshot.trashMovedItemCount(), 3);
    // The sizes 100, 20, 3 and 4000 show in the sum which items were counted: 4120 leaves out the
    // deleted 3, and 4100 also leaves out the 20 without an identity.
    EXPECT_EQ(snapshot.trashMovedBytes(), 4120);
    EXPECT_EQ(snapshot.restorableItemCount(), 2);
    EXPECT_EQ(snapshot.restorableBytes(), 4100);
}

TEST(CleanupRestoreCenterSnapshotTests, AuditEntriesAreForReviewOnlyUnlessTheCleanWasInterrupted)
{
    auto entry = entryAt(1234.5);
    entry.source = CleanupAuditSource::macInsights;
    // A negative count is raised to 0, so it cannot reach the snapshot's totals.
    entry.failedItemCount = -3;  // as a hand-edited file may hold
    entry.wasCancelled = true;
    const auto snapshot = CleanupRestoreCenterSnapshot::make(entry);
    EXPECT_EQ(snapshot.restorableItemCount(), 1);
    EXPECT_FALSE(snapshot.allowsRestoreAttempts);
    EXPECT_EQ(snapshot.failedItemCount, 0);
    EXPECT_TRUE(snapshot.wasCancelled);
    EXPECT_EQ(snapshot.auditSource, CleanupAuditSource::macInsights);
    EXPECT_EQ(snapshot.recordedAt, Platform::Date{1234.5});

    // A clean the program never finished has only its entry to restore from.
    entry.wasInterrupted = true;
    EXPECT_TRUE(CleanupRestoreCenterSnapshot::make(entry).allowsRestoreAttempts);

    // The entry is still marked as interrupted here, so the refusal comes from the changed
    // operation or the cleared items. The two failures keep the snapshot from being empty.
    entry.operation = CleanupAuditOperation::restore;
    entry.cleanedItems.clear();
    entry.failedItemCount = 2;
    const auto restore = CleanupRestoreCenterSnapshot::make(entry);
    EXPECT_FALSE(restore.allowsRestoreAttempts);
    EXPECT_TRUE(restore.recentItems.empty() && restore.trashMovedItems.empty());
    EXPECT_EQ(restore.failedItemCount, 2);
    EXPECT_FALSE(restore.isEmpty());
}
