/*
 * Turns a live clean result or a logged audit entry into the lists and counts of one snapshot.
 * Both make overloads pass the cleaned items through splitting, which derives the two narrower
 * lists from the full one, and then fill in the outcome fields that their source can supply. Byte
 * totals are not stored but summed from those lists on each request.
 */
#include "CleanerCore/Audit/CleanupRestoreCenterSnapshot.h"

#include <algorithm>

namespace CleanerCore {
namespace {

template <typename Predicate>
std::vector<CleanedItem> filtered(const std::vector<CleanedItem>& items, Predicate predicate)
{
    std::vector<CleanedItem> result;
    std::copy_if(items.begin(), items.end(), std::back_inserter(result), predicate);
    return result;
}

std::int64_t totalBytes(const std::vector<CleanedItem>& items)
{
    std::int64_t total = 0;
    for (const auto& item : items)
        total = addingBytes(total, item.candidate.sizeBytes);
    return total;
}

CleanupRestoreCenterSnapshot splitting(std::vector<CleanedItem> items)
{
    CleanupRestoreCenterSnapshot snapshot;
    snapshot.trashMovedItems = filtered(items, [](const CleanedItem& item) { return item.isTrashMoved(); });
    snapshot.restoreAuthorizedItems =
        filtered(items, [](const CleanedItem& item) { return item.hasRecordedRestoreIdentity(); });
    // Moved last because both filters above read items; moved any earlier, they would have no
    // dependable list to read.
    snapshot.recentItems = std::move(items);
    return snapshot;
}

}  // namespace

CleanupRestoreCenterSnapshot CleanupRestoreCenterSnapshot::make(const std::optional<CleanResult>& cleanResult)
{
    // Without a result the snapshot keeps its defaults: empty lists, zero counts and no restore
    // attempts.
    if (!cleanResult)
        return {};
    auto snapshot = splitting(cleanResult->cleanedItems);
    snapshot.failedItemCount = static_cast<std::int64_t>(cleanResult->failedItems.size());
    snapshot.wasCancelled = cleanResult->wasCancelled;
    snapshot.allowsRestoreAttempts = true;  // also for a result that cleaned nothing
    return snapshot;
}

CleanupRestoreCenterSnapshot CleanupRestoreCenterSnapshot::make(const CleanupAuditEntry& auditEntry)
{
    auto snapshot = splitting(auditEntry.cleanedItems);
    // A negative logged count is raised to 0, because isEmpty() compares with exactly 0 and would
    // otherwise call a snapshot without items non-empty.
    snapshot.failedItemCount = std::max<std::int64_t>(auditEntry.failedItemCount, 0);
    snapshot.wasCancelled = auditEntry.wasCancelled;
    snapshot.auditSource = auditEntry.source;
    snapshot.recordedAt = auditEntry.occurredAt;
    snapshot.unlistedMovedItemCount = unlistedMovedItemCountOf(auditEntry);
    // A clean the program never finished has no live result to restore from: its entry is the
    // only record of what reached the Trash, so its items may be put back from it.
    snapshot.allowsRestoreAttempts = auditEntry.operation == CleanupAuditOperation::clean && auditEntry.wasInterrupted;
    return snapshot;
}

std::int64_t CleanupRestoreCenterSnapshot::unlistedMovedItemCountOf(const CleanupAuditEntry& auditEntry)
{
    if (auditEntry.operation != CleanupAuditOperation::clean || auditEntry.mode != CleaningMode::moveToTrash)
        return 0;
    // With 12 items succeeded and 10 named the answer is 2; with 3 succeeded and 5 named the
    // difference of -2 is raised to 0.
    return std::max<std::int64_t>(auditEntry.succeededItemCount - static_cast<std::int64_t>(auditEntry.cleanedItems.size()),
                                  0);
}

std::int64_t CleanupRestoreCenterSnapshot::trashMovedBytes() const
{
    return totalBytes(trashMovedItems);
}

std::int64_t CleanupRestoreCenterSnapshot::restorableBytes() const
{
    return totalBytes(restoreAuthorizedItems);
}

}  // namespace CleanerCore
