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

// A section's identity in lists is its raw value.
inline std::string_view id(MacDashboardSection section)
{
    return CleanerCore::rawValue(section);
}

// The name of the symbol shown beside the section's title.
std::string_view systemImage(MacDashboardSection section);

// The sidebar's three groups, each in display order. The iOS guide belongs to none of them; the
// three together are every section the dashboard keeps as its selection.
inline constexpr std::array<MacDashboardSection, 3> sidebarPrimary{
    MacDashboardSection::dashboard, MacDashboardSection::cleanup, MacDashboardSection::reviewEvidence};
inline constexpr std::array<MacDashboardSection, 5> sidebarAdvanced{
    MacDashboardSection::heatmap, MacDashboardSection::largeFiles, MacDashboardSection::downloads,
    MacDashboardSection::duplicates, MacDashboardSection::security};
inline constexpr std::array<MacDashboardSection, 4> sidebarFooter{
    MacDashboardSection::system, MacDashboardSection::cpuAnalysis, MacDashboardSection::memoryAnalysis,
    MacDashboardSection::settings};

}  // namespace ZireviDU
