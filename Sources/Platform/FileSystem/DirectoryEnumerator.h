#pragma once

#include "Platform/FileSystem/FileSystem.h"
#include "Platform/FileSystem/FolderChain.h"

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
// The walk holds a bounded number of folders open and one path text (see FolderChain), so deep
// trees cost neither descriptors nor memory per level; a folder that is no longer the one it
// left ends the walk with an error.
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
        std::vector<std::string> names;
        std::size_t next = 0;
    };

    struct PendingFolder {
        std::string name;
        FileStatus status;
    };

    DirectoryEnumerator(const FileSystem& fileSystem, bool skipsHiddenFiles, ErrorHandler errorHandler,
                        FolderChain chain);

    void list();
    void enterPendingFolder();
    void reportError(const std::string& path, SystemError error) const;

    const FileSystem* fileSystem_;
    bool skipsHiddenFiles_;
    ErrorHandler errorHandler_;
    FolderChain chain_;         // the folders the walk is in, a bounded number of them open
    std::vector<Frame> stack_;  // one per folder of the chain
    std::optional<PendingFolder> pendingFolder_;
};

}  // namespace Platform
