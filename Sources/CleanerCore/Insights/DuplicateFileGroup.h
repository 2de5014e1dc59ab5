#pragma once

#include "CleanerCore/Insights/DuplicateKeeperRecommendation.h"
#include "CleanerCore/Insights/FileInsight.h"
#include "CleanerCore/Insights/KeeperLocationRanks.h"
#include "CleanerCore/Model/RecordFields.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CleanerCore {

// Files with identical content, the copy to keep first: the best-ranked folder, then the oldest,
// then the first by path. Every other copy is an extra copy the user may move to the Trash.
struct DuplicateFileGroup {
    std::string id;  // the shared content hash, 64 lower-case hexadecimal digits
    std::int64_t sizeBytes = 0;  // of one copy
    std::vector<FileInsight> files;

    // Clamps a negative size to 0 and puts the files in keeper order (stable).
    static DuplicateFileGroup make(std::string hash, std::int64_t sizeBytes, std::vector<FileInsight> files,
                                   const KeeperLocationRanks& ranks = KeeperLocationRanks::current());

    std::optional<FileInsight> keeper() const;
    std::vector<FileInsight> extraCopies() const;
    // The sizes of the extra copies, each copy's own size.
    std::int64_t wastedBytes() const;
    // Why the first file is the keeper; absent with fewer than two files.
    std::optional<DuplicateKeeperRecommendation> keeperRecommendation(
        const KeeperLocationRanks& ranks = KeeperLocationRanks::current()) const;

    // What each file of a group of `copies` files says of its set, in the scanner's English
    // ("Duplicate set · 3 copies"): written again whenever the group loses a file.
    static std::string setDetail(std::size_t copies);

    // Whether `a` is the better copy to keep than `b`.
    static bool prefersKeeper(const FileInsight& a, const FileInsight& b, const KeeperLocationRanks& ranks);

    auto fields() const { return std::tie(id, sizeBytes, files); }
    friend bool operator==(const DuplicateFileGroup& a, const DuplicateFileGroup& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }
};

void to_json(nlohmann::json& json, const DuplicateFileGroup& group);
// Keeps the stored file order.
void from_json(const nlohmann::json& json, DuplicateFileGroup& group);

}  // namespace CleanerCore
