#pragma once

#include "CleanerCore/Foundation/HelpingThreads.h"
#include "CleanerCore/Insights/CopyComparison.h"
#include "CleanerCore/Insights/DuplicateCandidates.h"
#include "CleanerCore/Insights/DuplicateFileGroup.h"
#include "CleanerCore/Insights/FileRecord.h"
#include "CleanerCore/Insights/InsightScanContext.h"
#include "CleanerCore/Insights/KeeperLocationRanks.h"
#include "CleanerCore/Model/SkippedItem.h"
#include "Platform/Foundation/FileURL.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace CleanerCore {

struct DuplicateSearchResult {
    std::vector<DuplicateFileGroup> groups;  // most wasted bytes first
    // More copies may exist than the groups show: the search stopped early, or found more groups
    // than the list holds.
    bool isTruncated = false;
    // The search stopped before it had looked at every length that may hold copies: a length with
    // more files than it samples, a file over the per-file limit, or a spent hash budget. A list
    // cut to its length alone leaves this false.
    bool stoppedEarly = false;
};

// Finds files with identical content in three narrowing stages so that little is read: files of
// one length, then a fingerprint of the length and two 64 KiB samples, then a full SHA-256 of
// the survivors within the scan's hashing budgets. Two names of one file (hard links) count as
// one file: moving one of them to the Trash would free nothing.
// Files are read and hashed on a few worker threads (started once, for every batch), a batch of
// lengths at a time; which files
// are hashed, the budgets, and the order of groups and skipped items are decided in length order
// on the calling thread, so the results are those of reading the files one after another.
// A length with few files, in a batch whose budgets are known to suffice, is searched whole by
// one worker: each file is opened once, its samples serve the comparison and the digest, and no
// byte is read twice (see CopyComparison).
// Only the groups that rank into the list are given their SHA-256; once the result is known to be
// cut short (more groups found than the list holds, or a budget spent), files that could not form
// a group ranking into the list are not read at all.
class DuplicateDetector {
public:
    static constexpr std::size_t sampleBytes = 65536;
    // Files are read this much at a time: small enough that a thread's two buffers stay in the
    // processor's cache between the kernel's copy and the hashing and comparing that read them.
    static constexpr std::size_t chunkBytes = 131072;
    // Files of one length read together by one worker, from their samples to their digests, at
    // most; more (rare: many files of one length) are sampled first and read again where they match.
    static constexpr std::size_t mostFilesReadTogether = 8;

    // `workerCount` threads read and hash files (one: everything on the calling thread).
    DuplicateDetector(const InsightScanContext& context, KeeperLocationRanks keeperRanks,
                      std::size_t workerCount = defaultWorkerCount());

    static std::size_t defaultWorkerCount();

    DuplicateSearchResult duplicateGroups(const std::vector<FileRecord>& records, std::vector<SkippedItem>& skipped);
    // The same search over the candidates a walk kept; only the files of a shared length are
    // turned back into whole records, a batch at a time.
    DuplicateSearchResult duplicateGroups(const DuplicateCandidates& candidates, std::vector<SkippedItem>& skipped);

    // SHA-256 of "size:<s>", then for each sample offset o "offset:<o>:bytes:<n>" and the n bytes
    // read there; the offsets are 0 and the middle of the file.
    std::optional<std::string> partialDuplicateFingerprint(const FileRecord& record, std::vector<SkippedItem>& skipped);
    std::optional<std::string> sha256(const Platform::FileURL& url, std::vector<SkippedItem>& skipped);

    // Two lower-case hexadecimal digits per byte.
    static std::string hexDigest(std::span<const std::uint8_t> bytes);

private:
    struct HashBudget {
        std::int64_t files = 0;
        std::int64_t bytes = 0;
    };

    struct SizeGroupSearch;
    struct Batch;

    // What a group found from now on needs to rank into the list: more waste than `floor`, once
    // the groups found fill the list (nothing while it has room). Once the result is known to be
    // cut short, files that could not form such a group need not be read at all: they could only
    // tell again that more copies exist.
    struct ListEntry {
        std::optional<std::int64_t> floor;
        bool isResultCutShort = false;
    };

    // One thread's scratch memory for reading, made on first use and never cleared: every byte
    // looked at was read into it first. Large enough for a chunk and for one sample and a byte.
    class ReadBuffer {
    public:
        static constexpr std::size_t size = chunkBytes > sampleBytes ? chunkBytes : sampleBytes + 1;
        char* data();

    private:
        std::unique_ptr<char[]> bytes_;
    };

    // One worker's memory: two buffers for comparing one file with another, and a place per file
    // of a length searched whole, for its samples, its last bytes and a chunk. The places are made
    // together, on first use, so that the search's end returns them in one piece.
    class WorkerMemory {
    public:
        static constexpr std::size_t firstSampleRoom = sampleBytes + 1;
        static constexpr std::size_t slotBytes = firstSampleRoom + sampleBytes + CopyComparison::tailRoom + chunkBytes;
        ReadBuffer buffer;
        ReadBuffer otherBuffer;
        char* slot(std::size_t index);

    private:
        std::unique_ptr<char[]> slots_;
    };

    // With `contents` given, a file the samples cover whole (no longer than one sample) is read
    // once: `contents` receives the SHA-256 of its contents and the answer is that digest marked
    // as a whole file's, which tells two such files of one length apart exactly as their
    // fingerprints would; the samples of a longer file are keyed with a fast hash instead of
    // SHA-256 (see SampleHash). Without it, the answer is the fingerprint itself.
    std::optional<std::string> fingerprint(const FileRecord& record, std::vector<SkippedItem>& skipped,
                                           ReadBuffer& buffer, std::optional<std::string>* contents = nullptr,
                                           std::optional<Platform::FileStatus>* opened = nullptr) const;
    std::optional<std::string> fullDigest(const Platform::FileURL& url, const Platform::FileHandle& file,
                                          std::vector<SkippedItem>& skipped, ReadBuffer& buffer) const;

    struct FullHashClass;
    struct ComparisonPass;
    std::optional<std::string> runPass(ComparisonPass& pass, const ListEntry& listEntry) const;
    // Gives every file of one class (one length, one fingerprint) that has a copy its full digest
    // while computing SHA-256 only once per distinct content: each file is compared byte for byte
    // with the class's first file, its last bytes first, and the first file's digest is made in the
    // same pass for as long as another file is still the same; the files that differ form the next
    // class. The groups, and the files that cannot be read, are those of hashing every file on its
    // own; a file that differs from all others is not read to its end. Files whose group could not
    // rank into the list get no digest, only a stand-in telling that they are the same, and are
    // not read on once the result is known to be cut short.
    void settleClass(FullHashClass& members, const ListEntry& listEntry, ReadBuffer& buffer,
                     ReadBuffer& otherBuffer) const;

    // Searches the files of one length, few enough to be read together, from their samples to
    // their digests, without reading any byte twice.
    void searchTogether(SizeGroupSearch& group, const ListEntry& listEntry, WorkerMemory& memory) const;
    // Whether the budgets admit every file of the batch whatever the samples show: then the plan is
    // known before anything is read.
    bool budgetsSuffice(const Batch& batch, const HashBudget& budget) const;

    bool mayEndSearch(const Batch& batch) const;
    // Ends the search when it returns true.
    bool searchBatch(Batch& batch, HashBudget& budget, ListEntry listEntry, DuplicateSearchResult& result,
                     std::vector<SkippedItem>& skipped);
    // Which of the group's files are hashed in full, in the budgets' order; true ends the search.
    bool planFullHashes(SizeGroupSearch& group, HashBudget& budget, DuplicateSearchResult& result) const;
    void collectGroups(SizeGroupSearch& group, DuplicateSearchResult& result, std::vector<SkippedItem>& skipped) const;

    const InsightScanContext& context_;
    KeeperLocationRanks keeperRanks_;
    std::size_t workerCount_;
    std::vector<WorkerMemory> memory_;  // one per worker: every read goes there, so memory stays flat
    // The workers beside the calling thread, started with the first batch and kept for the next.
    std::unique_ptr<HelpingThreads> workers_;
};

}  // namespace CleanerCore
