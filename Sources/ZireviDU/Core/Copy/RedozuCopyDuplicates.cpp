/*
 * Puts into words why one file of a duplicate group is recommended as the one to keep. Each reason
 * is named from a table by its enum position, and the names are joined into one line.
 */
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include "ZireviDU/Core/Copy/CopyValues.h"
#include "ZireviDU/Core/Localization/LocaleFormatting.h"

#include <array>
#include <memory>

namespace ZireviDU {

using namespace CopyValues;
using CleanerCore::DuplicateKeeperRecommendationReason;

namespace {

// Indexed by the reason's position.
constexpr std::array<CopyText, 3> keeperReasonNames{{
    {"preferred folder", "권장 위치"},
    {"older copy", "더 오래된 파일"},
    {"stable path order", "경로 기준 선택"},
}};
// Checks the number of reasons, not their order.
static_assert(keeperReasonNames.size() == CleanerCore::RawValues<DuplicateKeeperRecommendationReason>::names.size());

}  // namespace

std::string RedozuCopy::duplicateKeeperReasonName(DuplicateKeeperRecommendationReason reason) const
{
    return text(keeperReasonNames[static_cast<std::size_t>(reason)]);
}

std::string RedozuCopy::duplicateKeeperRecommendationSummary(
    const CleanerCore::DuplicateKeeperRecommendation& recommendation) const
{
    std::vector<std::string> names;
    names.reserve(recommendation.reasons.size());
    for (DuplicateKeeperRecommendationReason reason : recommendation.reasons) {
        names.push_back(duplicateKeeperReasonName(reason));
    }
    std::string reasons = LocaleFormatting::conjunctiveList(names, locale());
    // An empty result from the list formatter falls back to plain commas, so two reasons still
    // read "older copy, stable path order" and are not lost.
    if (reasons.empty()) {
        reasons = joined(names, ", ");
    }
    return format({"Keeper recommendation: {0}", "남겨 둘 이유: {0}"}, {shown(reasons)});
}

}  // namespace ZireviDU
