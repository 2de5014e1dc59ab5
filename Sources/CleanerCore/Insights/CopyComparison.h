#pragma once

#include "CleanerCore/Insights/FileRecord.h"
#include "CleanerCore/Model/SkippedItem.h"
#include "Platform/FileSystem/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CleanerCore {

// Tells apart the contents of a few open files of one length whose samples were read already and
// found the same, reading every other byte of each file once: the samples serve the comparison and
// the digest where they lie, and nothing is read twice. First the last bytes of each file (copies
// that differ only near their end are told apart for the price of a page), then the rest in file
// order, a chunk of every file at a time (the last bytes read with one byte more tell that each
// file still ends there, so no read is needed to find the end); files whose bytes part ways form parts of their own, each
// carrying on the SHA-256 of its bytes so far, and a file left alone is read no further.
class CopyComparison {
public:
    static constexpr std::size_t tailBytes = 4096;
    // The tail and one byte more, which tells whether the file still ends where its record says.
    static constexpr std::size_t tailRoom = tailBytes + 1;

    struct Copy {
        const FileRecord* record = nullptr;
        const Platform::FileHandle* file = nullptr;
        // The samples as read, the same in every copy: the first at offset 0, the middle one (empty
        // when there is none) at `middleOffset`. `isWhole`: the first sample is the whole file.
        std::string_view first;
        std::string_view middle;
        std::uint64_t middleOffset = 0;
        bool isWhole = false;
        char* tail = nullptr;   // room for tailRoom
        char* chunk = nullptr;  // room for a chunk

        // What the comparison found: the digest the file's group shows (or the stand-in below), and
        // what could not be read. No digest for a file alone, or when the search was cancelled.
        std::optional<std::string> digest = {};
        std::vector<SkippedItem> skipped = {};
    };

    struct Rules {
        const Platform::FileSystem& fileSystem;
        std::size_t chunkBytes;
        std::function<bool()> isCancelled;
        // Whether copies of these files could form a group that ranks into the list; a group that
        // cannot gets `belowListKey` instead of a digest, or, with `isResultCutShort`, nothing at
        // all, and is then read no further.
        std::function<bool(const std::vector<const FileRecord*>&)> mayBeListed;
        bool isResultCutShort = false;
        std::string_view belowListKey;
    };

    explicit CopyComparison(Rules rules) : rules_(std::move(rules)) {}

    // `copies` (in the order their first one leads) are given their digests.
    void settle(const std::vector<Copy*>& copies) const;

    // Up to `count` bytes from `offset`; fewer only at the end of the file. With `shortReadEnds`, a
    // read that gives fewer bytes than asked is taken as the end (as it is for a regular file), so
    // that asking for one byte past the end costs no second read.
    static Platform::Result<std::size_t> readUpTo(const Platform::FileSystem& fileSystem,
                                                  const Platform::FileHandle& file, char* buffer, std::size_t count,
                                                  std::uint64_t offset, bool shortReadEnds = false);

private:
    struct Part;
    struct Span;

    bool mayBeListed(const std::vector<Copy*>& copies) const;
    void settleWhole(const std::vector<Copy*>& copies) const;
    void readAll(Part& part, char* Copy::*buffer, std::size_t count, std::optional<std::size_t> expected) const;
    // The part's copies grouped by what the last read gave; only groups of two or more are kept.
    std::vector<Part> partsOf(Part& part, char* Copy::*buffer) const;
    bool keepsSearching(Part& part) const;
    void follow(Part& part, const std::vector<Span>& spans, bool endIsKnown, std::vector<Part>& work) const;
    void finish(Part& part) const;

    Rules rules_;
};

}  // namespace CleanerCore
