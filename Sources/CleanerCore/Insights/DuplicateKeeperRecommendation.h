#pragma once

#include "CleanerCore/Model/RawValueEnum.h"
#include "CleanerCore/Model/RecordFields.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace CleanerCore {

// Why the first file of a duplicate group is the one to keep.
enum class DuplicateKeeperRecommendationReason { preferredLocation, olderModificationDate, deterministicPathTieBreak };

template <>
struct RawValues<DuplicateKeeperRecommendationReason> {
    static constexpr std::array<std::string_view, 3> names{"preferredLocation", "olderModificationDate",
                                                           "deterministicPathTieBreak"};
};

inline std::optional<DuplicateKeeperRecommendationReason>
duplicateKeeperRecommendationReasonFromRawValue(std::string_view text)
{
    return fromRawValue<DuplicateKeeperRecommendationReason>(text);
}

struct DuplicateKeeperRecommendation {
    std::string groupID;
    std::string keeperID;
    std::string keeperPath;
    std::int64_t duplicateCount = 0;  // the keeper included
    std::vector<DuplicateKeeperRecommendationReason> reasons;  // never empty

    // A negative count becomes 0 and an empty list of reasons becomes the path tie-break.
    static DuplicateKeeperRecommendation make(std::string groupID, std::string keeperID, std::string keeperPath,
                                              std::int64_t duplicateCount,
                                              std::vector<DuplicateKeeperRecommendationReason> reasons);

    auto fields() const { return std::tie(groupID, keeperID, keeperPath, duplicateCount, reasons); }
    friend bool operator==(const DuplicateKeeperRecommendation& a, const DuplicateKeeperRecommendation& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }
};

void to_json(nlohmann::json& json, const DuplicateKeeperRecommendation& recommendation);
// Applies the same two rules as make().
void from_json(const nlohmann::json& json, DuplicateKeeperRecommendation& recommendation);

}  // namespace CleanerCore
