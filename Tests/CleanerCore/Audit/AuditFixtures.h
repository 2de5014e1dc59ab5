#pragma once

#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "CleanerCore/Cleaning/CleanResult.h"
#include "CleanerCore/Cleaning/RestoreResult.h"
#include "CleanerCore/Model/CleanupCandidate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Small builders for audit tests: candidates, cleaned items and entries with readable values.
namespace AuditFixtures {

using namespace CleanerCore;

inline CleanupCandidate candidate(const std::string& path, std::int64_t size)
{
    return CleanupCandidate::make(Platform::FileURL::fileURLWithPath(path), std::nullopt, CleanupCategory::userCaches,
                                  size, Platform::Date{700000000.5}, std::nullopt, true, CleanupSafety::safe, false,
                                  std::nullopt);
}

// An item moved to the Trash; `withIdentity` records the identity a restore checks.
inline CleanedItem trashed(const std::string& path, std::int64_t size, bool withIdentity = true)
{
    CleanedItem item{candidate(path, size), std::nullopt, std::nullopt, std::nullopt};
    const auto name = Platform::FileURL::fileURLWithPath(path).lastPathComponent();
    item.destinationURL = Platform::FileURL::fileURLWithPath("/home/u/.local/share/Trash/files/" + name);
    item.restoreSourceRootURL = Platform::FileURL::fileURLWithPath("/home/u/.local/share/Trash/files", true);
    if (withIdentity) {
        FileResourceIdentity identity;
        identity.fileResourceIdentifier = "2049:" + std::to_string(size);
        identity.fileSize = size;
        identity.modificationDate = Platform::Date{700000000.25};
        item.restoreSourceIdentity = identity;
    }
    return item;
}

// An item deleted for good: it has no Trash location.
inline CleanedItem deleted(const std::string& path, std::int64_t size)
{
    return CleanedItem{candidate(path, size), std::nullopt, std::nullopt, std::nullopt};
}

// A reduced clean entry at `seconds`, with an id given as text when the order of ids matters.
inline CleanupAuditEntry entryAt(double seconds, const std::optional<std::string>& id = std::nullopt,
                                 std::vector<std::string> failureReasons = {})
{
    return CleanupAuditEntry::make(id ? *UUID::fromString(*id) : UUID::make(),
                                   Platform::Date{seconds}, CleanupAuditOperation::clean,
                                   CleanupAuditSource::cleanupDashboard, CleaningMode::moveToTrash, 1, 10, 1,
                                   static_cast<std::int64_t>(failureReasons.size()), 10, false, {},
                                   std::move(failureReasons), {trashed("/home/u/.cache/a", 10)});
}

inline std::vector<std::string> idsOf(const std::vector<CleanupAuditEntry>& entries)
{
    std::vector<std::string> ids;
    for (const auto& entry : entries)
        ids.push_back(entry.id.uuidString());
    return ids;
}

}  // namespace AuditFixtures
