#pragma once

#include "CleanerCore/Insights/StorageMapItem.h"
#include "CleanerCore/Model/RecordFields.h"

#include <cstdint>
#include <span>
#include <tuple>
#include <vector>

namespace ZireviDU {

// A rectangle in the unit square: x grows to the right, y downward when drawn.
struct UnitRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    auto fields() const { return std::tie(x, y, width, height); }
    friend bool operator==(const UnitRect&, const UnitRect&) = default;
};

// One folder of the storage map and its place in the treemap.
struct StorageTreemapCell {
    CleanerCore::StorageMapItem item;
    UnitRect rect;

    auto fields() const { return std::tie(item.id, item.url, item.displayName, item.sizeBytes, item.itemCount,
                                          item.isTruncated, rect.x, rect.y, rect.width, rect.height); }
    friend bool operator==(const StorageTreemapCell& a, const StorageTreemapCell& b)
    {
        return CleanerCore::fieldsEqual(a.fields(), b.fields());
    }
};

// The storage map drawn as a recursive split in two by size (not a squarified treemap): each
// step cuts the rectangle along one axis so that the two halves hold sizes as equal as the
// order allows, and the halves are cut along the other axis next.
namespace StorageTreemapLayout {

// Cells for the items of positive size, largest first (equal sizes keep their given order),
// inside the unit square. Sums are exact whatever the sizes, so even items adding up past
// the 64-bit range get areas in proportion.
std::vector<StorageTreemapCell> cells(const std::vector<CleanerCore::StorageMapItem>& items);

// The k in [1, n-1] whose prefix sum is closest to half the total (the smaller k on a tie);
// 1 for fewer than two sizes. Exposed for tests.
std::size_t balancedSplitIndex(std::span<const std::int64_t> sizes);

}  // namespace StorageTreemapLayout

namespace StorageHeatmapColorScale {

// In the dark palette, cells holding at least 45 % of the largest item's size draw their
// texts in the inverted inks; the light palette always uses the normal ink.
bool requiresInvertedForeground(std::int64_t sizeBytes, std::int64_t maxBytes, bool isDark);

}  // namespace StorageHeatmapColorScale

}  // namespace ZireviDU
