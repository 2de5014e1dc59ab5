#pragma once

#include "CleanerCore/Model/SkippedItem.h"
#include "CleanerCore/Scanning/DirectoryInventory.h"
#include "CleanerCore/Scanning/ScannedFolder.h"

#include <cstdint>
#include <functional>
#include <set>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace CleanerCore {

// Decides what the walk of one child folder found by taking its scanned folders in walk order: a
// folder's entries, then each of its subfolders with all it holds. Every descendant is counted,
// checked against the no-touch rule and the budget, reported to the progress callback when its
// count among the included items says so, and an unreadable one becomes a skipped item; the
// walk's enumeration errors follow those. Whether the folders were read on this thread or ahead
// of it on others, the findings, skipped items and progress reports are the same, in the same
// order.
class InventoryReplay {
public:
    // Where the scanned folders come from: each call returns once what it names is there, reading
    // ahead or waiting for other threads to.
    class FolderSource {
    public:
        virtual ~FolderSource() = default;
        virtual void awaitListing(const ScannedFolder::Subfolder& subfolder) = 0;
        virtual void awaitFinished(const ScannedFolder& folder) = 0;
    };

    struct Rules {
        bool includesHiddenFiles = false;
        bool collectByteSizes = true;
        std::int64_t maximumItems = 0;
        std::int64_t progressInterval = 1;
        const std::stop_token& stopToken;
        const std::function<void(const std::string& path)>& progress;
        FolderSource& source;
    };

    InventoryReplay(const Rules& rules, std::vector<SkippedItem>& skipped) : rules_(rules), skipped_(skipped) {}

    // `child` is the record the child folder at `path` is read into; `ownStatus` the child's own
    // status.
    DirectoryInventory run(ScannedFolder::Subfolder& child, const std::string& path,
                           const Platform::FileStatus& ownStatus);

private:
    struct Frame {
        ScannedFolder::Subfolder* subfolder;  // holds the folder
        std::size_t pathLength = 0;          // of the folder's path
        std::size_t next = 0;
    };

    void step();
    void take(const ScannedFolder& folder);
    void leave();
    void enter(ScannedFolder::Subfolder& subfolder);
    void addSums(const ScannedFolder& folder);
    void enumerationError(const std::string& path, Platform::SystemError error);
    void finish() { finished_ = true; }

    const Rules& rules_;
    std::vector<SkippedItem>& skipped_;
    DirectoryInventory inventory_;
    std::vector<Frame> stack_;
    std::string path_;  // of the current folder; one text, so that deep trees cost no more per level
    std::vector<SkippedItem> enumerationErrors_;
    std::int64_t count_ = 0;          // every descendant, for the budget
    std::int64_t reportedCount_ = 0;  // the descendants the location includes, for progress
    std::set<std::pair<std::uint64_t, std::uint64_t>> linkedFiles_;  // device and inode
    bool finished_ = false;
};

}  // namespace CleanerCore
