#include "Platform/FileSystem/DirectoryEnumerator.h"

#include <algorithm>
#include <cerrno>

namespace Platform {

DirectoryEnumerator::DirectoryEnumerator(const FileSystem& fileSystem, bool skipsHiddenFiles,
                                         ErrorHandler errorHandler, ParallelLoop parallelLoop, FolderChain chain)
    : fileSystem_(&fileSystem),
      skipsHiddenFiles_(skipsHiddenFiles),
      errorHandler_(std::move(errorHandler)),
      parallelLoop_(std::move(parallelLoop)),
      chain_(std::move(chain))
{
}

Result<DirectoryEnumerator> DirectoryEnumerator::open(const FileSystem& fileSystem, const std::string& rootPath,
                                                      bool skipsHiddenFiles, ErrorHandler errorHandler,
                                                      ParallelLoop parallelLoop)
{
    auto root = fileSystem.openDirectory(rootPath, LinkPolicy::refuseAnyLink);
    if (!root)
        return root.error();
    const auto status = fileSystem.statusOf(*root);
    if (!status)
        return status.error();
    DirectoryEnumerator enumerator(fileSystem, skipsHiddenFiles, std::move(errorHandler), std::move(parallelLoop),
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

// The status of the frame's name at `index`, read while the frame's folder is the current one.
// With a parallel loop the names from `index` on are read a window at a time; a status read ahead
// is the one a read at this point would have given, unless the file changed in between.
Result<FileStatus> DirectoryEnumerator::statusOf(Frame& frame, std::size_t index) const
{
    const auto& current = chain_.current();
    if (index >= frame.windowStart && index - frame.windowStart < frame.window.size())
        return std::move(*frame.window[index - frame.windowStart]);
    const auto count = std::min(statusWindow, frame.names.size() - index);
    if (!parallelLoop_ || count < smallestParallelWindow)
        return fileSystem_->statusAt(current, frame.names[index]);
    frame.window.assign(count, std::nullopt);
    frame.windowStart = index;
    parallelLoop_(count, [&](std::size_t offset) {
        frame.window[offset] = fileSystem_->statusAt(current, frame.names[index + offset]);
    });
    return std::move(*frame.window.front());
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
        const auto index = frame.next++;
        const auto& name = frame.names[index];
        Entry entry{chain_.childPath(name), name, statusOf(frame, index)};
        if (entry.status && entry.status->isDirectory())
            pendingFolder_ = PendingFolder{name, *entry.status};
        return entry;
    }
    return std::nullopt;
}

}  // namespace Platform
