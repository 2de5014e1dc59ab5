#pragma once

#include "Platform/FileSystem/FileSystem.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace Platform {

enum class FileOperation {
    status,
    statusFollowingLinks,
    readLink,
    volume,
    openDirectory,
    openDirectoryAt,
    statusAt,
    statusOf,
    forEachEntry,
    renameAt,
    removeAt,
    createDirectoryAt,
    openFileForReadingAt,
    createFileAt,
    readAt,
    writeAll,
    synchronize,
    lock,
    openParentDirectory,
    statusWithoutAnyLink,
};

// A file system that passes every call to another one, except where a test has asked it to fail
// an operation on a path with an error, or to run a hook just before it. The path of a
// descriptor-relative call is the path of the item it names (for renameAt, the source).
// Used by tests, and by benchmarks that race against a clean.
class FaultInjectingFileSystem final : public FileSystem {
public:
    using Hook = std::function<void(const std::string& path)>;

    explicit FaultInjectingFileSystem(const FileSystem& inner = systemFileSystem()) : inner_(inner) {}

    // Fails `operation` on exactly `path` with the errno value `error`, once `passing` calls that
    // match have gone through unharmed.
    void fail(FileOperation operation, const std::string& path, int error, int passing = 0);
    // Fails `operation` on `path` and on everything inside it.
    void failBelow(FileOperation operation, const std::string& path, int error);
    // Runs `hook` before every `operation`, on any path.
    void before(FileOperation operation, Hook hook);
    // Every read of the status of exactly `path` (status, statusFollowingLinks, statusAt and
    // statusOf) reports what `change` makes of it: another owner, other permission bits. Tests
    // that run as root show another user's folder this way.
    using StatusChange = std::function<void(FileStatus&)>;
    void reportStatus(const std::string& path, StatusChange change);
    void reset();
    int calls(FileOperation operation) const;

    Result<FileStatus> status(const std::string& path) const override;
    Result<FileStatus> statusFollowingLinks(const std::string& path) const override;
    Result<std::string> readLink(const std::string& path) const override;
    Result<VolumeInfo> volume(const std::string& path) const override;
    Result<DirectoryHandle> openDirectory(const std::string& path, LinkPolicy policy) const override;
    // Counted and open to faults and hooks, then ENOSYS whatever the file system below can do,
    // so that callers examine each component through the operations where tests inject faults;
    // after forwardLookupsWithoutLinks() it answers as the file system below does.
    Result<FileStatus> statusWithoutAnyLink(const std::string& path) const override;
    void forwardLookupsWithoutLinks() { forwardsLookupsWithoutLinks_ = true; }
    Result<DirectoryHandle> openDirectoryAt(const DirectoryHandle& parent, const std::string& name) const override;
    Result<DirectoryHandle> openParentDirectory(const DirectoryHandle& directory) const override;
    Result<FileStatus> statusAt(const DirectoryHandle& parent, const std::string& name) const override;
    Result<FileStatus> statusOf(const Handle& handle) const override;
    Status forEachEntry(const DirectoryHandle& directory,
                        const std::function<bool(const DirectoryEntry&)>& visit) const override;
    Status renameAt(const DirectoryHandle& fromParent, const std::string& fromName, const DirectoryHandle& toParent,
                    const std::string& toName, bool noReplace) const override;
    Status removeAt(const DirectoryHandle& parent, const std::string& name, bool isDirectory) const override;
    Status createDirectoryAt(const DirectoryHandle& parent, const std::string& name, std::uint32_t mode) const override;
    Result<FileHandle> openFileForReadingAt(const DirectoryHandle& parent, const std::string& name) const override;
    Result<FileHandle> createFileAt(const DirectoryHandle& parent, const std::string& name,
                                    std::uint32_t mode) const override;
    Result<std::size_t> readAt(const FileHandle& file, char* buffer, std::size_t size,
                               std::uint64_t offset) const override;
    Status writeAll(const FileHandle& file, std::string_view data) const override;
    Status synchronize(const Handle& handle) const override;
    Status lock(const FileHandle& file, bool exclusive) const override;

private:
    struct Fault {
        FileOperation operation;
        std::string path;
        bool includesDescendants;
        int error;
        int passing = 0;
    };

    // Runs the hooks, counts the call, and returns the injected error for this call, if any.
    std::optional<SystemError> intercept(FileOperation operation, const std::string& path) const;
    Result<FileStatus> reported(const std::string& path, Result<FileStatus> status) const;

    const FileSystem& inner_;
    mutable std::mutex mutex_;
    mutable std::vector<Fault> faults_;
    std::multimap<FileOperation, Hook> hooks_;
    std::map<std::string, StatusChange> statusChanges_;
    mutable std::map<FileOperation, int> calls_;
    std::atomic<bool> forwardsLookupsWithoutLinks_{false};
};

}  // namespace Platform
