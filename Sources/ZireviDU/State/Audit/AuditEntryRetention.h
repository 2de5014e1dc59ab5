#pragma once

#include "CleanerCore/Audit/CleanupAuditEntry.h"

#include <cstdint>
#include <vector>

// The rules of the in-memory audit list that every view model with a cleanup history keeps: one
// entry per id, newest first, bounded. Pure; callable from any thread.
namespace ZireviDU::AuditEntryRetention {

inline constexpr std::int64_t standardLimit = 100;

// Keeps the first entry of each id, orders newest first (equal times: the greater id text first,
// stable) and keeps the first max(limit, 0).
std::vector<CleanerCore::CleanupAuditEntry> limited(const std::vector<CleanerCore::CleanupAuditEntry>& entries,
                                                    std::int64_t limit = standardLimit);

// The in-memory list after an append answered: the file's list, plus only those entries recorded
// meanwhile that the file does not hold yet and that belong above the appended entry. Once the
// last append has answered, the list equals the file.
std::vector<CleanerCore::CleanupAuditEntry>
reconciledAfterAppend(const std::vector<CleanerCore::CleanupAuditEntry>& persistedEntries,
                      const std::vector<CleanerCore::CleanupAuditEntry>& currentEntries,
                      const CleanerCore::CleanupAuditEntry& appendedEntry, std::int64_t limit = standardLimit);

// Whether `entry` comes before `other` in the list's order.
bool sortsBefore(const CleanerCore::CleanupAuditEntry& entry, const CleanerCore::CleanupAuditEntry& other);

}  // namespace ZireviDU::AuditEntryRetention
