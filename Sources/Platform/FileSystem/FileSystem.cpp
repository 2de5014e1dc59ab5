/*
 * Supplies the shared parts of the file system interface: the owning descriptor handle, the
 * default forms of operations that an implementation may replace with faster ones, and
 * conveniences built on the primitive calls. Work on a path mostly starts in openParent, which
 * opens the containing folder and splits off the last name; reading, creating and renaming then go
 * through that open folder. Errors travel back as values, and handles close themselves on every
 * early return. FileSystem keeps no state of its own here; only the random generators for
 * temporary names persist, one per thread.
 */
#include "Platform/FileSystem/FileSystem.h"

#include "Platform/FileSystem/FolderChain.h"
#include "Platform/Foundation/FileURL.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

namespace Platform {

std::string SystemError::description() const
{
    return std::strerror(code);
}

// Leaves `other` with descriptor -1, so its destructor closes nothing and the descriptor keeps a
// single owner.
Handle::Handle(Handle&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      path_(std::move(other.path_)),
      hasBeenListed_(std::exchange(other.hasBeenListed_, false))
{
}

Handle& Handle::operator=(Handle&& other) noexcept
{
    // Without this test, a self-assignment would close the descriptor and then keep its stale
    // number.
    if (this != &other) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        // Not a plain move assignment, which keeps the old text's storage when the new one is
        // short: walks close deep handles by assigning empty ones and must get that memory back.
        std::string(std::move(other.path_)).swap(path_);
        hasBeenListed_ = std::exchange(other.hasBeenListed_, false);
    }
    return *this;
}

Handle::~Handle()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

std::string Handle::childPath(std::string_view name) const
{
    // The root already ends in a slash: "/" and "etc" give "/etc", while "/usr" and "lib" give
    // "/usr/lib".
    std::string child = path_ == "/" ? std::string("/") : path_ + "/";
    child += name;
    return child;
}

// A listing that fails midway still returns the entries gathered so far, so only a caller that
// passes `error` can tell a partial list from a complete one.
std::vector<DirectoryEntry> FileSystem::entries(const DirectoryHandle& directory, SystemError* error) const
{
    std::vector<DirectoryEntry> result;
    const auto status = forEachEntry(directory, [&](const DirectoryEntry& entry) {
        result.push_back(entry);
        return true;
    });
    if (error != nullptr)
        *error = status.error();
    return result;
}

// Works through a stack of names still to visit, extending `resolved` by one name at a time. For
// "/a/link/c" where link points to "x", the target becomes "/a/x", the stack then yields a, x, c
// from the root, and the result is "/a/x/c".
std::string FileSystem::resolvingSymlinks(const std::string& path) const
{
    // Bounds links that point at each other; once 40 have been followed, further links stay in the
    // path as ordinary names.
    constexpr int maximumLinkHops = 40;
    auto pending = FileURL::fileURLWithPath(standardizePath(path)).pathComponents();
    // The next name sits at the back, where it can be popped cheaply; `rend() - 1` leaves out the
    // leading "/" component.
    std::vector<std::string> remaining(pending.rbegin(), pending.rend() - 1);  // reversed names
    std::string resolved = "/";
    int hops = 0;
    bool pastMissing = false;
    while (!remaining.empty()) {
        auto name = std::move(remaining.back());
        remaining.pop_back();
        if (name == "." || name.empty())
            continue;
        if (name == "..") {
            resolved = FileURL::fileURLWithPath(resolved).deletingLastPathComponent().path();
            continue;
        }
        const auto candidate = resolved == "/" ? "/" + name : resolved + "/" + name;
        if (!pastMissing) {
            const auto itemStatus = status(candidate);
            if (!itemStatus) {
                // Nothing can be looked up below an item whose status cannot be read, so the names
                // after it are appended without asking the file system.
                pastMissing = true;
            } else if (itemStatus->isSymbolicLink() && hops < maximumLinkHops) {
                const auto target = readLink(candidate);
                if (target && !target->empty()) {
                    ++hops;
                    const auto absoluteTarget = target->front() == '/' ? *target : resolved + "/" + *target;
                    const auto targetComponents = FileURL::fileURLWithPath(absoluteTarget).pathComponents();
                    for (auto it = targetComponents.rbegin(); it + 1 != targetComponents.rend(); ++it)
                        remaining.push_back(*it);
                    // The pushed components spell out the whole absolute target, including the
                    // folders already resolved for a relative link, so the walk starts again at
                    // the root.
                    resolved = "/";
                    continue;
                }
            }
        }
        resolved = candidate;
    }
    return standardizePath(resolved);
}

bool FileSystem::directoryExists(const std::string& path) const
{
    const auto itemStatus = statusFollowingLinks(path);
    return itemStatus && itemStatus->isDirectory();
}

// A dangling link counts as existing here but not in directoryExists, which follows it. Any error,
// not just a missing item, gives false.
bool FileSystem::exists(const std::string& path) const
{
    return status(path).ok();
}

Result<FileStatus> FileSystem::statusWithoutAnyLink(const std::string&) const
{
    return SystemError{ENOSYS};
}

WalkedEntry FileSystem::statusAndFolderAt(const DirectoryHandle& parent, const std::string& name) const
{
    return statusThenFolderAt(parent, name);
}

// `folder` stays empty when the status fails or the entry is not a folder. The status just read is
// handed to openSubfolder as the description of the folder expected.
WalkedEntry FileSystem::statusThenFolderAt(const DirectoryHandle& parent, const std::string& name) const
{
    WalkedEntry entry{statusAt(parent, name), std::nullopt};
    if (entry.status && entry.status->isDirectory())
        entry.folder = FolderChain::openSubfolder(*this, parent, name, *entry.status);
    return entry;
}

Result<FileHandle> FileSystem::openKernelFileAt(const DirectoryHandle& parent, const std::string& name) const
{
    std::optional<DirectoryHandle> folder;
    std::size_t start = 0;
    // For "1234/stat", the loop opens "1234" below `parent` and sets `start` to 5, leaving "stat"
    // to be opened as the file. A name without a slash is opened directly in `parent`.
    for (auto slash = name.find('/'); slash != std::string::npos; slash = name.find('/', start)) {
        auto next = openDirectoryAt(folder ? *folder : parent, name.substr(start, slash - start));
        if (!next)
            return next.error();
        folder = std::move(*next);
        start = slash + 1;
    }
    return openFileForReadingAt(folder ? *folder : parent, name.substr(start));
}

Result<FileHandle> FileSystem::openFileForReadingWithoutAnyLink(const std::string& path) const
{
    auto parent = openParent(path, LinkPolicy::refuseAnyLink);
    if (!parent)
        return parent.error();
    return openFileForReadingAt(parent->first, parent->second);
}

Result<OpenedFile> FileSystem::openSeenFileForReadingWithoutAnyLink(const std::string& path, std::uint64_t,
                                                                    std::uint64_t) const
{
    auto file = openFileForReadingWithoutAnyLink(path);
    if (!file)
        return file.error();
    // Read through the descriptor, so it describes the opened file even if the path now names
    // another. The device and inode passed in are not compared here; the caller can check them
    // against this status.
    const auto status = statusOf(*file);
    if (!status)
        return status.error();
    return OpenedFile{std::move(*file), *status};
}

// `policy` governs only the path of the parent folder. The last component is not looked up, so it
// may be missing, as it is for a file about to be created.
Result<std::pair<DirectoryHandle, std::string>> FileSystem::openParent(const std::string& path, LinkPolicy policy) const
{
    const auto url = FileURL::fileURLWithPath(standardizePath(path));
    // The root has no parent folder and no name within one.
    if (url.path() == "/")
        return SystemError{EINVAL};
    auto parent = openDirectory(url.deletingLastPathComponent().path(), policy);
    if (!parent)
        return parent.error();
    return std::make_pair(std::move(*parent), url.lastPathComponent());
}

Result<std::string> FileSystem::readFile(const std::string& path, std::uint64_t limit) const
{
    auto parent = openParent(path, LinkPolicy::refuseFinalLink);
    if (!parent)
        return parent.error();
    auto file = openFileForReadingAt(parent->first, parent->second);
    if (!file)
        return file.error();
    const auto fileStatus = statusOf(*file);
    if (!fileStatus)
        return fileStatus.error();
    if (fileStatus->size > limit)
        return SystemError{EFBIG};
    // The size on the descriptor refuses an oversized file before reading it; reading then goes
    // on to the end, since a file may grow meanwhile and kernel files report no size at all.
    std::string contents;
    std::size_t total = 0;
    for (;;) {
        // Keeps at least 4096 bytes free for each read. The buffer starts at 65536 bytes and
        // doubles to 131072 once more than 61440 are filled.
        if (contents.size() - total < 4096)
            contents.resize(std::max<std::size_t>(contents.size() * 2, total + 65536));
        const auto count = readAt(*file, contents.data() + total, contents.size() - total, total);
        if (!count)
            return count.error();
        if (*count == 0)
            break;
        total += *count;
        // Catches files that grew past the limit or reported too small a size; exactly `limit`
        // bytes is still accepted.
        if (total > limit)
            return SystemError{EFBIG};
    }
    contents.resize(total);
    return contents;
}

Status FileSystem::writeFileAtomically(const std::string& path, std::string_view data, std::uint32_t mode) const
{
    auto parent = openParent(path, LinkPolicy::refuseFinalLink);
    if (!parent)
        return parent.error();
    auto& [folder, name] = *parent;
    thread_local std::mt19937_64 generator{std::random_device{}()};
    const auto temporaryName = atomicWriteTemporaryPrefix(name) + std::to_string(generator());
    auto file = createFileAt(folder, temporaryName, mode);
    if (!file)
        return file.error();
    auto written = writeAll(*file, data);
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (written)
        written = synchronize(*file);
    if (written)
        written = renameAt(folder, temporaryName, folder, name, false);
    if (!written) {
        removeAt(folder, temporaryName, false);
        return written;
    }
    // Flushes the new directory entry. The rename has already taken effect, so the outcome of this
    // step does not alter the result.
    synchronize(folder);
    return success();
}

Status FileSystem::createCompleteFileAt(const DirectoryHandle& parent, const std::string& name, std::string_view data,
                                        std::uint32_t mode) const
{
    thread_local std::mt19937_64 generator{std::random_device{}()};
    const auto temporaryName = atomicWriteTemporaryPrefix(name) + std::to_string(generator());
    auto file = createFileAt(parent, temporaryName, mode);
    if (!file)
        return file.error();
    auto written = writeAll(*file, data);
    // Closes the file before it gets its final name.
    file = FileHandle();
    // With `noReplace` set, a name that is already taken fails the rename, and the temporary file
    // is removed below.
    if (written)
        written = renameAt(parent, temporaryName, parent, name, true);
    if (!written)
        removeAt(parent, temporaryName, false);
    return written;
}

Status FileSystem::createDirectories(const std::string& path, std::uint32_t mode) const
{
    std::string current;
    for (const auto& component : FileURL::fileURLWithPath(standardizePath(path)).pathComponents()) {
        if (component == "/") {
            current = "/";
            continue;
        }
        auto parent = openDirectory(current, LinkPolicy::followLinks);
        if (!parent)
            return parent.error();
        const auto created = createDirectoryAt(*parent, component, mode);
        // An existing item is accepted, so folders already present, or made meanwhile by another
        // process, do no harm and keep their mode.
        if (!created && created.error().code != EEXIST)
            return created;
        current = parent->childPath(component);
    }
    // EEXIST also arises when the last component is a file, which only this check turns into
    // ENOTDIR.
    return directoryExists(current) ? success() : Status(SystemError{ENOTDIR});
}

}  // namespace Platform
