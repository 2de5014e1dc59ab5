#include "Platform/FileSystem/DirectoryEnumerator.h"

#include <algorithm>
#include <cerrno>

namespace Platform {

DirectoryEnumerator::DirectoryEnumerator(const FileSystem& fileSystem, bool skipsHiddenFiles,
                                         ErrorHandler errorHandler, FolderChain chain)
    : fileSystem_(&fileSystem),
      skipsHiddenFiles_(skipsHiddenFiles),
      errorHandler_(std::move(errorHandler)),
      chain_(std::move(chain))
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
    DirectoryEnumerator enumerator(fileSystem, skipsHiddenFiles, std::move(errorHandler),
                                   FolderChain(fileSystem, std::move(*root), *status));
    enumerator.list();
    return enumerator;
}

void DirectoryEnumerator::reportError(const std::string& path, SystemError error) const
{
    if (errorHandler_)
        errorHandler_(path, error);
}

// Reads the names of the folder just entered.
void DirectoryEnumerator::list()
{
    Frame frame;
    const auto listed = fileSystem_->forEachEntry(chain_.current(), [&](const DirectoryEntry& entry) {
        if (!(skipsHiddenFiles_ && !entry.name.empty() && entry.name.front() == '.'))
            frame.names.push_back(entry.name);
        return true;
    });
    if (!listed)
        reportError(chain_.path(), listed.error());
    std::sort(frame.names.begin(), frame.names.end());
    stack_.push_back(std::move(frame));
}

void DirectoryEnumerator::enterPendingFolder()
{
    const auto folder = std::move(*pendingFolder_);
    pendingFolder_.reset();
    if (const auto entered = chain_.enter(folder.name, folder.status); !entered)
        return reportError(chain_.childPath(folder.name), entered.error());
    list();
}

std::optional<DirectoryEnumerator::Entry> DirectoryEnumerator::next()
{
    if (pendingFolder_)
        enterPendingFolder();
    while (!stack_.empty()) {
        auto& frame = stack_.back();
        if (frame.next == frame.names.size()) {
            stack_.pop_back();
            if (const auto left = chain_.leave(); !left) {
                // The folder above is gone or another one: the rest of the walk cannot be reached.
                reportError(chain_.path(), left.error());
                stack_.clear();
            }
            continue;
        }
        const auto& name = frame.names[frame.next++];
        Entry entry{chain_.childPath(name), name, fileSystem_->statusAt(chain_.current(), name)};
        if (entry.status && entry.status->isDirectory())
            pendingFolder_ = PendingFolder{name, *entry.status};
        return entry;
    }
    return std::nullopt;
}

}  // namespace Platform
