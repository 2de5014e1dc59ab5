#pragma once

#include "CleanerCore/Insights/FileInsight.h"
#include "CleanerCore/Insights/InsightOrdering.h"
#include "CleanerCore/Model/RecordFields.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileURL.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace CleanerCore {

// One regular file, or one folder sized whole, as the insight walk saw it.
struct FileRecord {
    Platform::FileURL url;  // as the walk reached it
    std::int64_t allocatedSizeBytes = 0;  // for a folder sized whole: its whole size
    std::int64_t logicalSizeBytes = 0;    // for a folder sized whole: the same as allocated
    std::optional<Platform::Date> lastModified;
    bool isDirectory = false;  // only for a package or review folder sized whole
    // The file's identity on its volume: two names of one file (hard links) share it.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    auto fields() const { return std::tie(url, allocatedSizeBytes, logicalSizeBytes, lastModified, isDirectory, device, inode); }
    friend bool operator==(const FileRecord& a, const FileRecord& b) { return fieldsEqual(a.fields(), b.fields()); }
};

// The review order of records: larger allocated size first, then the older modification date
// (undated last), then the smaller path; equal records give false.
inline bool prefersReviewRecord(const FileRecord& a, const FileRecord& b)
{
    return InsightOrdering::prefersLargerOlderThenPath(a.allocatedSizeBytes, a.lastModified, a.url.path(),
                                                       b.allocatedSizeBytes, b.lastModified, b.url.path());
}

// The record as an entry of an insight list, with the identity of the file as it is now: as
// `opened` saw it, a look through the file opened moments ago at the record's path, where that
// path is in standard form; else as the file system answers now.
FileInsight insightOf(const FileRecord& record, FileInsightKind kind, std::string detail, CleanupSafety safety,
                      const Platform::FileSystem& fileSystem,
                      const std::optional<Platform::FileStatus>& opened = std::nullopt);

// What the walk of one root folder found.
struct ScanResult {
    std::vector<FileRecord> records;  // in walk order
    std::int64_t byteSize = 0;
    std::int64_t itemCount = 0;
    bool isTruncated = false;
};

}  // namespace CleanerCore
