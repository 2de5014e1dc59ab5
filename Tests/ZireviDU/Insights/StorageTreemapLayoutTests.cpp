/*
 * Checks a treemap layout that divides the unit square among items by size, along with the cell
 * type it returns and a rule for inverted text colour. The layout drops sizes below 1, puts the
 * rest from large to small, splits the list at a balanced index, cuts the rectangle to match and
 * repeats on each part. Small inputs are compared with exact rectangles, larger or extreme ones
 * with general properties such as area and overlap. The split index is also tested by itself.
 */
#include "ZireviDU/Core/Insights/StorageTreemapLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using CleanerCore::StorageMapItem;
using ZireviDU::StorageTreemapCell;
using ZireviDU::UnitRect;
namespace Layout = ZireviDU::StorageTreemapLayout;
namespace Heat = ZireviDU::StorageHeatmapColorScale;

namespace {

// The id and the URL both derive from the name, so items that have to differ in id need different
// names.
StorageMapItem item(const std::string& name, std::int64_t size)
{
    StorageMapItem result;
    result.id = "/home/u/" + name;
    result.url = Platform::FileURL::fileURLWithPath(result.id, true);
    result.displayName = name;
    result.sizeBytes = size;  // kept as given: the layout itself must drop sizes below 1
    return result;
}

// Entries are listed in output order, largest size first, which need not be the input order.
struct Expected {
    const char* name;
    UnitRect rect;
};

// Compares by position, so the order of the cells is checked too. A wrong count ends just this
// helper, since ASSERT returns from the function it stands in; the calling test goes on with its
// next example.
void expectCells(const std::vector<StorageTreemapCell>& cells, const std::vector<Expected>& expected)
{
    ASSERT_EQ(cells.size(), expected.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(cells[i].item.displayName, expected[i].name);
        // Exact: the layout is a fixed sequence of rounded double operations.
        EXPECT_EQ(cells[i].rect, expected[i].rect);
    }
}

}  // namespace

// Each cut divides the longer side, and a square is divided along x. In the first example a takes
// 40/100 of the width. The remaining 0.6 by 1 is taller than wide, so b takes 25/60 = 0.4167 of
// the height. That leaves 0.6 by 0.5833, where c takes 15/35 of the width, 0.2571, and d then
// takes 12/20 of the height, 0.35. The odd last digits come from rounding and belong to the exact
// comparison.
TEST(StorageTreemapLayout, WorkedExamples)
{
    expectCells(Layout::cells({item("a", 40), item("b", 25), item("c", 15), item("d", 12), item("e", 8)}),
                {{"a", {0, 0, 0.4, 1}},
                 {"b", {0.4, 0, 0.6, 0.4166666666666667}},
                 {"c", {0.4, 0.4166666666666667, 0.2571428571428571, 0.5833333333333333}},
                 {"d", {0.6571428571428571, 0.4166666666666667, 0.34285714285714286, 0.3499999999999999}},
                 {"e", {0.6571428571428571, 0.7666666666666666, 0.34285714285714286, 0.23333333333333334}}});
    expectCells(Layout::cells({item("a", 2), item("b", 2), item("c", 2)}),
                {{"a", {0, 0, 0.3333333333333333, 1}},
                 {"b", {0.3333333333333333, 0, 0.6666666666666667, 0.5}},
                 {"c", {0.3333333333333333, 0.5, 0.6666666666666667, 0.5}}});
    // Sizes 0 and -5 are dropped before shares are taken, so the rest divide a total of 100 and
    // come out as 50, 30, 20.
    expectCells(Layout::cells({item("x", 0), item("y", 30), item("z", -5), item("w", 50), item("v", 20)}),
                {{"w", {0, 0, 0.5, 1}}, {"y", {0.5, 0, 0.5, 0.6}}, {"v", {0.5, 0.6, 0.5, 0.4}}});
    expectCells(Layout::cells({item("big", 3), item("small", 1)}),
                {{"big", {0, 0, 0.75, 1}}, {"small", {0.75, 0, 0.25, 1}}});
    expectCells(Layout::cells({item("only", 7)}), {{"only", {0, 0, 1, 1}}});
    EXPECT_TRUE(Layout::cells({}).empty());
    EXPECT_TRUE(Layout::cells({item("zero", 0), item("negative", -1)}).empty());
}

TEST(StorageTreemapLayout, SplitIndex)
{
    struct Case {
        std::vector<std::int64_t> sizes;
        std::size_t expected;
    };
    // The index is the number of items in the first part, chosen so that the two sums differ
    // least. For 2, 2, 2, index 1 gives 2 against 4 and index 2 gives 4 against 2, hence the tie.
    // Lists with fewer than two items also return 1, so the result alone does not promise two
    // non-empty parts.
    const Case cases[] = {
        {{}, 1},
        {{5}, 1},
        {{9, 1}, 1},
        {{1, 1, 1, 1}, 2},             // equal sizes split in the middle
        {{2, 2, 2}, 1},                // a tie goes to the smaller index
        {{100, 1, 1, 1}, 1},           // skewed: the big item alone
        {{10, 10, 10, 10, 40}, 4},     // the first four balance the last
        {{INT64_MAX, INT64_MAX, INT64_MAX}, 1},  // sums past the 64-bit range stay exact
    };
    for (const Case& c : cases)
        EXPECT_EQ(Layout::balancedSplitIndex(c.sizes), c.expected) << ::testing::PrintToString(c.sizes);
}

TEST(StorageTreemapLayout, EqualSizesKeepTheirGivenOrder)
{
    // Ties need a stable order; an unstable sort could make items of equal size change places.
    const auto cells = Layout::cells({item("first", 5), item("second", 5), item("third", 5), item("fourth", 5)});
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].item.displayName, "first");
    EXPECT_EQ(cells[1].item.displayName, "second");
    EXPECT_EQ(cells[2].item.displayName, "third");
    EXPECT_EQ(cells[3].item.displayName, "fourth");
}

TEST(StorageTreemapLayout, ARectangleRoundedToNothingGetsNoCell)
{
    // 2^60 / (2^60 + 1) is closer to 1 than a double with 53 significant bits can show, so huge
    // gets the full width and tiny a width of 0. Callers therefore cannot count on one cell for
    // each positive size.
    const auto cells = Layout::cells({item("huge", std::int64_t{1} << 60), item("tiny", 1)});
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].item.displayName, "huge");
    EXPECT_EQ(cells[0].rect, (UnitRect{0, 0, 1, 1}));
}

// Whatever the sizes, cells lie in the unit square, do not overlap, and their areas follow
// the sizes; this holds also when the sizes add up past the 64-bit range.
TEST(StorageTreemapLayout, CellsTileTheSquareInProportion)
{
    const std::vector<std::vector<std::int64_t>> sizeSets = {
        {40, 25, 15, 12, 8},
        {1000, 999, 998, 3, 2, 1, 1, 1},
        {INT64_MAX, INT64_MAX / 2, INT64_MAX / 4, INT64_MAX / 4},
        {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7},
    };
    for (const auto& sizes : sizeSets) {
        SCOPED_TRACE(::testing::PrintToString(sizes));
        std::vector<StorageMapItem> items;
        // Summed in floating point because the third set adds up to about twice INT64_MAX, which a
        // 64-bit integer cannot hold.
        long double total = 0;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            items.push_back(item("f" + std::to_string(i), sizes[i]));
            total += static_cast<long double>(sizes[i]);
        }
        const auto cells = Layout::cells(items);
        ASSERT_EQ(cells.size(), sizes.size());
        double area = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const UnitRect& r = cells[i].rect;
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.width, 1 + 1e-12);
            EXPECT_LE(r.y + r.height, 1 + 1e-12);
            area += r.width * r.height;
            // The size is read from the cell and not from sizes[i], so the check holds whatever
            // order the layout returns.
            const double share = static_cast<double>(static_cast<long double>(cells[i].item.sizeBytes) / total);
            EXPECT_NEAR(r.width * r.height, share, 1e-9);
            // Each pair is looked at once. Neighbours share an edge, where one of the two extents
            // is 0 or a rounding error, so cells overlap only when both exceed 1e-12.
            for (std::size_t j = i + 1; j < cells.size(); ++j) {
                const UnitRect& o = cells[j].rect;
                const double overlapW = std::min(r.x + r.width, o.x + o.width) - std::max(r.x, o.x);
                const double overlapH = std::min(r.y + r.height, o.y + o.height) - std::max(r.y, o.y);
                EXPECT_FALSE(overlapW > 1e-12 && overlapH > 1e-12) << i << " overlaps " << j;
            }
        }
        // Together with the checks for bounds and overlap, a total area of 1 means that the cells
        // leave no gaps.
        EXPECT_NEAR(area, 1.0, 1e-9);
    }
}

TEST(StorageTreemapCell, EqualityAndHashCoverEveryField)
{
    const StorageTreemapCell cell{item("a", 10), {0, 0, 0.5, 1}};
    StorageTreemapCell same = cell;
    EXPECT_EQ(cell, same);
    // Equal cells must hash alike. The changed cells below are compared by equality alone, as
    // different values may share a hash.
    EXPECT_EQ(std::hash<StorageTreemapCell>{}(cell), std::hash<StorageTreemapCell>{}(same));
    StorageTreemapCell truncated = cell;
    truncated.item.isTruncated = true;
    StorageTreemapCell counted = cell;
    counted.item.itemCount = 3;
    StorageTreemapCell moved = cell;
    moved.rect.x = 0.25;
    EXPECT_NE(cell, truncated);
    EXPECT_NE(cell, counted);
    EXPECT_NE(cell, moved);
}

TEST(StorageHeatmapColorScale, InvertedInkRule)
{
    struct Case {
        std::int64_t size;
        std::int64_t max;
        bool dark;
        bool expected;
    };
    // Ink is inverted only with the dark flag set and a share of at least 0.45: 45 of 100 passes
    // and 44 does not. A zero or negative max gives false.
    const Case cases[] = {
        {100, 100, false, false}, {45, 100, true, true}, {44, 100, true, false}, {150, 100, true, true},
        {-5, 100, true, false},   {50, 0, true, false},  {50, -1, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Heat::requiresInvertedForeground(c.size, c.max, c.dark), c.expected)
            << c.size << "/" << c.max << (c.dark ? " dark" : " light");
}
