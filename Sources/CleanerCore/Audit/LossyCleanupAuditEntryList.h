#pragma once

#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "CleanerCore/Audit/DiscardedJSONBudget.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace CleanerCore {

// The entries of an audit log array that still decode, with the damaged elements passed over.
struct LossyCleanupAuditEntryList {
    std::vector<CleanupAuditEntry> entries;

    // Reads `document`, which must be an array. Each element that is not an entry is walked
    // through and dropped under `budget` (nulls for free); throws DataCorruptedError when the
    // budget stops the walk, and a decoding error for anything but an array.
    static LossyCleanupAuditEntryList decode(const nlohmann::json& document, DiscardedJSONBudget* budget);
};

}  // namespace CleanerCore
