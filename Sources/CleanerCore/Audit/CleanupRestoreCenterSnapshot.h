#pragma once

#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "CleanerCore/Audit/CleanupAuditSource.h"
#include "CleanerCore/Cleaning/CleanResult.h"
#include "CleanerCore/Model/RecordFields.h"
#include "Platform/Foundation/Date.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace CleanerCore {

// What the Restore Center shows for one clean: every cleaned item, those lying in the Trash, and
// those with a recorded identity that may be put back. A snapshot of a live result allows
// restore attempts, and so does one of a logged clean the program never finished; any other taken
// from the history is for review.
struct CleanupRestoreCenterSnapshot {
    std::vector<CleanedItem> recentItems;
    std::vector<CleanedItem> trashMovedItems;         // recentItems that lie in the Trash
    std::vector<CleanedItem> restoreAuthorizedItems;  // of those, the ones with a recorded identity
    std::int64_t failedItemCount = 0;
    bool wasCancelled = false;
    std::optional<CleanupAuditSource> auditSource;  // only from an audit entry
    std::optional<Platform::Date> recordedAt;       // only from an audit entry
    bool allowsRestoreAttempts = false;
    // Moved to the Trash by the recorded clean but not named by its entry (see
    // CleanupAuditEntry::unlistedMovedItemCount); a live result names every item.
    std::int64_t unlistedMovedItemCount = 0;

    // From the latest clean the workflow still holds, or from none.
    static CleanupRestoreCenterSnapshot make(const std::optional<CleanResult>& cleanResult);
    // From a recorded clean; its operation and mode are not examined.
    static CleanupRestoreCenterSnapshot make(const CleanupAuditEntry& auditEntry);

    // How many of the items a recorded clean moved to the Trash its entry does not name (an entry
    // names at most CleanupAuditEntry::cleanedItemLimitFor(wasInterrupted)). They lie in the
    // desktop's Trash, where each one's info file keeps its original location. Zero for a restore and
    // for other modes.
    static std::int64_t unlistedMovedItemCountOf(const CleanupAuditEntry& auditEntry);

    bool isEmpty() const { return recentItems.empty() && failedItemCount == 0; }
    std::int64_t recentItemCount() const { return static_cast<std::int64_t>(recentItems.size()); }
    std::int64_t trashMovedItemCount() const { return static_cast<std::int64_t>(trashMovedItems.size()); }
    std::int64_t restorableItemCount() const { return static_cast<std::int64_t>(restoreAuthorizedItems.size()); }
    std::int64_t trashMovedBytes() const;
    std::int64_t restorableBytes() const;

    auto fields() const
    {
        return std::tie(recentItems, trashMovedItems, restoreAuthorizedItems, failedItemCount, wasCancelled,
                        auditSource, recordedAt, allowsRestoreAttempts, unlistedMovedItemCount);
    }
    friend bool operator==(const CleanupRestoreCenterSnapshot& a, const CleanupRestoreCenterSnapshot& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }
};

}  // namespace CleanerCore
