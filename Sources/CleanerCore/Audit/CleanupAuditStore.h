#pragma once

#include "CleanerCore/Audit/AuditLogFile.h"
#include "CleanerCore/Audit/CleanupAuditEntry.h"

#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/FileURL.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CleanerCore {

// What an append left: the entries as stored, newest first, and whether they reached the disk.
// When they did not, the new entry is kept in memory and written by the next append.
struct CleanupAuditAppendResult {
    std::vector<CleanupAuditEntry> entries;
    bool isPersisted = false;

    friend bool operator==(const CleanupAuditAppendResult&, const CleanupAuditAppendResult&) = default;
};

// What a load found: the entries, and where a damaged history was moved to when it was found.
struct CleanupAuditLoadResult {
    std::vector<CleanupAuditEntry> entries;
    std::optional<std::string> setAsidePath;
};

// The cleanup history on disk: one JSON array of privacy-reduced entries, newest first, bounded
// in entries and to 1 MiB. Loading never fails and never moves a file; appending moves a damaged
// file aside before writing over it, and salvages what still decodes.
//
// Every operation on one file, from every store value in this process, runs one at a time (two
// stores on the same file share the turn), and holds an advisory lock beside the file so that two
// running instances do not lose each other's entries. Operations block: call them off the main
// thread.
class CleanupAuditStore {
public:
    static constexpr std::int64_t defaultLimit = 100;
    static constexpr std::uint64_t maximumByteCount = AuditLogFile::maximumByteCount;

    static Platform::FileURL defaultFileURL(const Platform::PlatformEnvironment& environment,
                                            const Platform::FileSystem& fileSystem);

    // Keeps the standardized URL; touches nothing on disk.
    CleanupAuditStore(const Platform::FileURL& fileURL, const Platform::FileSystem& fileSystem);

    const Platform::FileURL& fileURL() const { return fileURL_; }
    const Platform::FileSystem& fileSystem() const { return *fileSystem_; }

    // The newest `limit` entries. A file that decodes completely is rewritten in its normal form
    // (keeping max(limit, 100) entries); a partly damaged one is left for the next append to set
    // aside.
    std::vector<CleanupAuditEntry> loadEntries(std::int64_t limit) const;
    // The same, but a damaged file (unreadable, oversized, not decodable, or only partly
    // decodable) is set aside at once, as an append would, and the result says where it went, so
    // that the person can be told. What still decodes is written back in its normal form.
    CleanupAuditLoadResult loadEntriesSettingAsideDamage(std::int64_t limit) const;
    // Merges `entry` into the stored entries, keeps the newest `limit` and writes them. A limit
    // below 1 stores and writes nothing.
    CleanupAuditAppendResult append(const CleanupAuditEntry& entry, std::int64_t limit) const;
    // Makes `entries` the file's whole content (the newest `limit` of them); returns whether they
    // were written.
    bool replaceEntries(const std::vector<CleanupAuditEntry>& entries, std::int64_t limit) const;

    // Newest first; of two entries with the same time, the greater id text first. Stable.
    static std::vector<CleanupAuditEntry> ordered(std::vector<CleanupAuditEntry> entries);
    static std::vector<CleanupAuditEntry> limited(std::vector<CleanupAuditEntry> entries, std::int64_t limit);

private:
    struct DecodedEntries {
        std::vector<CleanupAuditEntry> entries;
        bool isSalvaged = false;  // only the lossy reading found them
    };
    struct StoredEntries {
        std::vector<CleanupAuditEntry> entries;
        std::optional<AuditLogDamage> damage;
    };
    struct StorageReady {
        std::vector<CleanupAuditEntry> entries;
        std::string data;
    };

    static std::optional<DecodedEntries> decodeEntries(std::string_view data);
    StoredEntries entriesForAppendUnlocked(std::int64_t limit, const AuditLogFile& file) const;
    static std::optional<StorageReady> storageReadyEntriesAndData(const std::vector<CleanupAuditEntry>& entries,
                                                                  std::int64_t limit);
    AuditLogFile file() const;

    Platform::FileURL fileURL_;
    const Platform::FileSystem* fileSystem_;
};

}  // namespace CleanerCore
