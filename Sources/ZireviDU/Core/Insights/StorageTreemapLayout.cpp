/*
 * Places storage map items in the unit square by cutting it in two again and again. cells()
 * filters and sorts the items and starts layout(), which asks balancedSplitIndex where to cut,
 * divides the rectangle by the two sums and calls itself for both parts along the other axis. The
 * items and their sizes run side by side and are cut at the same index each time.
 */
#include "ZireviDU/Core/Insights/StorageTreemapLayout.h"

#include <algorithm>

namespace ZireviDU {
namespace {

// Sizes are signed 64-bit; their sums are kept in 128 bits so that no total overflows.
__extension__ typedef __int128 WideSum;

WideSum sumOf(std::span<const std::int64_t> sizes)
{
    WideSum total = 0;
    for (const std::int64_t size : sizes)
        total += size;
    return total;
}

WideSum absolute(WideSum value) { return value < 0 ? -value : value; }

using ItemIterator = std::vector<CleanerCore::StorageMapItem>::const_iterator;

// `sizes` must hold the sizes of [first, last) in the same order; the cells are appended to `out`
// in that order.
void layout(ItemIterator first, ItemIterator last, std::span<const std::int64_t> sizes, UnitRect rect,
            bool splitHorizontally, std::vector<StorageTreemapCell>& out)
{
    // Negated so that a NaN side stops here too. Items left with no area get no cell.
    if (first == last || !(rect.width > 0) || !(rect.height > 0))
        return;
    if (last - first == 1) {
        out.push_back({*first, rect});
        return;
    }
    // At least two items remain, so k leaves both parts non-empty and the recursion ends.
    const std::size_t k = StorageTreemapLayout::balancedSplitIndex(sizes);
    const WideSum sumLeft = sumOf(sizes.first(k));
    const WideSum total = sumLeft + sumOf(sizes.subspan(k));
    const double ratio = static_cast<double>(sumLeft) / static_cast<double>(std::max<WideSum>(total, 1));

    UnitRect left = rect;
    UnitRect right = rect;
    if (splitHorizontally) {
        const double w = ratio * rect.width;
        left.width = w;
        right.x = w + rect.x;
        // Taken as the remainder, not from a second ratio, so rounding opens no gap between the
        // parts.
        right.width = rect.width - w;
    } else {
        const double h = ratio * rect.height;
        left.height = h;
        right.y = h + rect.y;
        right.height = rect.height - h;
    }
    const auto middle = first + static_cast<std::ptrdiff_t>(k);
    layout(first, middle, sizes.first(k), left, !splitHorizontally, out);
    layout(middle, last, sizes.subspan(k), right, !splitHorizontally, out);
}

}  // namespace

std::size_t StorageTreemapLayout::balancedSplitIndex(std::span<const std::int64_t> sizes)
{
    if (sizes.size() < 2)
        return 1;
    const WideSum total = sumOf(sizes);
    WideSum prefix = 0;
    std::size_t best = 1;
    WideSum bestDiff = 0;
    for (std::size_t k = 1; k < sizes.size(); ++k) {
        prefix += sizes[k - 1];
        const WideSum diff = absolute((total - prefix) - prefix);
        // The first k sets bestDiff, whose initial 0 no candidate could beat. For 4, 3, 2, 1 the
        // differences are 2, 4 and 8, so k is 1.
        if (k == 1 || diff < bestDiff) {
            best = k;
            bestDiff = diff;
        }
    }
    return best;
}

std::vector<StorageTreemapCell> StorageTreemapLayout::cells(const std::vector<CleanerCore::StorageMapItem>& items)
{
    std::vector<CleanerCore::StorageMapItem> sorted;
    sorted.reserve(items.size());
    std::copy_if(items.begin(), items.end(), std::back_inserter(sorted),
                 [](const CleanerCore::StorageMapItem& item) { return item.sizeBytes >= 1; });
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.sizeBytes > b.sizeBytes; });
    // Filled after the sort, so that each size sits at its item's index.
    std::vector<std::int64_t> sizes;
    sizes.reserve(sorted.size());
    for (const auto& item : sorted)
        sizes.push_back(item.sizeBytes);

    std::vector<StorageTreemapCell> out;
    out.reserve(sorted.size());
    layout(sorted.cbegin(), sorted.cend(), sizes, UnitRect{0, 0, 1, 1}, true, out);
    return out;
}

bool StorageHeatmapColorScale::requiresInvertedForeground(std::int64_t sizeBytes, std::int64_t maxBytes, bool isDark)
{
    if (!isDark || maxBytes < 1)
        return false;
    return static_cast<double>(sizeBytes) / static_cast<double>(maxBytes) >= 0.45;
}

}  // namespace ZireviDU
