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
// Given a parallel loop, the walk reads the statuses of a wide folder's names a window at a time
// on several threads, ahead of yielding them; the entries and their order stay the same.
class DirectoryEnumerator {
public:
    struct Entry {
        std::string path;
        std::string name;
        Result<FileStatus> status;
    };

    // Called for a folder that cannot be opened or listed; the walk goes on with the rest.
    using ErrorHandler = std::function<void(const std::string& path, SystemError error)>;
    // Runs `each(0)` … `each(count - 1)`, on any threads, and returns when all have run.
    using ParallelLoop = std::function<void(std::size_t count, const std::function<void(std::size_t)>& each)>;

    // Statuses read together at most: a window's worth is all a walk cut short reads in vain.
    static constexpr std::size_t statusWindow = 512;
    // Fewer names than this are read one by one: starting threads would cost more.
    static constexpr std::size_t smallestParallelWindow = 64;

    // Opens the root folder, refusing a link anywhere along its path.
    static Result<DirectoryEnumerator> open(const FileSystem& fileSystem, const std::string& rootPath,
                                            bool skipsHiddenFiles, ErrorHandler errorHandler,
                                            ParallelLoop parallelLoop = {});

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
        std::vector<std::optional<Result<FileStatus>>> window;  // statuses read ahead, from windowStart
        std::size_t windowStart = 0;
    };

    struct PendingFolder {
        std::string name;
        FileStatus status;
    };

    DirectoryEnumerator(const FileSystem& fileSystem, bool skipsHiddenFiles, ErrorHandler errorHandler,
                        ParallelLoop parallelLoop, FolderChain chain);

    void list();
    Result<FileStatus> statusOf(Frame& frame, std::size_t index) const;
    void enterPendingFolder();
    void reportError(const std::string& path, SystemError error) const;

    const FileSystem* fileSystem_;
    bool skipsHiddenFiles_;
    ErrorHandler errorHandler_;
    ParallelLoop parallelLoop_;
    FolderChain chain_;         // the folders the walk is in, a bounded number of them open
    std::vector<Frame> stack_;  // one per folder of the chain
    std::optional<PendingFolder> pendingFolder_;
};

}  // namespace Platform
