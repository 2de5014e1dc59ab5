#pragma once

#include "CleanerCore/Insights/FileRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace CleanerCore {

// The files of a scan long enough to be searched for copies, kept compactly while the walk goes
// on: a fixed-size entry per file and its path in one shared text, so that a home folder with many
// such files costs a few dozen bytes per file instead of a whole record.
class DuplicateCandidates {
public:
    explicit DuplicateCandidates(std::int64_t minimumBytes) : minimumBytes_(minimumBytes) {}

    // Keeps the record when it is a file of at least the minimum length; true when kept.
    bool offer(const FileRecord& record);

    std::size_t size() const { return entries_.size(); }
    FileRecord record(std::size_t index) const;

    // The files that share their length with another file, one list per length, longest length
    // first, each list in the order the files were offered. Two names of one file (hard links)
    // count as one file, the one first in review order, at the place of the first met: moving
    // one of them to the Trash would free nothing.
    std::vector<std::vector<std::size_t>> sharedLengthGroups() const;

private:
    struct Entry {
        std::int64_t logicalSizeBytes;
        std::int64_t allocatedSizeBytes;
        double modified;  // seconds since the reference date; meaningful only with hasModified
        std::uint64_t device;
        std::uint64_t inode;
        std::size_t pathOffset;
        std::uint32_t pathLength;
        bool hasModified;
        bool urlIsDirectory;
    };

    std::string_view path(const Entry& entry) const
    {
        return std::string_view(paths_).substr(entry.pathOffset, entry.pathLength);
    }
    bool prefers(std::size_t a, std::size_t b) const;
    // One index per file, second names dropped, in offer order of each file's first name.
    std::vector<std::pair<std::size_t, std::size_t>> firstPlacesOfFiles() const;

    std::int64_t minimumBytes_;
    std::vector<Entry> entries_;
    std::string paths_;
};

}  // namespace CleanerCore
