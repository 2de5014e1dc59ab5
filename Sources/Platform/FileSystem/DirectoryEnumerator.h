#pragma once

#include "Platform/FileSystem/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// A depth-first walk below one folder that yields every entry once, a folder before its
// contents, each with the status read for it (without following a link). Links are never
// entered. Names are visited in byte order, so a walk cut short keeps the same entries each time.
// The walk holds a bounded number of folders open: folders further up are closed and reopened
// from the root when the walk comes back to them, and a folder that is no longer the one it left
// ends that branch with an error.
class DirectoryEnumerator {
public:
    struct Entry {
        std::string path;
        std::string name;
        Result<FileStatus> status;
    };

    // Called for a folder that cannot be opened or listed; the walk goes on with the rest.
    using ErrorHandler = std::function<void(const std::string& path, SystemError error)>;

    // Opens the root folder, refusing a link anywhere along its path.
    static Result<DirectoryEnumerator> open(const FileSystem& fileSystem, const std::string& rootPath,
                                            bool skipsHiddenFiles, ErrorHandler errorHandler);

    // The next entry, or none at the end. Entering the folder yielded last happens here, unless
    // skipDescendants() was called for it.
    std::optional<Entry> next();
    // The folder yielded last is not entered.
    void skipDescendants() { pendingFolder_.reset(); }

    DirectoryEnumerator(DirectoryEnumerator&&) = default;
    DirectoryEnumerator& operator=(DirectoryEnumerator&&) = delete;

private:
    struct Frame {
        DirectoryHandle handle;  // closed while the walk is deeper than the open-folder limit
        std::string path;
        std::string relativePath;  // from the root; empty for the root
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::vector<std::string> names;
        std::size_t next = 0;
    };

    struct PendingFolder {
        std::string name;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
    };

    DirectoryEnumerator(const FileSystem& fileSystem, bool skipsHiddenFiles, ErrorHandler errorHandler);

    void push(DirectoryHandle handle, std::string path, std::string relativePath, std::uint64_t device,
              std::uint64_t inode);
    void enterPendingFolder();
    void limitOpenFolders();
    bool reopen(Frame& frame);
    void reportError(const std::string& path, SystemError error) const;

    const FileSystem* fileSystem_;
    bool skipsHiddenFiles_;
    ErrorHandler errorHandler_;
    std::vector<Frame> stack_;
    std::optional<PendingFolder> pendingFolder_;
};

}  // namespace Platform
