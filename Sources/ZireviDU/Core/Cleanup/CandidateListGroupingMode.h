#pragma once

#include "CleanerCore/Model/RawValueEnum.h"

namespace ZireviDU {

// How the cleanup candidate list is grouped; the order is the order of the grouping menu.
enum class CandidateListGroupingMode { flat, category, safety };

}  // namespace ZireviDU

template <>
struct CleanerCore::RawValues<ZireviDU::CandidateListGroupingMode> {
    static constexpr std::array<std::string_view, 3> names{"flat", "category", "safety"};
};

namespace ZireviDU {

inline std::optional<CandidateListGroupingMode> candidateListGroupingModeFromRawValue(std::string_view text)
{
    return CleanerCore::fromRawValue<CandidateListGroupingMode>(text);
}

}  // namespace ZireviDU
