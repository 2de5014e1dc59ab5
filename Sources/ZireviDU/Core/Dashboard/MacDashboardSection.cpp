/*
 * Maps each dashboard section to its symbol name through a table indexed by enum value.
 */
#include "ZireviDU/Core/Dashboard/MacDashboardSection.h"

namespace ZireviDU {
namespace {

// Indexed by the section's position.
constexpr std::array<std::string_view, 13> systemImages{
    "rectangle.grid.2x2",
    "sparkles",
    "doc.text.magnifyingglass",
    "square.grid.3x3.fill",
    "internaldrive",
    "arrow.down.circle",
    "doc.on.doc",
    "doc.badge.gearshape",
    "gauge.with.dots.needle.67percent",
    "cpu",
    "memorychip",
    "iphone",
    "gearshape",
};
// Checks the count only, not the order: a section inserted mid-enum needs its symbol at the same
// position. For example, heatmap is 3 and takes the fourth entry.
static_assert(systemImages.size() == CleanerCore::RawValues<MacDashboardSection>::names.size());

}  // namespace

std::string_view systemImage(MacDashboardSection section)
{
    return systemImages[static_cast<std::size_t>(section)];
}

}  // namespace ZireviDU
