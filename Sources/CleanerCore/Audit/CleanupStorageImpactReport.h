#pragma once

#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "CleanerCore/Audit/CleanupAuditSource.h"
#include "CleanerCore/Cleaning/CleaningMode.h"
#include "CleanerCore/Model/RecordFields.h"
#include "Platform/Foundation/Date.h"

#include <cstdint>
#include <optional>

namespace CleanerCore {

// What one recorded clean did to storage. Bytes moved to the Trash are moved and pending
// recovery, never recovered; only a permanent deletion recovers storage.
struct CleanupStorageImpactReport {
    CleanupAuditSource source = CleanupAuditSource::cleanupDashboard;
    std::optional<CleaningMode> mode;
    Platform::Date occurredAt;
    // The five figures are never negative.
    std::int64_t requestedItemCount = 0;
    std::int64_t succeededItemCount = 0;
    std::int64_t failedItemCount = 0;
    std::int64_t expectedBytes = 0;
    std::int64_t affectedBytes = 0;
    bool wasCancelled = false;

    // Raises each negative figure to 0.
    static CleanupStorageImpactReport make(CleanupAuditSource source, std::optional<CleaningMode> mode,
                                           Platform::Date occurredAt, std::int64_t requestedItemCount,
                                           std::int64_t succeededItemCount, std::int64_t failedItemCount,
                                           std::int64_t expectedBytes, std::int64_t affectedBytes,
                                           bool wasCancelled);
    // No report for a restore entry.
    static std::optional<CleanupStorageImpactReport> make(const CleanupAuditEntry& auditEntry);

    std::int64_t outcomeBytes() const { return affectedBytes; }
    std::int64_t movedToTrashBytes() const { return mode == CleaningMode::moveToTrash ? affectedBytes : 0; }
    std::int64_t pendingRecoveryBytes() const { return movedToTrashBytes(); }
    std::int64_t storageRecoveredBytes() const { return mode == CleaningMode::deletePermanently ? affectedBytes : 0; }
    std::int64_t actualRecoveredBytes() const { return storageRecoveredBytes(); }
    std::int64_t remainingExpectedBytes() const;
    // affected ÷ expected within [0, 1]; absent when nothing was expected.
    std::optional<double> outcomeFraction() const;

    auto fields() const
    {
        return std::tie(source, mode, occurredAt, requestedItemCount, succeededItemCount, failedItemCount,
                        expectedBytes, affectedBytes, wasCancelled);
    }
    friend bool operator==(const CleanupStorageImpactReport& a, const CleanupStorageImpactReport& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }
};

}  // namespace CleanerCore
