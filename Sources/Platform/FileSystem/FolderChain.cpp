#include "Platform/FileSystem/FolderChain.h"

#include <cerrno>

namespace Platform {

FolderChain::FolderChain(const FileSystem& fileSystem, DirectoryHandle first, const FileStatus& firstStatus)
    : fileSystem_(fileSystem), path_(first.path())
{
    frames_.push_back(Frame{std::move(first), firstStatus.device, firstStatus.inode, path_.size()});
}

std::string FolderChain::childPath(std::string_view name) const
{
    std::string child = path_ == "/" ? std::string("/") : path_ + "/";
    child += name;
    return child;
}

Result<DirectoryHandle> FolderChain::openSubfolder(const FileSystem& fileSystem, const DirectoryHandle& parent,
                                                   const std::string& name, const FileStatus& expected)
{
    auto child = fileSystem.openDirectoryAt(parent, name);
    if (!child)
        return child.error();
    const auto status = fileSystem.statusOf(*child);
    if (!status)
        return status.error();
    if (status->device != expected.device || status->inode != expected.inode)
        return SystemError{ENOENT};
    return child;
}

Status FolderChain::enter(const std::string& name, const FileStatus& expected)
{
    auto child = openSubfolder(fileSystem_, current(), name, expected);
    if (!child)
        return child.error();
    enterOpened(name, std::move(*child), expected);
    return success();
}

void FolderChain::enterOpened(std::string_view name, DirectoryHandle folder, const FileStatus& status)
{
    // Grown in place: copying the whole path at every level would make a deep walk quadratic.
    if (path_ != "/")
        path_ += '/';
    path_ += name;
    frames_.push_back(Frame{std::move(folder), status.device, status.inode, path_.size()});
    closeShallowFolders();
}

Result<bool> FolderChain::leave()
{
    if (frames_.size() == 1)
        return false;
    auto left = std::move(frames_.back());
    frames_.pop_back();
    auto& above = frames_.back();
    path_.resize(above.pathLength);
    if (above.handle.isOpen())
        return true;
    auto reopened = fileSystem_.openParentDirectory(left.handle);
    if (!reopened)
        return reopened.error();
    const auto status = fileSystem_.statusOf(*reopened);
    if (!status)
        return status.error();
    if (status->device != above.device || status->inode != above.inode)
        return SystemError{ENOENT};
    above.handle = std::move(*reopened);
    return true;
}

// Keeps the first folder and the deepest ones open; the ones between are closed, and since the
// walk only goes up one level at a time, each is reopened from its child when it is needed again.
// The open folders below the first are always the deepest run, one more after each enter, so one
// folder at most has to close.
void FolderChain::closeShallowFolders()
{
    if (frames_.size() <= maximumOpenFolders + 1)
        return;
    auto& shallowest = frames_[frames_.size() - maximumOpenFolders - 1];
    if (&shallowest != &frames_.front())
        shallowest.handle = DirectoryHandle();
}

}  // namespace Platform
