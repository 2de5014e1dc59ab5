#pragma once

#include "CleanerCore/Model/RawValueEnum.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileURL.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace CleanerCore {

// Why a damaged audit log is moved aside; the raw value is part of the new file name.
enum class AuditLogDamage { oversized, unreadable, undecodable };

template <>
struct RawValues<AuditLogDamage> {
    static constexpr std::array<std::string_view, 3> names{"oversized", "unreadable", "undecodable"};
};

// The bytes of the audit log file on disk: bounded reads that never block, moving a damaged
// file aside, atomic private writes, and exclusive access against other threads and processes.
class AuditLogFile {
public:
    static constexpr std::uint64_t maximumByteCount = 1'048'576;
    static constexpr std::uint32_t folderMode = 0700;
    static constexpr std::uint32_t fileMode = 0600;

    // No file at the path.
    struct Absent {};
    using Contents = std::variant<Absent, std::string, AuditLogDamage>;

    // The audit log of this user: "Redozu/cleanup-audit-log.json" in the data folder, or in the
    // per-user runtime folder when no data folder can be had; never in a shared temporary folder.
    static Platform::FileURL defaultFileURL(const Platform::PlatformEnvironment& environment,
                                            const Platform::FileSystem& fileSystem);

    // A link at the log's folder is followed once, here; a link at the log itself is refused.
    AuditLogFile(std::string path, const Platform::FileSystem& fileSystem);

    const std::string& path() const { return path_; }

    // The file's bytes (at most the bound), or why they cannot be used. Never reads more than
    // one byte past the bound, and never opens anything but a regular file.
    Contents read() const;
    // Moves the file to "<name>.<reason>-<unix seconds>-<UUID>" in its own folder, never over
    // an existing item; returns the path it now has.
    Platform::Result<std::string> setAside(AuditLogDamage reason, Platform::Date now) const;
    // Replaces the file atomically with a private file holding `bytes`; with `creatingFolder`,
    // missing folders are made first (private to the user).
    Platform::Status write(std::string_view bytes, bool creatingFolder) const;

    // Held while one store operation runs: other processes that use the same file wait for it.
    // It is an advisory lock on a file beside the log, so it needs the folder; without one (or
    // when the lock file cannot be used) there is nothing to hold, and the atomic replacement
    // still keeps every reader's view whole.
    class CrossProcessLock {
    public:
        CrossProcessLock() = default;
        explicit CrossProcessLock(Platform::FileHandle handle) : handle_(std::move(handle)) {}
        bool isHeld() const { return handle_.isOpen(); }

    private:
        Platform::FileHandle handle_;
    };
    CrossProcessLock lockAgainstOtherProcesses(bool creatingFolder) const;
    // Removes the temporary files a writer killed mid-write left beside the log. Only while
    // `lock` is held, since then no other writer can be using one.
    void removeStaleTemporaryFiles(const CrossProcessLock& lock) const;

private:
    std::string folderPath() const;
    std::string name() const;

    std::string path_;
    const Platform::FileSystem& fileSystem_;
};

}  // namespace CleanerCore
