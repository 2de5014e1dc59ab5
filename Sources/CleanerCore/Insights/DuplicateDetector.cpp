#include "CleanerCore/Insights/DuplicateDetector.h"

#include "CleanerCore/Foundation/ParallelJobs.h"
#include "CleanerCore/Insights/SHA256Digest.h"
#include "CleanerCore/Insights/SampleHash.h"
#include "CleanerCore/Model/RecordFields.h"
#include "CleanerCore/Scanning/StorageScannerSkipReason.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <string_view>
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

// Opens the regular file a walk recorded without following a link anywhere along its path, and
// notes in `opened` what a look through it saw; nothing, with a skipped item, when it cannot be
// opened. A FIFO or device found there instead is never read.
std::optional<FileHandle> openForReading(const FileSystem& fileSystem, const FileRecord& record,
                                         std::vector<SkippedItem>& skipped,
                                         std::optional<Platform::FileStatus>& opened)
{
    auto file = fileSystem.openSeenFileForReadingWithoutAnyLink(record.url.standardizedPath(), record.device,
                                                                record.inode);
    if (!file) {
        skip(skipped, record.url, file.error().description());
        return std::nullopt;
    }
    opened = file->status;
    return std::move(file->file);
}

Result<std::size_t> readUpTo(const FileSystem& fileSystem, const FileHandle& file, char* buffer, std::size_t count,
                             std::uint64_t offset)
{
    return CopyComparison::readUpTo(fileSystem, file, buffer, count, offset);
}

// Names a class of files read together within their length; never a fingerprint, which is only
// hexadecimal digits.
constexpr std::string_view sameSamplesKeyPrefix = "same-samples:";

// Files read in one go by the workers: enough to keep them busy, few enough that little is read in
// vain when the budgets end the search within the batch.
constexpr std::size_t filesPerBatch = 256;

// Begins the key of a file read whole by its samples; a fingerprint is only hexadecimal digits.
constexpr std::string_view wholeFileKeyPrefix = "whole:";

// Stands in for the digest of files proven the same whose group cannot be listed; never a digest,
// which is only hexadecimal digits.
constexpr std::string_view belowListKey = "below-list";

// The waste a group found from now on must exceed to be listed, once the groups found fill the
// list: a later group ranks after every earlier one of the same waste. Nothing while there is room.
std::optional<std::int64_t> listEntryFloor(const std::vector<DuplicateFileGroup>& groups, std::size_t listLength)
{
    if (groups.size() < listLength)
        return std::nullopt;
    if (listLength == 0)
        return std::numeric_limits<std::int64_t>::max();
    std::vector<std::int64_t> wastes;
    wastes.reserve(groups.size());
    for (const auto& group : groups)
        wastes.push_back(group.wastedBytes());
    const auto last = wastes.begin() + static_cast<std::ptrdiff_t>(listLength - 1);
    std::nth_element(wastes.begin(), last, wastes.end(), std::greater<>());
    return *last;
}

// The most that a group of some of the files added could waste: the sizes of all of them but the
// smallest, whichever becomes the keeper.
class MostWastedBytes {
public:
    void add(const FileRecord& record)
    {
        const auto size = std::max<std::int64_t>(record.allocatedSizeBytes, 0);
        total_ = addingBytes(total_, size);
        smallest_ = std::min(smallest_, size);
    }
    // Whether no group of these files could rank into a list whose entry floor is `floor`.
    bool cannotBeListed(const std::optional<std::int64_t>& floor) const { return floor && total_ - smallest_ <= *floor; }

private:
    std::int64_t total_ = 0;
    std::int64_t smallest_ = std::numeric_limits<std::int64_t>::max();
};

template <typename Records, typename RecordOf>
bool cannotBeListed(const Records& records, RecordOf recordOf, const std::optional<std::int64_t>& floor)
{
    MostWastedBytes bound;
    for (const auto& item : records)
        bound.add(recordOf(item));
    return !records.empty() && bound.cannotBeListed(floor);
}

}  // namespace

// The files of one length that are searched, and what reading them found, kept per file until
// the batch is merged in order.
struct DuplicateDetector::SizeGroupSearch {
    struct Fingerprint {
        std::optional<std::string> value;
        std::vector<SkippedItem> skipped;
        std::optional<std::string> contents;  // the full digest, when the samples read the file whole
        // Compared with its copies already, while its length was searched whole: `contents` is
        // what that found, and `settledSkipped` what it could not read.
        bool isSettled = false;
        std::vector<SkippedItem> settledSkipped = {};
        std::optional<Platform::FileStatus> opened = {};  // what a look through the file saw when it was opened
    };
    struct FullHash {
        const FileRecord* record = nullptr;
        bool exceedsFileBudget = false;  // skipped unread
        std::optional<std::string> digest = {};
        std::vector<SkippedItem> skipped = {};
        bool isSettled = false;
        std::optional<Platform::FileStatus> opened = {};
    };

    std::int64_t size = 0;
    std::vector<FileRecord> records = {};
    bool isSampled = false;  // more files of this length than results are kept: only the first are read
    std::vector<Fingerprint> fingerprints = {};  // one per record
    std::vector<FullHash> fullHashes = {};       // in the order the budgets admitted them
};

struct DuplicateDetector::Batch {
    std::vector<SizeGroupSearch> groups;
    std::size_t fileCount = 0;
};

// Files of one length and one fingerprint whose full digests are still to be made, in the order the
// budgets admitted them.
struct DuplicateDetector::FullHashClass {
    std::vector<SizeGroupSearch::FullHash*> members;
};

DuplicateDetector::DuplicateDetector(const InsightScanContext& context, KeeperLocationRanks keeperRanks,
                                     std::size_t workerCount)
    : context_(context),
      keeperRanks_(std::move(keeperRanks)),
      workerCount_(std::max<std::size_t>(workerCount, 1)),
      memory_(workerCount_),
      workers_(std::make_unique<HelpingThreads>(workerCount_ - 1))
{
}

char* DuplicateDetector::WorkerMemory::slot(std::size_t index)
{
    if (!slots_)
        slots_ = std::make_unique_for_overwrite<char[]>(slotBytes * mostFilesReadTogether);
    return slots_.get() + index * slotBytes;
}

char* DuplicateDetector::ReadBuffer::data()
{
    if (!bytes_)
        bytes_ = std::make_unique_for_overwrite<char[]>(size);
    return bytes_.get();
}

std::size_t DuplicateDetector::defaultWorkerCount()
{
    return ParallelJobs::hashingWorkerCount();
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
    return fingerprint(record, skipped, memory_.front().buffer);
}

std::optional<std::string> DuplicateDetector::sha256(const Platform::FileURL& url, std::vector<SkippedItem>& skipped)
{
    const auto file = context_.fileSystem.openFileForReadingWithoutAnyLink(url.standardizedPath());
    if (!file) {
        skip(skipped, url, file.error().description());
        return std::nullopt;
    }
    return fullDigest(url, *file, skipped, memory_.front().buffer);
}

std::optional<std::string> DuplicateDetector::fingerprint(const FileRecord& record, std::vector<SkippedItem>& skipped,
                                                          ReadBuffer& buffer, std::optional<std::string>* contents,
                                                          std::optional<Platform::FileStatus>* opened) const
{
    const auto size = record.logicalSizeBytes;
    const auto sampleLength = static_cast<std::size_t>(std::clamp<std::int64_t>(size, 0, sampleBytes));
    const auto middle = std::max<std::int64_t>((size - static_cast<std::int64_t>(sampleLength)) / 2, 0);
    std::vector<std::uint64_t> offsets{0};
    if (middle != 0)
        offsets.push_back(static_cast<std::uint64_t>(middle));

    const auto& fileSystem = context_.fileSystem;
    std::optional<Platform::FileStatus> look;
    const auto file = openForReading(fileSystem, record, skipped, opened != nullptr ? *opened : look);
    if (!file)
        return std::nullopt;
    if (contents != nullptr && offsets.size() == 1 && size <= static_cast<std::int64_t>(sampleBytes)) {
        if (context_.isCancelled())
            return std::nullopt;
        // One byte more than the recorded length tells whether the file still ends there.
        const auto read = readUpTo(fileSystem, *file, buffer.data(), sampleLength + 1, 0);
        if (!read) {
            skip(skipped, record.url, read.error().description());
            return std::nullopt;
        }
        if (*read <= sampleLength) {
            SHA256Digest whole;
            whole.update(buffer.data(), *read);
            *contents = hexDigest(whole.finalize());
            return std::string(wholeFileKeyPrefix) + std::to_string(*read) + ":" + **contents;
        }
    }
    const auto hashSamples = [&](auto digest) -> std::optional<std::string> {
        digest.update("size:" + std::to_string(size));
        for (const auto offset : offsets) {
            if (context_.isCancelled())
                return std::nullopt;
            const auto read = readUpTo(fileSystem, *file, buffer.data(), sampleLength, offset);
            if (!read) {
                skip(skipped, record.url, read.error().description());
                return std::nullopt;
            }
            digest.update("offset:" + std::to_string(offset) + ":bytes:" + std::to_string(*read));
            digest.update(buffer.data(), *read);
        }
        return hexDigest(digest.finalize());
    };
    // Within a search the samples' key only picks the files to read in full, where they are
    // compared byte for byte and given their SHA-256; a fast hash serves that as well as SHA-256
    // and costs a fraction of it. Two keys that met by mischance would only have two more files
    // read, never put together files that differ.
    if (contents != nullptr)
        return hashSamples(SampleHash{});
    return hashSamples(SHA256Digest{});
}

std::optional<std::string> DuplicateDetector::fullDigest(const Platform::FileURL& url, const FileHandle& file,
                                                         std::vector<SkippedItem>& skipped,
                                                         ReadBuffer& buffer) const
{
    const auto& fileSystem = context_.fileSystem;
    SHA256Digest digest;
    std::uint64_t offset = 0;
    for (;;) {
        if (context_.isCancelled())
            return std::nullopt;
        const auto read = readUpTo(fileSystem, file, buffer.data(), chunkBytes, offset);
        if (!read) {
            skip(skipped, url, read.error().description());
            return std::nullopt;
        }
        if (*read == 0)
            break;
        digest.update(buffer.data(), *read);
        offset += *read;
        if (context_.isCancelled())
            return std::nullopt;
    }
    if (context_.isCancelled())
        return std::nullopt;
    return hexDigest(digest.finalize());
}

namespace {

// At most this many files are read alongside the first file of a class at once, so that a large
// class holds few files open; the rest wait for the next pass.
constexpr std::size_t mostComparedFiles = 32;

// The last bytes of a file, compared before anything is read in full: copies that differ only near
// their end (a log or a download that was appended to, a trailer rewritten) pass the samples taken
// at the start and the middle, and their ends tell them apart for the price of one page each.
constexpr std::size_t tailBytes = CopyComparison::tailBytes;

}  // namespace

// One pass over a class: the first file read to its end for its digest, the others read alongside
// it for as long as they are the same.
struct DuplicateDetector::ComparisonPass {
    struct Compared {
        SizeGroupSearch::FullHash* hash = nullptr;  // none once the file could not be read
        Platform::FileHandle file;
        bool isSame = true;
    };

    const FileSystem& fileSystem;
    SizeGroupSearch::FullHash& first;
    const Platform::FileHandle& firstFile;
    std::vector<Compared> others;
    ReadBuffer& buffer;
    ReadBuffer& otherBuffer;

    bool anyStillSame() const
    {
        return std::any_of(others.begin(), others.end(),
                           [](const Compared& other) { return other.hash != nullptr && other.isSame; });
    }

    // Whether the first file and the files still the same could form a group that ranks into the
    // list.
    bool mayBeListed(const std::optional<std::int64_t>& floor) const
    {
        MostWastedBytes bound;
        bound.add(*first.record);
        for (const auto& other : others)
            if (other.hash != nullptr && other.isSame)
                bound.add(*other.hash->record);
        return !bound.cannotBeListed(floor);
    }

    // Reads up to `count` bytes of the first file at `offset` into `buffer` and the same range of
    // each file still the same, which stays so only with the same bytes. Nothing when the first
    // file cannot be read; a file that cannot be read drops out with a skipped item.
    std::optional<std::size_t> compareAt(std::uint64_t offset, std::size_t count)
    {
        const auto read = readUpTo(fileSystem, firstFile, buffer.data(), count, offset);
        if (!read) {
            skip(first.skipped, first.record->url, read.error().description());
            return std::nullopt;
        }
        for (auto& other : others) {
            if (!other.isSame || other.hash == nullptr)
                continue;
            const auto otherRead = readUpTo(fileSystem, other.file, otherBuffer.data(), count, offset);
            if (!otherRead) {
                skip(other.hash->skipped, other.hash->record->url, otherRead.error().description());
                other.hash = nullptr;
                continue;
            }
            other.isSame = *otherRead == *read && std::equal(buffer.data(), buffer.data() + *read, otherBuffer.data());
        }
        return *read;
    }
};

// The first file's digest once it was read to its end with another file the same all the way;
// nothing when it could not be read, when the search was cancelled, or when every other file
// differs from it (a file alone needs no digest: it forms no group). Only a group that may rank
// into the list shows a digest, so the digest is made only while the files still the same could
// form one; once they cannot, files proven the same get the stand-in instead, or nothing when the
// result is known to be cut short already.
std::optional<std::string> DuplicateDetector::runPass(ComparisonPass& pass, const ListEntry& listEntry) const
{
    const auto size = pass.first.record->logicalSizeBytes;
    if (size > static_cast<std::int64_t>(tailBytes) &&
        !pass.compareAt(static_cast<std::uint64_t>(size) - tailBytes, tailBytes))
        return std::nullopt;
    SHA256Digest digest;
    bool makesDigest = true;
    for (std::uint64_t offset = 0; pass.anyStillSame();) {
        makesDigest = makesDigest && pass.mayBeListed(listEntry.floor);
        if (!makesDigest && listEntry.isResultCutShort)
            return std::nullopt;
        if (context_.isCancelled())
            return std::nullopt;
        const auto read = pass.compareAt(offset, chunkBytes);
        if (!read)
            return std::nullopt;
        if (*read == 0)
            return makesDigest ? hexDigest(digest.finalize()) : std::string(belowListKey);
        if (makesDigest)
            digest.update(pass.buffer.data(), *read);
        offset += *read;
    }
    return std::nullopt;
}

void DuplicateDetector::settleClass(FullHashClass& fullHashClass, const ListEntry& listEntry, ReadBuffer& buffer,
                                    ReadBuffer& otherBuffer) const
{
    using FullHash = SizeGroupSearch::FullHash;
    const auto& fileSystem = context_.fileSystem;
    auto open = fullHashClass.members;
    std::vector<FullHash*> wereRead;  // files a pass has read already: a last one left alone needs no digest
    const auto recordOf = [](const FullHash* hash) -> const FileRecord& { return *hash->record; };
    while (!open.empty()) {
        if (listEntry.isResultCutShort && cannotBeListed(open, recordOf, listEntry.floor))
            return;
        auto& first = *open.front();
        if (open.size() == 1) {
            if (std::find(wereRead.begin(), wereRead.end(), &first) != wereRead.end())
                return;
            if (const auto file = openForReading(fileSystem, *first.record, first.skipped, first.opened))
                first.digest = fullDigest(first.record->url, *file, first.skipped, buffer);
            return;
        }
        const auto firstFile = openForReading(fileSystem, *first.record, first.skipped, first.opened);
        if (!firstFile) {
            open.erase(open.begin());
            continue;
        }
        ComparisonPass pass{fileSystem, first, *firstFile, {}, buffer, otherBuffer};
        std::vector<FullHash*> later;
        for (std::size_t index = 1; index < open.size(); ++index) {
            if (pass.others.size() == mostComparedFiles) {
                later.push_back(open[index]);
                continue;
            }
            auto& other = *open[index];
            if (auto file = openForReading(fileSystem, *other.record, other.skipped, other.opened))
                pass.others.push_back(ComparisonPass::Compared{&other, std::move(*file)});
        }
        first.digest = runPass(pass, listEntry);
        if (context_.isCancelled())
            return;
        std::vector<FullHash*> next;
        for (auto& other : pass.others) {
            if (other.hash == nullptr)
                continue;
            if (first.digest && other.isSame) {
                other.hash->digest = first.digest;
                continue;
            }
            next.push_back(other.hash);
            wereRead.push_back(other.hash);
        }
        next.insert(next.end(), later.begin(), later.end());
        open = std::move(next);
    }
}

DuplicateSearchResult DuplicateDetector::duplicateGroups(const std::vector<FileRecord>& records,
                                                         std::vector<SkippedItem>& skipped)
{
    DuplicateCandidates candidates(context_.configuration.minimumDuplicateFileBytes);
    for (const auto& record : records)
        candidates.offer(record);
    return duplicateGroups(candidates, skipped);
}

DuplicateSearchResult DuplicateDetector::duplicateGroups(const DuplicateCandidates& candidates,
                                                         std::vector<SkippedItem>& skipped)
{
    DuplicateSearchResult result;
    HashBudget budget;
    const auto listLength = static_cast<std::size_t>(context_.configuration.maximumResultCount);
    const auto sampleSize = listLength;
    ListEntry listEntry{listEntryFloor(result.groups, listLength)};
    Batch batch;
    bool stop = false;
    const auto search = [&] {
        stop = searchBatch(batch, budget, listEntry, result, skipped);
        batch = Batch{};
        result.isTruncated = result.isTruncated || result.groups.size() > listLength;
        listEntry = {listEntryFloor(result.groups, listLength), result.isTruncated};
    };
    for (const auto& sameLength : candidates.sharedLengthGroups()) {
        if (context_.isCancelled())
            break;
        std::vector<FileRecord> files;
        files.reserve(sameLength.size());
        for (const auto index : sameLength)
            files.push_back(candidates.record(index));
        std::stable_sort(files.begin(), files.end(), prefersReviewRecord);
        const bool isSampled = files.size() > sampleSize;
        if (isSampled)
            files.resize(sampleSize);
        const auto size = files.front().logicalSizeBytes;
        // A length that may end the search is read even when it cannot be listed, so that the
        // search ends where it would.
        if (listEntry.isResultCutShort && !isSampled &&
            size <= context_.configuration.maximumDuplicateFullHashBytesPerFile &&
            cannotBeListed(files, std::identity{}, listEntry.floor))
            continue;
        batch.fileCount += files.size();
        batch.groups.push_back(SizeGroupSearch{.size = size, .records = std::move(files), .isSampled = isSampled});
        // A length that may end the search ends its batch, so that no later length is read.
        if (batch.fileCount < filesPerBatch && !mayEndSearch(batch))
            continue;
        search();
        if (stop)
            break;
    }
    if (!stop && !batch.groups.empty() && !context_.isCancelled())
        search();

    auto& groups = result.groups;
    std::stable_sort(groups.begin(), groups.end(), [](const DuplicateFileGroup& a, const DuplicateFileGroup& b) {
        return a.wastedBytes() > b.wastedBytes();
    });
    // Groups beyond the list's length are found but not shown: the result is not the whole answer,
    // and saying so is what lets the reader know more copies exist.
    const auto limit = static_cast<std::size_t>(context_.configuration.maximumResultCount);
    if (groups.size() > limit) {
        groups.resize(limit);
        result.isTruncated = true;
    }
    return result;
}

// Whether the batch's last length is known before reading to possibly end the search: it is
// sampled, or its files exceed the per-file limit. Running out of the shared budgets can end the
// search within a batch as well; the fingerprints of the lengths after that are read in vain and
// dropped, which costs at most one batch of samples.
bool DuplicateDetector::mayEndSearch(const Batch& batch) const
{
    const auto& last = batch.groups.back();
    return last.isSampled || last.size > context_.configuration.maximumDuplicateFullHashBytesPerFile;
}

namespace {

// Reads the samples of `record` into `slot` for a comparison of the files read together: the whole
// file when it is no longer than a sample (one byte more tells whether it still ends there),
// else the first sample and the middle one. False when the file cannot be read (with a skipped
// item) or the search was cancelled.
bool readSamples(const InsightScanContext& context, const FileRecord& record, const FileHandle& file, char* slot,
                 CopyComparison::Copy& copy, std::vector<SkippedItem>& skipped)
{
    constexpr auto sampleBytes = DuplicateDetector::sampleBytes;
    const auto size = record.logicalSizeBytes;
    const auto sampleLength = static_cast<std::size_t>(std::clamp<std::int64_t>(size, 0, sampleBytes));
    const auto middle = static_cast<std::uint64_t>(std::max<std::int64_t>((size - static_cast<std::int64_t>(sampleLength)) / 2, 0));
    char* const middleRoom = slot + DuplicateDetector::sampleBytes + 1;
    copy.record = &record;
    copy.file = &file;
    copy.tail = middleRoom + sampleBytes;
    copy.chunk = copy.tail + CopyComparison::tailBytes;
    const auto read = [&](char* into, std::size_t count, std::uint64_t offset) -> std::optional<std::size_t> {
        if (context.isCancelled())
            return std::nullopt;
        const auto got = CopyComparison::readUpTo(context.fileSystem, file, into, count, offset, count > sampleLength);
        if (!got) {
            skip(skipped, record.url, got.error().description());
            return std::nullopt;
        }
        return *got;
    };
    const bool mayBeWhole = middle == 0 && size <= static_cast<std::int64_t>(sampleBytes);
    // Samples that overlap or meet are read in one go (the slot's two sample rooms lie end to end),
    // so that no byte is read twice.
    const bool samplesMeet = middle != 0 && middle <= sampleLength;
    const auto firstCount = mayBeWhole ? sampleLength + 1 : samplesMeet ? middle + sampleLength : sampleLength;
    const auto first = read(slot, firstCount, 0);
    if (!first)
        return false;
    copy.isWhole = mayBeWhole && *first <= sampleLength;
    copy.first = std::string_view(slot, std::min(*first, sampleLength));
    if (samplesMeet) {
        const auto middleCount = *first > middle ? std::min(*first - middle, sampleLength) : 0;
        copy.middle = std::string_view(slot + middle, middleCount);
        copy.middleOffset = middle;
    } else if (middle != 0) {
        const auto second = read(middleRoom, sampleLength, middle);
        if (!second)
            return false;
        copy.middle = std::string_view(middleRoom, *second);
        copy.middleOffset = middle;
    }
    return true;
}

bool haveSameSamples(const CopyComparison::Copy& a, const CopyComparison::Copy& b)
{
    return a.isWhole == b.isWhole && a.middleOffset == b.middleOffset && a.first == b.first && a.middle == b.middle;
}

}  // namespace

void DuplicateDetector::searchTogether(SizeGroupSearch& group, const ListEntry& listEntry, WorkerMemory& memory) const
{
    const auto count = group.records.size();
    std::vector<FileHandle> files(count);
    std::vector<CopyComparison::Copy> copies(count);  // no record: not sampled
    for (std::size_t index = 0; index < count && !context_.isCancelled(); ++index) {
        const auto& record = group.records[index];
        auto& sample = group.fingerprints[index];
        auto file = openForReading(context_.fileSystem, record, sample.skipped, sample.opened);
        if (!file)
            continue;
        files[index] = std::move(*file);
        if (!readSamples(context_, record, files[index], memory.slot(index), copies[index], sample.skipped))
            copies[index].record = nullptr;
    }

    // Files with the same samples are one class, exactly as their fingerprints would be.
    std::vector<std::vector<CopyComparison::Copy*>> classes;
    std::vector<std::size_t> classOf(count, 0);
    for (std::size_t index = 0; index < count; ++index) {
        auto& copy = copies[index];
        if (copy.record == nullptr)
            continue;
        const auto same = std::find_if(classes.begin(), classes.end(),
                                       [&](const auto& members) { return haveSameSamples(*members.front(), copy); });
        classOf[index] = static_cast<std::size_t>(same - classes.begin());
        if (same == classes.end())
            classes.emplace_back();
        classes[classOf[index]].push_back(&copy);
        group.fingerprints[index].value = std::string(sameSamplesKeyPrefix) + std::to_string(classOf[index]);
    }

    const CopyComparison comparison({
        .fileSystem = context_.fileSystem,
        .chunkBytes = chunkBytes,
        .isCancelled = [this] { return context_.isCancelled(); },
        .mayBeListed =
            [&](const std::vector<const FileRecord*>& records) {
                return !cannotBeListed(records, [](const FileRecord* record) -> const FileRecord& { return *record; },
                                       listEntry.floor);
            },
        .isResultCutShort = listEntry.isResultCutShort,
        .belowListKey = belowListKey,
    });
    for (const auto& members : classes)
        if (members.size() >= 2)
            comparison.settle(members);
    for (std::size_t index = 0; index < count; ++index) {
        auto& copy = copies[index];
        if (copy.record == nullptr || classes[classOf[index]].size() < 2)
            continue;
        auto& sample = group.fingerprints[index];
        sample.isSettled = true;
        sample.contents = std::move(copy.digest);
        sample.settledSkipped = std::move(copy.skipped);
    }
}

bool DuplicateDetector::budgetsSuffice(const Batch& batch, const HashBudget& budget) const
{
    const auto& configuration = context_.configuration;
    auto files = budget.files;
    auto bytes = budget.bytes;
    for (const auto& group : batch.groups) {
        if (group.size > configuration.maximumDuplicateFullHashBytesPerFile)
            return false;
        for (std::size_t index = 0; index < group.records.size(); ++index) {
            if (files >= configuration.maximumDuplicateHashFiles || group.size > configuration.maximumDuplicateHashBytes - bytes)
                return false;
            ++files;
            bytes += group.size;
        }
    }
    return true;
}

bool DuplicateDetector::searchBatch(Batch& batch, HashBudget& budget, ListEntry listEntry,
                                    DuplicateSearchResult& result, std::vector<SkippedItem>& skipped)
{
    // Where the plan is known before reading, a length of few files is searched whole by one
    // worker; the lengths of a sampled length's batch are searched as the result cut short.
    const bool readTogether = budgetsSuffice(batch, budget);
    ListEntry togetherEntry = listEntry;
    togetherEntry.isResultCutShort = listEntry.isResultCutShort || batch.groups.back().isSampled;
    constexpr auto wholeGroup = std::numeric_limits<std::size_t>::max();
    std::vector<std::pair<SizeGroupSearch*, std::size_t>> jobs;
    jobs.reserve(batch.fileCount);
    for (auto& group : batch.groups) {
        group.fingerprints.resize(group.records.size());
        if (readTogether && group.records.size() <= mostFilesReadTogether) {
            jobs.emplace_back(&group, wholeGroup);
            continue;
        }
        for (std::size_t index = 0; index < group.records.size(); ++index)
            jobs.emplace_back(&group, index);
    }
    workers_->run(jobs.size(), [&](std::size_t job, std::size_t worker) {
        auto& [group, index] = jobs[job];
        if (index == wholeGroup) {
            searchTogether(*group, togetherEntry, memory_[worker]);
            return;
        }
        auto& sample = group->fingerprints[index];
        sample.value =
            fingerprint(group->records[index], sample.skipped, memory_[worker].buffer, &sample.contents, &sample.opened);
    });

    // The budgets are spent in length order; the lengths after the one that ends the search are
    // left out as if they had never been read.
    bool stop = false;
    std::size_t searched = 0;
    while (searched < batch.groups.size() && !stop && !context_.isCancelled())
        stop = planFullHashes(batch.groups[searched++], budget, result);
    batch.groups.resize(searched);

    std::vector<FullHashClass> classes;
    for (auto& group : batch.groups) {
        std::unordered_map<std::string_view, std::size_t> classOfFingerprint;
        for (auto& hash : group.fullHashes) {
            if (hash.exceedsFileBudget || hash.digest || hash.isSettled)
                continue;
            const auto index = static_cast<std::size_t>(hash.record - group.records.data());
            const auto [found, isNew] = classOfFingerprint.try_emplace(*group.fingerprints[index].value, classes.size());
            if (isNew)
                classes.emplace_back();
            classes[found->second].members.push_back(&hash);
        }
    }
    // The budgets may have cut the result short just now.
    listEntry.isResultCutShort = listEntry.isResultCutShort || result.isTruncated;
    workers_->run(classes.size(), [&](std::size_t job, std::size_t worker) {
        settleClass(classes[job], listEntry, memory_[worker].buffer, memory_[worker].otherBuffer);
    });

    for (auto& group : batch.groups)
        collectGroups(group, result, skipped);
    return stop;
}

bool DuplicateDetector::planFullHashes(SizeGroupSearch& group, HashBudget& budget, DuplicateSearchResult& result) const
{
    const auto& configuration = context_.configuration;
    bool stop = group.isSampled;
    const auto stopEarly = [&result, &stop] { stop = result.stoppedEarly = result.isTruncated = true; };
    if (stop)
        stopEarly();
    std::unordered_map<std::string_view, int> fingerprintCounts;
    for (const auto& sample : group.fingerprints)
        if (sample.value)
            ++fingerprintCounts[*sample.value];

    for (std::size_t index = 0; index < group.records.size(); ++index) {
        const auto& sampled = group.fingerprints[index].value;
        if (!sampled || fingerprintCounts[*sampled] < 2)
            continue;
        if (context_.isCancelled())
            break;
        const auto& record = group.records[index];
        const auto length = record.logicalSizeBytes;
        if (length > configuration.maximumDuplicateFullHashBytesPerFile) {
            group.fullHashes.push_back({.record = &record, .exceedsFileBudget = true});
            stopEarly();
            continue;
        }
        if (budget.files >= configuration.maximumDuplicateHashFiles ||
            length > configuration.maximumDuplicateHashBytes - budget.bytes) {
            stopEarly();
            break;
        }
        budget.bytes += length;
        ++budget.files;
        // A file the samples read whole, or compared with its copies already, is not read again.
        auto& sample = group.fingerprints[index];
        group.fullHashes.push_back({.record = &record,
                                    .digest = sample.contents,
                                    .skipped = std::move(sample.settledSkipped),
                                    .isSettled = sample.isSettled,
                                    .opened = sample.opened});
    }
    return stop;
}

void DuplicateDetector::collectGroups(SizeGroupSearch& group, DuplicateSearchResult& result,
                                      std::vector<SkippedItem>& skipped) const
{
    const auto moveSkipped = [&](std::vector<SkippedItem>& items) {
        std::move(items.begin(), items.end(), std::back_inserter(skipped));
    };
    for (auto& sample : group.fingerprints)
        moveSkipped(sample.skipped);

    std::map<std::string, std::vector<const SizeGroupSearch::FullHash*>> byDigest;
    for (auto& hash : group.fullHashes) {
        if (hash.exceedsFileBudget)
            skip(skipped, hash.record->url, std::string(StorageScannerSkipReason::duplicateHashBudgetExceeded));
        moveSkipped(hash.skipped);
        if (hash.digest)
            byDigest[*hash.digest].push_back(&hash);
    }

    for (auto& [digest, copies] : byDigest) {
        if (copies.size() < 2)
            continue;
        // A group that would not be listed is left out, and the list is not the whole answer.
        if (digest == belowListKey) {
            result.isTruncated = true;
            continue;
        }
        std::stable_sort(copies.begin(), copies.end(), [](const auto* a, const auto* b) {
            return prefersReviewRecord(*a->record, *b->record);
        });
        std::vector<FileInsight> files;
        for (const auto* copy : copies)
            files.push_back(insightOf(*copy->record, FileInsightKind::duplicate,
                                      DuplicateFileGroup::setDetail(copies.size()), CleanupSafety::caution,
                                      context_.fileSystem, copy->opened));
        result.groups.push_back(DuplicateFileGroup::make(digest, std::max<std::int64_t>(group.size, 0), std::move(files),
                                                  keeperRanks_));
    }
}

}  // namespace CleanerCore
