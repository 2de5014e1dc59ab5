/*
 * Collects file records as they are offered and later works out which could be copies of one
 * another, judging by length alone. Records are flattened into entries whose paths are cut out of
 * one growing string, and the later steps pass around indexes into those entries, from which a
 * whole record can be rebuilt. Grouping first reduces the entries to one per device and inode,
 * then gathers what remains by logical length. Entries are never removed or reordered here, so an
 * index stays valid while more are offered.
 */
#include "CleanerCore/Insights/DuplicateCandidates.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace CleanerCore {

bool DuplicateCandidates::offer(const FileRecord& record)
{
    if (record.isDirectory || record.logicalSizeBytes < minimumBytes_)
        return false;
    const auto& path = record.url.path();
    // The offset is the text's length before this path is appended, so the entry has to be added
    // first: after "/a/b" alone, the next path starts at 4.
    entries_.push_back(Entry{
        .logicalSizeBytes = record.logicalSizeBytes,
        .allocatedSizeBytes = record.allocatedSizeBytes,
        .modified = record.lastModified ? record.lastModified->secondsSinceReferenceDate : 0,
        .device = record.device,
        .inode = record.inode,
        .pathOffset = paths_.size(),
        .pathLength = static_cast<std::uint32_t>(path.size()),
        .hasModified = record.lastModified.has_value(),
        .urlIsDirectory = record.url.hasDirectoryPath(),
    });
    paths_ += path;
    return true;
}

FileRecord DuplicateCandidates::record(std::size_t index) const
{
    const auto& entry = entries_[index];
    FileRecord record;
    record.url = Platform::FileURL::fileURLWithPath(path(entry), entry.urlIsDirectory);
    record.allocatedSizeBytes = entry.allocatedSizeBytes;
    record.logicalSizeBytes = entry.logicalSizeBytes;
    // A missing date was stored as 0, which is also a real date, so only the flag tells them
    // apart.
    if (entry.hasModified)
        record.lastModified = Platform::Date{entry.modified};
    record.device = entry.device;
    record.inode = entry.inode;
    return record;
}

bool DuplicateCandidates::prefers(std::size_t a, std::size_t b) const
{
    const auto date = [](const Entry& entry) {
        return entry.hasModified ? std::optional(Platform::Date{entry.modified}) : std::nullopt;
    };
    const auto& first = entries_[a];
    const auto& second = entries_[b];
    return InsightOrdering::prefersLargerOlderThenPath(first.allocatedSizeBytes, date(first), path(first),
                                                       second.allocatedSizeBytes, date(second), path(second));
}

std::vector<std::pair<std::size_t, std::size_t>> DuplicateCandidates::firstPlacesOfFiles() const
{
    const auto identity = [this](std::size_t index) {
        return std::make_pair(entries_[index].device, entries_[index].inode);
    };
    std::vector<std::size_t> names(entries_.size());
    std::iota(names.begin(), names.end(), std::size_t{0});
    std::sort(names.begin(), names.end(), [&identity](std::size_t a, std::size_t b) {
        // The index breaks ties, so each run of one file's names begins with the earliest offered.
        return std::make_pair(identity(a), a) < std::make_pair(identity(b), b);
    });
    std::vector<std::pair<std::size_t, std::size_t>> files;  // first place, the name kept
    for (std::size_t first = 0; first < names.size();) {
        auto kept = names[first];
        auto next = first + 1;
        for (; next < names.size() && identity(names[next]) == identity(names[first]); ++next)
            if (prefers(names[next], kept))
                kept = names[next];
        // If entries 0 and 2 name one file and 2 is preferred, the pair is (0, 2); the sort below
        // puts it ahead of (1, 1).
        files.emplace_back(names[first], kept);
        first = next;
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::vector<std::size_t>> DuplicateCandidates::sharedLengthGroups() const
{
    auto files = firstPlacesOfFiles();
    const auto length = [this](const std::pair<std::size_t, std::size_t>& file) {
        return entries_[file.second].logicalSizeBytes;
    };
    // Stability keeps the offer order among files of equal length.
    std::stable_sort(files.begin(), files.end(),
                     [&length](const auto& a, const auto& b) { return length(a) > length(b); });
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t first = 0; first < files.size();) {
        auto next = first + 1;
        while (next < files.size() && length(files[next]) == length(files[first]))
            ++next;
        // Lengths 9, 5, 5 give one group, the two 5s; a length held by one file is dropped.
        if (next - first >= 2) {
            auto& group = groups.emplace_back();
            for (auto index = first; index < next; ++index)
                group.push_back(files[index].second);
        }
        first = next;
    }
    return groups;
}

}  // namespace CleanerCore
