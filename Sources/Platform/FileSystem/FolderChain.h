#pragma once

#include "Platform/FileSystem/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// The folders a depth-first walk is in, from the folder it started at down to the one it works
// in, held with a bounded number of open descriptors. Only the deepest folders (and the first)
// stay open; going back up reopens a closed folder through the ".." of the one being left and
// confirms its device and inode, so a tree of any depth costs a constant number of descriptors
// and one open per level. Only the current folder's path is kept, as one text.
class FolderChain {
public:
    static constexpr std::size_t maximumOpenFolders = 32;

    FolderChain(const FileSystem& fileSystem, DirectoryHandle first, const FileStatus& firstStatus);

    // Opens the subfolder `name` of `parent` as enter() does: never through a link, and only when
    // it is the folder `expected` describes. Walks that hand a subfolder to another walk use it.
    static Result<DirectoryHandle> openSubfolder(const FileSystem& fileSystem, const DirectoryHandle& parent,
                                                 const std::string& name, const FileStatus& expected);

    // Enters the subfolder `name` of the current folder; it must be the folder `expected`
    // describes (device and inode), else ENOENT. A link is never entered (ELOOP).
    Status enter(const std::string& name, const FileStatus& expected);
    // Enters the subfolder `name`, already opened by openSubfolder (or as it opens it) as the folder `status` describes.
    void enterOpened(std::string_view name, DirectoryHandle folder, const FileStatus& status);
    // Goes back to the folder above; false at the first folder. Fails when the folder above can no
    // longer be reached or is not the one the walk left (ENOENT); the chain is then at its end.
    Result<bool> leave();

    const DirectoryHandle& current() const { return frames_.back().handle; }
    // The current folder's path, and the path of its entry `name`.
    const std::string& path() const { return path_; }
    std::string childPath(std::string_view name) const;
    std::size_t depth() const { return frames_.size(); }

private:
    struct Frame {
        DirectoryHandle handle;  // closed while deeper than the open-folder limit from the bottom
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::size_t pathLength = 0;
    };

    void closeShallowFolders();

    const FileSystem& fileSystem_;
    std::vector<Frame> frames_;
    std::string path_;
};

}  // namespace Platform
