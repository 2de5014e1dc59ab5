/*
 * Keeps the audit list in memory unique by id, ordered and bounded, as pure functions that return
 * new lists. After an append, newer entries the file still lacks are put with the file's list, and
 * the result goes through the same limiting step as any other list, which drops repeats before the
 * store's own rule orders and cuts it.
 */
#include "ZireviDU/State/Audit/AuditEntryRetention.h"

#include "CleanerCore/Audit/CleanupAuditStore.h"

#include <unordered_set>

namespace ZireviDU::AuditEntryRetention {

using CleanerCore::CleanupAuditEntry;

std::vector<CleanupAuditEntry> limited(const std::vector<CleanupAuditEntry>& entries, std::int64_t limit)
{
    std::unordered_set<CleanerCore::UUID> seen;
    std::vector<CleanupAuditEntry> unique;
    unique.reserve(entries.size());
    for (const auto& entry : entries) {
        // The first entry of an id wins: ids A, B, A leave the first A and B. Repeats go before
        // the cut, so they use up none of the limit.
        if (seen.insert(entry.id).second)
            unique.push_back(entry);
    }
    // The store's own order, so that the list and the file always agree on it.
    return CleanerCore::CleanupAuditStore::limited(std::move(unique), limit);
}

bool sortsBefore(const CleanupAuditEntry& entry, const CleanupAuditEntry& other)
{
    if (entry.occurredAt != other.occurredAt)
        return entry.occurredAt > other.occurredAt;
    // Byte order of the identifiers is the order of their canonical upper-case texts.
    return entry.id.bytes > other.id.bytes;
}

std::vector<CleanupAuditEntry> reconciledAfterAppend(const std::vector<CleanupAuditEntry>& persistedEntries,
                                                     const std::vector<CleanupAuditEntry>& currentEntries,
                                                     const CleanupAuditEntry& appendedEntry, std::int64_t limit)
{
    std::unordered_set<CleanerCore::UUID> persistedIDs;
    for (const auto& entry : persistedEntries)
        persistedIDs.insert(entry.id);
    std::vector<CleanupAuditEntry> merged;
    for (const auto& entry : currentEntries) {
        // With the appended entry at 10:00, an unsaved one of 10:01 stays and one of 9:59 goes, so
        // an entry the file has already cut does not come back.
        if (!persistedIDs.contains(entry.id) && entry.id != appendedEntry.id && sortsBefore(entry, appendedEntry))
            merged.push_back(entry);
    }
    merged.insert(merged.end(), persistedEntries.begin(), persistedEntries.end());
    return limited(merged, limit);
}

}  // namespace ZireviDU::AuditEntryRetention
