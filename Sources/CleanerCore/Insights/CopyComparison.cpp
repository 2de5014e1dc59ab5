#include "CleanerCore/Insights/CopyComparison.h"

#include "CleanerCore/Insights/DuplicateDetector.h"
#include "CleanerCore/Insights/SHA256Digest.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace CleanerCore {
namespace {

constexpr std::size_t droppedOut = std::numeric_limits<std::size_t>::max();

}  // namespace

// Copies whose bytes were the same so far, read from `offset` on; the first one leads: its bytes
// are the ones hashed.
struct CopyComparison::Part {
    std::vector<Copy*> copies;
    std::vector<std::size_t> counts = {};  // what each copy's last read gave, or droppedOut
    std::unique_ptr<SHA256Digest> digest = {};  // none once its group could not be listed
    std::uint64_t offset = 0;
    std::size_t nextSpan = 0;
};

// Bytes every copy of a part holds already, at the same place in each: a piece of a sample or the
// tail.
struct CopyComparison::Span {
    enum class Source { first, middle, tail };
    std::uint64_t offset;
    std::size_t size;
    Source source;
    std::size_t start;  // within the source

    const char* bytes(const Copy& copy) const
    {
        switch (source) {
        case Source::first:
            return copy.first.data() + start;
        case Source::middle:
            return copy.middle.data() + start;
        case Source::tail:
            break;
        }
        return copy.tail + start;
    }
};

Platform::Result<std::size_t> CopyComparison::readUpTo(const Platform::FileSystem& fileSystem,
                                                        const Platform::FileHandle& file, char* buffer,
                                                        std::size_t count, std::uint64_t offset,
                                                        bool shortReadEnds)
{
    std::size_t total = 0;
    while (total < count) {
        const auto read = fileSystem.readAt(file, buffer + total, count - total, offset + total);
        if (!read)
            return read.error();
        if (*read == 0)
            break;
        total += *read;
        if (shortReadEnds)
            break;
    }
    return total;
}

bool CopyComparison::mayBeListed(const std::vector<Copy*>& copies) const
{
    std::vector<const FileRecord*> records;
    records.reserve(copies.size());
    for (const auto* copy : copies)
        records.push_back(copy->record);
    return rules_.mayBeListed(records);
}

void CopyComparison::settleWhole(const std::vector<Copy*>& copies) const
{
    std::string digest(rules_.belowListKey);
    if (mayBeListed(copies)) {
        SHA256Digest hash;
        hash.update(copies.front()->first.data(), copies.front()->first.size());
        digest = DuplicateDetector::hexDigest(hash.finalize());
    }
    for (auto* copy : copies)
        copy->digest = digest;
}

// Reads up to `count` bytes at the part's offset from each of its copies into `buffer`; a copy that
// cannot be read drops out with a skipped item, and one that gives other than `expected` bytes
// drops out silently: it is no longer the file its record describes.
void CopyComparison::readAll(Part& part, char* Copy::*buffer, std::size_t count,
                             std::optional<std::size_t> expected) const
{
    part.counts.assign(part.copies.size(), droppedOut);
    for (std::size_t index = 0; index < part.copies.size(); ++index) {
        auto& copy = *part.copies[index];
        const auto read = readUpTo(rules_.fileSystem, *copy.file, copy.*buffer, count, part.offset,
                                   expected && *expected < count);
        if (!read)
            copy.skipped.push_back(SkippedItem::make(copy.record->url, read.error().description()));
        else if (!expected || *read == *expected)
            part.counts[index] = *read;
    }
}

// Every copy of the part is the same to its end.
void CopyComparison::finish(Part& part) const
{
    const auto digest =
        part.digest ? DuplicateDetector::hexDigest(part.digest->finalize()) : std::string(rules_.belowListKey);
    for (auto* copy : part.copies)
        copy->digest = digest;
}

std::vector<CopyComparison::Part> CopyComparison::partsOf(Part& part, char* Copy::*buffer) const
{
    std::vector<Part> parts;
    for (std::size_t index = 0; index < part.copies.size(); ++index) {
        const auto count = part.counts[index];
        if (count == droppedOut)
            continue;
        auto* copy = part.copies[index];
        const auto same = std::find_if(parts.begin(), parts.end(), [&](const Part& other) {
            return other.counts.front() == count && std::memcmp(other.copies.front()->*buffer, copy->*buffer, count) == 0;
        });
        auto& into = same != parts.end() ? *same : parts.emplace_back(Part{{}, {}, {}, part.offset, part.nextSpan});
        into.copies.push_back(copy);
        into.counts.push_back(count);
    }
    std::erase_if(parts, [](const Part& each) { return each.copies.size() < 2; });
    // Every part has the same bytes so far: all but one go on from a copy of the digest.
    for (std::size_t index = 1; index < parts.size(); ++index)
        if (part.digest)
            parts[index].digest = std::make_unique<SHA256Digest>(*part.digest);
    if (!parts.empty())
        parts.front().digest = std::move(part.digest);
    return parts;
}

// Whether the part is still searched: a part whose group could no longer be listed makes no digest
// from now on, and is dropped once the result is known to be cut short.
bool CopyComparison::keepsSearching(Part& part) const
{
    if (part.digest && !mayBeListed(part.copies))
        part.digest.reset();
    return part.digest || !rules_.isResultCutShort;
}

void CopyComparison::settle(const std::vector<Copy*>& copies) const
{
    if (copies.size() < 2 || (rules_.isResultCutShort && !mayBeListed(copies)) || rules_.isCancelled())
        return;
    const auto& lead = *copies.front();
    if (lead.isWhole) {
        settleWhole(copies);
        return;
    }
    std::vector<Span> spans{{0, lead.first.size(), Span::Source::first, 0}};
    std::uint64_t knownEnd = lead.first.size();
    if (const auto middleEnd = lead.middleOffset + lead.middle.size(); middleEnd > knownEnd) {
        const auto start = std::max(lead.middleOffset, knownEnd);
        spans.push_back({start, static_cast<std::size_t>(middleEnd - start), Span::Source::middle,
                         static_cast<std::size_t>(start - lead.middleOffset)});
        knownEnd = middleEnd;
    }

    Part all{copies};
    std::vector<Part> parts;
    const auto size = static_cast<std::uint64_t>(std::max<std::int64_t>(lead.record->logicalSizeBytes, 0));
    const auto tailStart = size > tailBytes ? std::max<std::uint64_t>(size - tailBytes, knownEnd) : size;
    const bool endIsKnown = tailStart < size;
    if (endIsKnown) {
        const auto count = static_cast<std::size_t>(size - tailStart);
        all.offset = tailStart;
        readAll(all, &Copy::tail, count + 1, count);
        parts = partsOf(all, &Copy::tail);
        spans.push_back({tailStart, count, Span::Source::tail, 0});
        for (auto& part : parts)
            part.offset = 0;
    } else {
        parts.push_back(std::move(all));
    }
    std::vector<Part> work;
    for (auto& part : parts) {
        part.digest = std::make_unique<SHA256Digest>();
        if (keepsSearching(part))
            work.push_back(std::move(part));
    }
    while (!work.empty()) {
        auto part = std::move(work.back());
        work.pop_back();
        follow(part, spans, endIsKnown, work);
    }
}

// Reads the part on in file order until it is settled or parts ways; the parts it splits into are
// added to `work`.
void CopyComparison::follow(Part& part, const std::vector<Span>& spans, bool endIsKnown,
                            std::vector<Part>& work) const
{
    for (;;) {
        if (rules_.isCancelled())
            return;
        if (endIsKnown && part.nextSpan == spans.size()) {
            finish(part);
            return;
        }
        if (part.nextSpan < spans.size() && part.offset == spans[part.nextSpan].offset) {
            const auto& span = spans[part.nextSpan++];
            if (part.digest)
                part.digest->update(span.bytes(*part.copies.front()), span.size);
            part.offset += span.size;
            continue;
        }
        // Up to the next bytes known, or on to the end of the files.
        const bool beforeSpan = part.nextSpan < spans.size();
        const auto count = beforeSpan ? static_cast<std::size_t>(std::min<std::uint64_t>(
                                            rules_.chunkBytes, spans[part.nextSpan].offset - part.offset))
                                      : rules_.chunkBytes;
        readAll(part, &Copy::chunk, count, beforeSpan ? std::optional(count) : std::nullopt);
        auto parts = partsOf(part, &Copy::chunk);
        std::vector<Part> goingOn;
        for (auto& each : parts) {
            const auto read = each.counts.front();
            if (read == 0) {
                finish(each);
                continue;
            }
            if (each.digest)
                each.digest->update(each.copies.front()->chunk, read);
            each.offset += read;
            if (keepsSearching(each))
                goingOn.push_back(std::move(each));
        }
        if (goingOn.size() != 1) {
            for (auto& each : goingOn)
                work.push_back(std::move(each));
            return;
        }
        part = std::move(goingOn.front());
    }
}

}  // namespace CleanerCore
