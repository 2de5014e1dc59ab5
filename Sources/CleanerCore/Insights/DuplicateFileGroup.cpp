/*
 * Puts files of identical content in keeper order and derives the rest from position: the file at
 * index 0 is the one to keep, the others are extra. The sort happens in make alone; the member
 * functions that name the keeper, list the extras, add up waste or explain the choice trust the
 * order they find. Code that builds a group or changes its files another way must therefore keep
 * the keeper first. The explanation retraces the sort's comparison, rank, then date, then path, so
 * the two must change together.
 */
#include "CleanerCore/Insights/DuplicateFileGroup.h"

#include "CleanerCore/Cleaning/ResultCoding.h"
#include "CleanerCore/Insights/InsightOrdering.h"
#include "Platform/Foundation/Json.h"

#include <algorithm>

namespace CleanerCore {
namespace {

namespace Json = Platform::Json;
using Reason = DuplicateKeeperRecommendationReason;

using InsightOrdering::dateKey;

bool pathComesBefore(const FileInsight& a, const FileInsight& b)
{
    return InsightOrdering::pathComesBefore(a.url.path(), b.url.path());
}

// Credits the keeper only with the criteria that decided against at least one other file. With a
// keeper of rank 0 and others of rank 0 with a later date and rank 1, the result is
// preferredLocation and olderModificationDate, in that fixed order.
std::vector<Reason> keeperRecommendationReasons(const FileInsight& keeper, const std::vector<FileInsight>& files,
                                                const KeeperLocationRanks& ranks)
{
    const auto keeperRank = ranks.rank(keeper.url);
    const auto keeperDate = dateKey(keeper.lastModified);
    bool worseLocation = false;
    bool laterDate = false;
    bool laterPath = false;
    for (const auto& file : files) {
        if (file.id == keeper.id)
            continue;
        const auto rank = ranks.rank(file.url);
        if (rank > keeperRank)
            worseLocation = true;
        // Rank alone settled this pair, so its dates and paths must not add a reason: a
        // worse-ranked file may well be older than the keeper.
        if (rank != keeperRank)
            continue;
        const auto date = dateKey(file.lastModified);
        if (date > keeperDate)
            laterDate = true;
        if (date == keeperDate && pathComesBefore(keeper, file))
            laterPath = true;
    }
    std::vector<Reason> reasons;
    if (worseLocation)
        reasons.push_back(Reason::preferredLocation);
    if (laterDate)
        reasons.push_back(Reason::olderModificationDate);
    // The fallback keeps the list from being empty when no comparison favoured the keeper, as when
    // every file carries its id.
    if (laterPath || reasons.empty())
        reasons.push_back(Reason::deterministicPathTieBreak);
    return reasons;
}

}  // namespace

// A later key is consulted only when the earlier ones tie, which gives the sort in make a
// consistent order. The lower rank wins even against an older file.
bool DuplicateFileGroup::prefersKeeper(const FileInsight& a, const FileInsight& b, const KeeperLocationRanks& ranks)
{
    const auto rankA = ranks.rank(a.url);
    const auto rankB = ranks.rank(b.url);
    if (rankA != rankB)
        return rankA < rankB;
    const auto dateA = dateKey(a.lastModified);
    const auto dateB = dateKey(b.lastModified);
    if (dateA != dateB)
        return dateA < dateB;
    return pathComesBefore(a, b);
}

DuplicateFileGroup DuplicateFileGroup::make(std::string hash, std::int64_t sizeBytes, std::vector<FileInsight> files,
                                            const KeeperLocationRanks& ranks)
{
    std::stable_sort(files.begin(), files.end(),
                     [&ranks](const FileInsight& a, const FileInsight& b) { return prefersKeeper(a, b, ranks); });
    return DuplicateFileGroup{std::move(hash), std::max<std::int64_t>(sizeBytes, 0), std::move(files)};
}

std::string DuplicateFileGroup::setDetail(std::size_t copies)
{
    return "Duplicate set \u00b7 " + std::to_string(copies) + " copies";
}

std::optional<FileInsight> DuplicateFileGroup::keeper() const
{
    if (files.empty())
        return std::nullopt;
    return files.front();
}

std::vector<FileInsight> DuplicateFileGroup::extraCopies() const
{
    if (files.size() < 2)
        return {};
    return {files.begin() + 1, files.end()};
}

std::int64_t DuplicateFileGroup::wastedBytes() const
{
    // Counting starts at index 1 because the keeper stays: three copies of 10 bytes waste 20, and
    // an empty or single-file group wastes 0.
    std::int64_t total = 0;
    for (std::size_t index = 1; index < files.size(); ++index)
        total = addingBytes(total, files[index].sizeBytes);
    return total;
}

std::optional<DuplicateKeeperRecommendation> DuplicateFileGroup::keeperRecommendation(
    const KeeperLocationRanks& ranks) const
{
    if (files.size() < 2)
        return std::nullopt;
    const auto& keeper = files.front();
    return DuplicateKeeperRecommendation::make(id, keeper.id, keeper.url.path(),
                                               static_cast<std::int64_t>(files.size()),
                                               keeperRecommendationReasons(keeper, files, ranks));
}

void to_json(nlohmann::json& json, const DuplicateFileGroup& group)
{
    json = {{"id", group.id}, {"sizeBytes", group.sizeBytes}, {"files", group.files}};
}

void from_json(const nlohmann::json& json, DuplicateFileGroup& group)
{
    Json::requireObject(json, "a duplicate file group");
    // Filled in directly instead of through make, so the stored keeper stays first even if the
    // current ranks would choose another.
    group = DuplicateFileGroup{
        .id = Json::required<std::string>(json, "id", Json::asString),
        .sizeBytes = Json::required<std::int64_t>(json, "sizeBytes", Json::asInt64),
        .files = ResultCoding::requiredArray<FileInsight>(json, "files"),
    };
}

}  // namespace CleanerCore
