#include "CleanerCore/Insights/DuplicateDetector.h"

#include "CleanerCore/Insights/SHA256Digest.h"
#include "CleanerCore/Scanning/StorageScannerSkipReason.h"

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>

namespace CleanerCore {
namespace {

using Platform::FileHandle;
using Platform::FileSystem;
using Platform::Result;

void skip(std::vector<SkippedItem>& skipped, const Platform::FileURL& url, std::string reason)
{
    skipped.push_back(SkippedItem::make(url, std::move(reason)));
}

// Opens a regular file without following a link anywhere along its path; a FIFO or device is
// never opened.
Result<FileHandle> openForReading(const FileSystem& fileSystem, const Platform::FileURL& url)
{
    auto parent = fileSystem.openParent(url.standardizedPath(), Platform::LinkPolicy::refuseAnyLink);
    if (!parent)
        return parent.error();
    return fileSystem.openFileForReadingAt(parent->first, parent->second);
}

// Up to `count` bytes from `offset`; fewer only at the end of the file.
Result<std::size_t> readUpTo(const FileSystem& fileSystem, const FileHandle& file, char* buffer, std::size_t count,
                             std::uint64_t offset)
{
    std::size_t total = 0;
    while (total < count) {
        const auto read = fileSystem.readAt(file, buffer + total, count - total, offset + total);
        if (!read)
            return read.error();
        if (*read == 0)
            break;
        total += *read;
    }
    return total;
}

// Records that name the same file on the same volume become one: the one first in review order,
// at the place of the first met.
std::vector<FileRecord> withoutSecondNames(std::vector<FileRecord> records)
{
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> seen;
    std::vector<FileRecord> unique;
    for (auto& record : records) {
        const auto [found, isNew] = seen.emplace(std::make_pair(record.device, record.inode), unique.size());
        if (isNew)
            unique.push_back(std::move(record));
        else if (prefersReviewRecord(record, unique[found->second]))
            unique[found->second] = std::move(record);
    }
    return unique;
}

std::string duplicateDetail(std::size_t copies)
{
    return "Duplicate set \u00b7 " + std::to_string(copies) + " copies";
}

}  // namespace

DuplicateDetector::DuplicateDetector(const InsightScanContext& context, KeeperLocationRanks keeperRanks)
    : context_(context), keeperRanks_(std::move(keeperRanks))
{
}

std::string DuplicateDetector::hexDigest(std::span<const std::uint8_t> bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const auto byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0f];
    }
    return text;
}

std::optional<std::string> DuplicateDetector::partialDuplicateFingerprint(const FileRecord& record,
                                                                          std::vector<SkippedItem>& skipped)
{
    const auto size = record.logicalSizeBytes;
    const auto sampleLength = static_cast<std::size_t>(std::clamp<std::int64_t>(size, 0, sampleBytes));
    const auto middle = std::max<std::int64_t>((size - static_cast<std::int64_t>(sampleLength)) / 2, 0);
    std::vector<std::uint64_t> offsets{0};
    if (middle != 0)
        offsets.push_back(static_cast<std::uint64_t>(middle));

    const auto& fileSystem = context_.fileSystem;
    const auto file = openForReading(fileSystem, record.url);
    if (!file) {
        skip(skipped, record.url, file.error().description());
        return std::nullopt;
    }
    buffer_.resize(chunkBytes);
    SHA256Digest digest;
    digest.update("size:" + std::to_string(size));
    for (const auto offset : offsets) {
        if (context_.isCancelled())
            return std::nullopt;
        const auto read = readUpTo(fileSystem, *file, buffer_.data(), sampleLength, offset);
        if (!read) {
            skip(skipped, record.url, read.error().description());
            return std::nullopt;
        }
        digest.update("offset:" + std::to_string(offset) + ":bytes:" + std::to_string(*read));
        digest.update(buffer_.data(), *read);
    }
    return hexDigest(digest.finalize());
}

std::optional<std::string> DuplicateDetector::sha256(const Platform::FileURL& url, std::vector<SkippedItem>& skipped)
{
    const auto& fileSystem = context_.fileSystem;
    const auto file = openForReading(fileSystem, url);
    if (!file) {
        skip(skipped, url, file.error().description());
        return std::nullopt;
    }
    buffer_.resize(chunkBytes);
    SHA256Digest digest;
    std::uint64_t offset = 0;
    for (;;) {
        if (context_.isCancelled())
            return std::nullopt;
        const auto read = readUpTo(fileSystem, *file, buffer_.data(), chunkBytes, offset);
        if (!read) {
            skip(skipped, url, read.error().description());
            return std::nullopt;
        }
        if (*read == 0)
            break;
        digest.update(buffer_.data(), *read);
        offset += *read;
        if (context_.isCancelled())
            return std::nullopt;
    }
    if (context_.isCancelled())
        return std::nullopt;
    return hexDigest(digest.finalize());
}

DuplicateSearchResult DuplicateDetector::duplicateGroups(const std::vector<FileRecord>& records,
                                                         std::vector<SkippedItem>& skipped)
{
    std::vector<FileRecord> candidates;
    for (const auto& record : records)
        if (!record.isDirectory && record.logicalSizeBytes >= context_.configuration.minimumDuplicateFileBytes)
            candidates.push_back(record);
    std::map<std::int64_t, std::vector<FileRecord>, std::greater<>> sizeGroups;
    for (auto& record : withoutSecondNames(std::move(candidates)))
        sizeGroups[record.logicalSizeBytes].push_back(std::move(record));

    DuplicateSearchResult result;
    HashBudget budget;
    for (auto& [size, group] : sizeGroups) {
        if (group.size() < 2)
            continue;
        if (context_.isCancelled())
            break;
        if (searchSizeGroup(size, group, budget, result.groups, result.isTruncated, skipped))
            break;
    }
    auto& groups = result.groups;
    std::stable_sort(groups.begin(), groups.end(), [](const DuplicateFileGroup& a, const DuplicateFileGroup& b) {
        return a.wastedBytes() > b.wastedBytes();
    });
    const auto limit = static_cast<std::size_t>(context_.configuration.maximumResultCount);
    if (groups.size() > limit)
        groups.resize(limit);
    return result;
}

bool DuplicateDetector::searchSizeGroup(std::int64_t size, std::vector<FileRecord>& records, HashBudget& budget,
                                        std::vector<DuplicateFileGroup>& groups, bool& isTruncated,
                                        std::vector<SkippedItem>& skipped)
{
    const auto& configuration = context_.configuration;
    std::stable_sort(records.begin(), records.end(), prefersReviewRecord);
    bool stop = false;
    const auto sampleSize = static_cast<std::size_t>(configuration.maximumResultCount);
    if (records.size() > sampleSize) {
        records.resize(sampleSize);
        stop = true;
    }

    std::vector<std::pair<const FileRecord*, std::string>> noted;
    std::unordered_map<std::string, int> fingerprintCounts;
    for (const auto& record : records) {
        if (context_.isCancelled())
            break;
        auto fingerprint = partialDuplicateFingerprint(record, skipped);
        if (!fingerprint)
            continue;
        ++fingerprintCounts[*fingerprint];
        noted.emplace_back(&record, std::move(*fingerprint));
    }
    isTruncated = isTruncated || stop;

    std::map<std::string, std::vector<const FileRecord*>> byDigest;
    for (const auto& [record, fingerprint] : noted) {
        if (fingerprintCounts[fingerprint] < 2)
            continue;
        if (context_.isCancelled())
            break;
        const auto length = record->logicalSizeBytes;
        if (length > configuration.maximumDuplicateFullHashBytesPerFile) {
            skip(skipped, record->url, std::string(StorageScannerSkipReason::duplicateHashBudgetExceeded));
            stop = isTruncated = true;
            continue;
        }
        if (budget.files >= configuration.maximumDuplicateHashFiles ||
            length > configuration.maximumDuplicateHashBytes - budget.bytes) {
            stop = isTruncated = true;
            break;
        }
        budget.bytes += length;
        ++budget.files;
        if (auto digest = sha256(record->url, skipped))
            byDigest[*digest].push_back(record);
    }

    for (auto& [digest, copies] : byDigest) {
        if (copies.size() < 2)
            continue;
        std::stable_sort(copies.begin(), copies.end(),
                         [](const FileRecord* a, const FileRecord* b) { return prefersReviewRecord(*a, *b); });
        std::vector<FileInsight> files;
        for (const auto* copy : copies)
            files.push_back(insightOf(*copy, FileInsightKind::duplicate, duplicateDetail(copies.size()),
                                      CleanupSafety::caution, context_.fileSystem));
        groups.push_back(DuplicateFileGroup::make(digest, std::max<std::int64_t>(size, 0), std::move(files),
                                                  keeperRanks_));
    }
    return stop;
}

}  // namespace CleanerCore
