/*
 * Stands in front of an inner file system and lets tests make chosen calls fail, run code just
 * before them or alter the statuses they return. Every operation first goes through intercept,
 * which counts the call, runs the hooks and may produce an error; only without one does the inner
 * file system get the call. status, statusFollowingLinks, statusAt and statusOf also pass their
 * results through reported. One mutex guards the faults, hooks, status changes and counts, and it
 * isn't held during hooks or inner calls.
 */
#include "Platform/FileSystem/FaultInjectingFileSystem.h"

#include "Platform/Foundation/FileURL.h"

#include <cerrno>

namespace Platform {

// Matches this one path, not what lies below it. With passing = 2 the first two matching calls go
// through and every later one fails, until reset.
void FaultInjectingFileSystem::fail(FileOperation operation, const std::string& path, int error, int passing)
{
    std::lock_guard lock(mutex_);
    faults_.push_back({operation, standardizePath(path), false, error, passing});
}

void FaultInjectingFileSystem::failBelow(FileOperation operation, const std::string& path, int error)
{
    std::lock_guard lock(mutex_);
    // The true flag makes the fault cover the folder itself as well as everything inside it.
    faults_.push_back({operation, standardizePath(path), true, error});
}

// A hook is bound to the operation alone and runs for any path; it must pick by the path it is
// given, which is the caller's spelling.
void FaultInjectingFileSystem::before(FileOperation operation, Hook hook)
{
    std::lock_guard lock(mutex_);
    hooks_.emplace(operation, std::move(hook));
}

// Clears the counts along with the faults, so calls() starts again from 0.
void FaultInjectingFileSystem::reset()
{
    std::lock_guard lock(mutex_);
    faults_.clear();
    hooks_.clear();
    statusChanges_.clear();
    calls_.clear();
}

// Calls that ended in an injected error are included, as intercept counts before it looks for a
// fault.
int FaultInjectingFileSystem::calls(FileOperation operation) const
{
    std::lock_guard lock(mutex_);
    const auto it = calls_.find(operation);
    return it == calls_.end() ? 0 : it->second;
}

std::optional<SystemError> FaultInjectingFileSystem::intercept(FileOperation operation, const std::string& path) const
{
    std::vector<Hook> hooks;
    std::optional<SystemError> injected;
    {
        std::lock_guard lock(mutex_);
        ++calls_[operation];
        const auto [first, last] = hooks_.equal_range(operation);
        // Copied so that they can run after the lock is released: a hook may call back into this
        // object, and locking the same std::mutex twice on one thread would deadlock.
        for (auto it = first; it != last; ++it)
            hooks.push_back(it->second);
        const auto key = standardizePath(path);
        // The first matching fault with no passes left decides, in the order the faults were
        // added.
        for (auto& fault : faults_) {
            if (fault.operation != operation ||
                !(fault.path == key || (fault.includesDescendants && (fault.path == "/" || isPathInside(key, fault.path)))))
                continue;
            // A fault that lets the call pass doesn't end the search. Given EIO with passing 1 and
            // then EACCES with passing 0 on one path, the first call fails with EACCES and the
            // second with EIO.
            if (fault.passing > 0) {
                --fault.passing;
                continue;
            }
            injected = SystemError{fault.error};
            break;
        }
    }
    // The hooks run even when the call is about to fail. The error is already chosen by now, so a
    // fault added by a hook first counts for the next call.
    for (const auto& hook : hooks)
        hook(path);
    return injected;
}

// Returns from the method that uses it, so an injected error means the inner file system is never
// asked and the disk stays as it was.
#define REDOZU_INTERCEPT(operation, path)                      \
    if (const auto injected = intercept(operation, path))      \
        return *injected;

void FaultInjectingFileSystem::reportStatus(const std::string& path, StatusChange change)
{
    std::lock_guard lock(mutex_);
    // The path is kept as spelled, without standardizing, and must equal the text the status call
    // uses. A second change for the same path replaces the first.
    statusChanges_[path] = std::move(change);
}

Result<FileStatus> FaultInjectingFileSystem::reported(const std::string& path, Result<FileStatus> status) const
{
    std::lock_guard lock(mutex_);
    // Works on the status taken by value, so the file itself isn't touched; a failed status is
    // passed on unchanged. The change runs under the lock and must not call back into this object.
    if (const auto change = statusChanges_.find(path); status && change != statusChanges_.end())
        change->second(*status);
    return status;
}

Result<FileStatus> FaultInjectingFileSystem::status(const std::string& path) const
{
    REDOZU_INTERCEPT(FileOperation::status, path)
    return reported(path, inner_.status(path));
}

Result<FileStatus> FaultInjectingFileSystem::statusFollowingLinks(const std::string& path) const
{
    REDOZU_INTERCEPT(FileOperation::statusFollowingLinks, path)
    return reported(path, inner_.statusFollowingLinks(path));
}

Result<std::string> FaultInjectingFileSystem::readLink(const std::string& path) const
{
    REDOZU_INTERCEPT(FileOperation::readLink, path)
    return inner_.readLink(path);
}

Result<VolumeInfo> FaultInjectingFileSystem::volume(const std::string& path) const
{
    REDOZU_INTERCEPT(FileOperation::volume, path)
    return inner_.volume(path);
}

Result<DirectoryHandle> FaultInjectingFileSystem::openDirectory(const std::string& path, LinkPolicy policy) const
{
    REDOZU_INTERCEPT(FileOperation::openDirectory, path)
    return inner_.openDirectory(path, policy);
}

Result<FileStatus> FaultInjectingFileSystem::statusWithoutAnyLink(const std::string& path) const
{
    // Comes before the switch below, so the call is counted, and an injected error wins over
    // ENOSYS.
    REDOZU_INTERCEPT(FileOperation::statusWithoutAnyLink, path)
    if (forwardsLookupsWithoutLinks_)
        return inner_.statusWithoutAnyLink(path);
    return SystemError{ENOSYS};
}

Result<DirectoryHandle> FaultInjectingFileSystem::openDirectoryAt(const DirectoryHandle& parent,
                                                                  const std::string& name) const
{
    REDOZU_INTERCEPT(FileOperation::openDirectoryAt, parent.childPath(name))
    return inner_.openDirectoryAt(parent, name);
}

Result<DirectoryHandle> FaultInjectingFileSystem::openParentDirectory(const DirectoryHandle& directory) const
{
    // The parent's path is worked out from the text of the folder's own path: going up from /a/b
    // is matched as /a, so a fault for this step belongs on /a.
    REDOZU_INTERCEPT(FileOperation::openParentDirectory,
                     FileURL::fileURLWithPath(directory.path()).deletingLastPathComponent().path())
    return inner_.openParentDirectory(directory);
}

Result<FileStatus> FaultInjectingFileSystem::statusAt(const DirectoryHandle& parent, const std::string& name) const
{
    REDOZU_INTERCEPT(FileOperation::statusAt, parent.childPath(name))
    return reported(parent.childPath(name), inner_.statusAt(parent, name));
}

Result<FileStatus> FaultInjectingFileSystem::statusOf(const Handle& handle) const
{
    REDOZU_INTERCEPT(FileOperation::statusOf, handle.path())
    return reported(handle.path(), inner_.statusOf(handle));
}

Status FaultInjectingFileSystem::forEachEntry(const DirectoryHandle& directory,
                                              const std::function<bool(const DirectoryEntry&)>& visit) const
{
    // Strikes before the first entry is visited; there is no fault for a listing that breaks off
    // halfway.
    REDOZU_INTERCEPT(FileOperation::forEachEntry, directory.path())
    return inner_.forEachEntry(directory, visit);
}

Status FaultInjectingFileSystem::renameAt(const DirectoryHandle& fromParent, const std::string& fromName,
                                          const DirectoryHandle& toParent, const std::string& toName,
                                          bool noReplace) const
{
    // Only the source path is matched; a fault set on the destination doesn't stop the rename.
    REDOZU_INTERCEPT(FileOperation::renameAt, fromParent.childPath(fromName))
    return inner_.renameAt(fromParent, fromName, toParent, toName, noReplace);
}

Status FaultInjectingFileSystem::removeAt(const DirectoryHandle& parent, const std::string& name, bool isDirectory) const
{
    REDOZU_INTERCEPT(FileOperation::removeAt, parent.childPath(name))
    return inner_.removeAt(parent, name, isDirectory);
}

Status FaultInjectingFileSystem::createDirectoryAt(const DirectoryHandle& parent, const std::string& name,
                                                   std::uint32_t mode) const
{
    REDOZU_INTERCEPT(FileOperation::createDirectoryAt, parent.childPath(name))
    return inner_.createDirectoryAt(parent, name, mode);
}

Result<FileHandle> FaultInjectingFileSystem::openFileForReadingAt(const DirectoryHandle& parent,
                                                                  const std::string& name) const
{
    REDOZU_INTERCEPT(FileOperation::openFileForReadingAt, parent.childPath(name))
    return inner_.openFileForReadingAt(parent, name);
}

Result<FileHandle> FaultInjectingFileSystem::createFileAt(const DirectoryHandle& parent, const std::string& name,
                                                          std::uint32_t mode) const
{
    REDOZU_INTERCEPT(FileOperation::createFileAt, parent.childPath(name))
    return inner_.createFileAt(parent, name, mode);
}

Result<std::size_t> FaultInjectingFileSystem::readAt(const FileHandle& file, char* buffer, std::size_t size,
                                                     std::uint64_t offset) const
{
    // Each read is a call of its own, so a fault with passing 1 lets the first block through and
    // fails the second.
    REDOZU_INTERCEPT(FileOperation::readAt, file.path())
    return inner_.readAt(file, buffer, size, offset);
}

Status FaultInjectingFileSystem::writeAll(const FileHandle& file, std::string_view data) const
{
    // The whole write is one call: an injected error leaves no part of the data written.
    REDOZU_INTERCEPT(FileOperation::writeAll, file.path())
    return inner_.writeAll(file, data);
}

Status FaultInjectingFileSystem::synchronize(const Handle& handle) const
{
    // Takes files and folders alike, so a fault on a folder's path fails the sync of that folder
    // alone.
    REDOZU_INTERCEPT(FileOperation::synchronize, handle.path())
    return inner_.synchronize(handle);
}

Status FaultInjectingFileSystem::lock(const FileHandle& file, bool exclusive) const
{
    REDOZU_INTERCEPT(FileOperation::lock, file.path())
    return inner_.lock(file, exclusive);
}

#undef REDOZU_INTERCEPT

}  // namespace Platform
