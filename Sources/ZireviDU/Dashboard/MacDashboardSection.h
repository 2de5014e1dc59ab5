/*
 * Names the dashboard's sections and ties each one to a fixed text, so that a section can be read
 * back from a string.
 */
#pragma once

#include "CleanerCore/Model/RawValueEnum.h"

namespace ZireviDU {

// The dashboard's sections, in the order the dashboard knows them.
enum class MacDashboardSection {
    dashboard,
    cleanup,
    reviewEvidence,
    heatmap,
    largeFiles,
    downloads,
    duplicates,
    security,
    system,
    cpuAnalysis,
    memoryAnalysis,
    iosGuide,
    settings,
};

}  // namespace ZireviDU

template <>
struct CleanerCore::RawValues<ZireviDU::MacDashboardSection> {
    // Same order as the enumerators. A new section needs its name at the matching place and a
    // larger count; a name too few would leave an empty entry at the end.
    static constexpr std::array<std::string_view, 13> names{
        "dashboard", "cleanup", "reviewEvidence", "heatmap",        "largeFiles", "downloads", "duplicates",
        "security",  "system",  "cpuAnalysis",    "memoryAnalysis", "iosGuide",   "settings",
    };
};

namespace ZireviDU {

inline std::optional<MacDashboardSection> macDashboardSectionFromRawValue(std::string_view text)
{
    return CleanerCore::fromRawValue<MacDashboardSection>(text);
}

}  // namespace ZireviDU
