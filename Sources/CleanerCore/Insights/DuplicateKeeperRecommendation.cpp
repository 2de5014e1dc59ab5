/*
 * Builds the record that explains a keeper choice and converts it to and from JSON. Reading goes
 * through the same factory as fresh construction, so both paths yield at least one reason and a
 * count that is not negative.
 */
#include "CleanerCore/Insights/DuplicateKeeperRecommendation.h"

#include "CleanerCore/Cleaning/ResultCoding.h"
#include "Platform/Foundation/Json.h"

#include <algorithm>

namespace CleanerCore {

namespace Json = Platform::Json;

DuplicateKeeperRecommendation DuplicateKeeperRecommendation::make(
    std::string groupID, std::string keeperID, std::string keeperPath, std::int64_t duplicateCount,
    std::vector<DuplicateKeeperRecommendationReason> reasons)
{
    // Readers may rely on a first reason being present; a count of -2 would likewise be stored as
    // 0 below.
    if (reasons.empty())
        reasons = {DuplicateKeeperRecommendationReason::deterministicPathTieBreak};
    return DuplicateKeeperRecommendation{std::move(groupID), std::move(keeperID), std::move(keeperPath),
                                         std::max<std::int64_t>(duplicateCount, 0), std::move(reasons)};
}

void to_json(nlohmann::json& json, const DuplicateKeeperRecommendation& recommendation)
{
    // These keys must match the ones from_json asks for, or stored records can no longer be read
    // back.
    json = {
        {"groupID", recommendation.groupID},
        {"keeperID", recommendation.keeperID},
        {"keeperPath", recommendation.keeperPath},
        {"duplicateCount", recommendation.duplicateCount},
        {"reasons", recommendation.reasons},
    };
}

void from_json(const nlohmann::json& json, DuplicateKeeperRecommendation& recommendation)
{
    Json::requireObject(json, "a duplicate keeper recommendation");
    // The target is assigned only after every field has been read, so an exception from one of
    // them leaves it unchanged.
    recommendation = DuplicateKeeperRecommendation::make(
        Json::required<std::string>(json, "groupID", Json::asString),
        Json::required<std::string>(json, "keeperID", Json::asString),
        Json::required<std::string>(json, "keeperPath", Json::asString),
        Json::required<std::int64_t>(json, "duplicateCount", Json::asInt64),
        ResultCoding::requiredArray<DuplicateKeeperRecommendationReason>(json, "reasons"));
}

}  // namespace CleanerCore
