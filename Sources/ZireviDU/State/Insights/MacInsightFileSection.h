#pragma once

#include "CleanerCore/Model/RawValueEnum.h"

#include <array>
#include <optional>
#include <string_view>

namespace ZireviDU {

// The four insight file lists, in screen order; the raw value is the case name.
enum class MacInsightFileSection { largeFiles, downloads, duplicates, security };

inline constexpr std::array<MacInsightFileSection, 4> allMacInsightFileSections{
    MacInsightFileSection::largeFiles, MacInsightFileSection::downloads, MacInsightFileSection::duplicates,
    MacInsightFileSection::security};

}  // namespace ZireviDU

template <>
struct CleanerCore::RawValues<ZireviDU::MacInsightFileSection> {
    static constexpr std::array<std::string_view, 4> names{"largeFiles", "downloads", "duplicates", "security"};
};

namespace ZireviDU {

inline std::optional<MacInsightFileSection> macInsightFileSectionFromRawValue(std::string_view text)
{
    return CleanerCore::fromRawValue<MacInsightFileSection>(text);
}

}  // namespace ZireviDU
