#pragma once

#include "CleanerCore/Audit/CleanupAuditOperation.h"
#include "CleanerCore/Audit/CleanupAuditSource.h"
#include "CleanerCore/Cleaning/CleanResult.h"
#include "CleanerCore/Cleaning/CleaningMode.h"
#include "CleanerCore/Cleaning/RestoreResult.h"
#include "CleanerCore/Model/CleanupCandidate.h"
#include "CleanerCore/Model/RecordFields.h"
#include "Platform/Foundation/Date.h"
#include "CleanerCore/Foundation/UUID.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CleanerCore {

class ReportExportRedactionContext;

// One record of the cleanup history: what one clean or restore was asked to do, what it
// achieved, and a small sample of what it touched.
struct CleanupAuditEntry {
    static constexpr std::size_t cleanedItemLimit = 20;
    // A clean that never ended (the program was killed) keeps many more of its moved items: no
    // result of it survives in memory, so the history is the only place that names them.
    static constexpr std::size_t interruptedCleanedItemLimit = 400;
    // How many sample paths and failure texts an entry keeps.
    static constexpr std::size_t sampleLimit = 5;

    UUID id;
    Platform::Date occurredAt;
    CleanupAuditOperation operation = CleanupAuditOperation::clean;
    CleanupAuditSource source = CleanupAuditSource::cleanupDashboard;
    std::optional<CleaningMode> mode;  // absent for a restore
    std::int64_t requestedItemCount = 0;
    std::int64_t requestedBytes = 0;
    std::int64_t succeededItemCount = 0;
    std::int64_t failedItemCount = 0;
    std::int64_t affectedBytes = 0;
    bool wasCancelled = false;
    std::vector<std::string> samplePaths;     // empty in every stored entry
    std::vector<std::string> failureReasons;
    std::vector<CleanedItem> cleanedItems;    // never more than cleanedItemLimitFor(*this)
    // The clean stopped without ending (the program was killed mid-way); its entry was made from
    // the record the clean kept as it went. Written only when true, so older readers skip it.
    bool wasInterrupted = false;

    static std::size_t cleanedItemLimitFor(bool wasInterrupted)
    {
        return wasInterrupted ? interruptedCleanedItemLimit : cleanedItemLimit;
    }

    // Takes every field as given but keeps only the first cleanedItemLimit cleaned items.
    static CleanupAuditEntry make(UUID id, Platform::Date occurredAt, CleanupAuditOperation operation,
                                  CleanupAuditSource source, std::optional<CleaningMode> mode,
                                  std::int64_t requestedItemCount, std::int64_t requestedBytes,
                                  std::int64_t succeededItemCount, std::int64_t failedItemCount,
                                  std::int64_t affectedBytes, bool wasCancelled, std::vector<std::string> samplePaths,
                                  std::vector<std::string> failureReasons, std::vector<CleanedItem> cleanedItems);

    // A new entry for a finished clean. The result is taken as it is: a cleaned item need not be
    // among the requested candidates.
    static CleanupAuditEntry clean(const CleanResult& result, CleaningMode mode,
                                   const std::vector<CleanupCandidate>& requestedCandidates, CleanupAuditSource source,
                                   Platform::Date occurredAt);
    // A new entry for a finished restore; its sample paths are where the items were put back.
    static CleanupAuditEntry restore(const RestoreResult& result, const std::vector<CleanedItem>& requestedItems,
                                     CleanupAuditSource source, Platform::Date occurredAt);

    // The privacy-reduced copy that is kept in memory and written to the audit log: no sample
    // paths, path-bearing failure texts replaced by placeholders (at most five kept), and only the
    // cleaned items of a Trash clean. Reducing a reduced entry changes nothing.
    CleanupAuditEntry storageSafeForAuditPersistence() const;

    auto fields() const
    {
        return std::tie(id, occurredAt, operation, source, mode, requestedItemCount, requestedBytes,
                        succeededItemCount, failedItemCount, affectedBytes, wasCancelled, samplePaths, failureReasons,
                        cleanedItems, wasInterrupted);
    }
    friend bool operator==(const CleanupAuditEntry& a, const CleanupAuditEntry& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }

private:
    friend class CleanupAuditStore;
    // The same reduction with a context shared by every entry of one write of the log, so that
    // placeholders are numbered across the whole file.
    CleanupAuditEntry storageSafeForPersistence(ReportExportRedactionContext& redaction) const;
};

void to_json(nlohmann::json& json, const CleanupAuditEntry& entry);
// Fails on a missing, null or mistyped required member or an unknown raw value; damaged cleaned
// items are dropped as a whole rather than failing the entry.
void from_json(const nlohmann::json& json, CleanupAuditEntry& entry);

}  // namespace CleanerCore
