#include "Platform/FileSystem/DirectoryEnumerator.h"

#include <algorithm>
#include <cerrno>

namespace Platform {
namespace {

// Enough for every ordinary tree; deeper trees pay a reopen on the way back up instead of
// exhausting the process's descriptors.
constexpr std::size_t maximumOpenFolders = 32;

std::string joined(const std::string& parent, const std::string& name)
{
    if (parent.empty())
        return name;
    return parent == "/" ? "/" + name : parent + "/" + name;
}

}  // namespace

DirectoryEnumerator::DirectoryEnumerator(const FileSystem& fileSystem, bool skipsHiddenFiles,
                                         ErrorHandler errorHandler)
    : fileSystem_(&fileSystem), skipsHiddenFiles_(skipsHiddenFiles), errorHandler_(std::move(errorHandler))
{
}

Result<DirectoryEnumerator> DirectoryEnumerator::open(const FileSystem& fileSystem, const std::string& rootPath,
                                                      bool skipsHiddenFiles, ErrorHandler errorHandler)
{
    auto root = fileSystem.openDirectory(rootPath, LinkPolicy::refuseAnyLink);
    if (!root)
        return root.error();
    const auto status = fileSystem.statusOf(*root);
    if (!status)
        return status.error();
    DirectoryEnumerator enumerator(fileSystem, skipsHiddenFiles, std::move(errorHandler));
    auto path = root->path();
    enumerator.push(std::move(*root), std::move(path), {}, status->device, status->inode);
    return enumerator;
}

void DirectoryEnumerator::reportError(const std::string& path, SystemError error) const
{
    if (errorHandler_)
        errorHandler_(path, error);
}

void DirectoryEnumerator::push(DirectoryHandle handle, std::string path, std::string relativePath,
                               std::uint64_t device, std::uint64_t inode)
{
    Frame frame{std::move(handle), std::move(path), std::move(relativePath), device, inode, {}, 0};
    const auto listed = fileSystem_->forEachEntry(frame.handle, [&](const DirectoryEntry& entry) {
        if (!(skipsHiddenFiles_ && !entry.name.empty() && entry.name.front() == '.'))
            frame.names.push_back(entry.name);
        return true;
    });
    if (!listed)
        reportError(frame.path, listed.error());
    std::sort(frame.names.begin(), frame.names.end());
    stack_.push_back(std::move(frame));
    limitOpenFolders();
}

void DirectoryEnumerator::enterPendingFolder()
{
    const auto folder = std::move(*pendingFolder_);
    pendingFolder_.reset();
    auto& parent = stack_.back();
    const auto path = joined(parent.path, folder.name);
    auto handle = fileSystem_->openDirectoryAt(parent.handle, folder.name);
    if (!handle)
        return reportError(path, handle.error());
    push(std::move(*handle), path, joined(parent.relativePath, folder.name), folder.device, folder.inode);
}

std::optional<DirectoryEnumerator::Entry> DirectoryEnumerator::next()
{
    if (pendingFolder_)
        enterPendingFolder();
    while (!stack_.empty()) {
        auto& frame = stack_.back();
        if (frame.next == frame.names.size()) {
            stack_.pop_back();
            continue;
        }
        if (!frame.handle.isOpen() && !reopen(frame)) {
            stack_.pop_back();
            continue;
        }
        const auto& name = frame.names[frame.next++];
        Entry entry{joined(frame.path, name), name, fileSystem_->statusAt(frame.handle, name)};
        if (entry.status && entry.status->isDirectory())
            pendingFolder_ = PendingFolder{name, entry.status->device, entry.status->inode};
        return entry;
    }
    return std::nullopt;
}

// Closes the shallowest folders still held open beyond the limit, but never the root, from which
// the others are reopened; closed folders lie only between the root and the open ones.
void DirectoryEnumerator::limitOpenFolders()
{
    std::size_t open = 0;
    for (auto frame = stack_.rbegin(); frame + 1 < stack_.rend(); ++frame) {
        if (!frame->handle.isOpen())
            break;
        if (++open > maximumOpenFolders)
            frame->handle = DirectoryHandle();
    }
}

// Opens a closed folder again one name at a time down from the root, and makes sure it is still
// the folder the walk left.
bool DirectoryEnumerator::reopen(Frame& frame)
{
    const auto& relative = frame.relativePath;
    Result<DirectoryHandle> current = SystemError{ENOENT};
    const DirectoryHandle* parent = &stack_.front().handle;
    std::size_t start = 0;
    while (start < relative.size()) {
        const auto end = std::min(relative.find('/', start), relative.size());
        current = fileSystem_->openDirectoryAt(*parent, relative.substr(start, end - start));
        if (!current)
            break;
        parent = &*current;
        start = end + 1;
    }
    if (!current) {
        reportError(frame.path, current.error());
        return false;
    }
    const auto status = fileSystem_->statusOf(*current);
    if (!status || status->device != frame.device || status->inode != frame.inode) {
        reportError(frame.path, status ? SystemError{ENOENT} : status.error());
        return false;
    }
    frame.handle = std::move(*current);
    return true;
}

}  // namespace Platform
