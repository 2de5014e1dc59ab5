// The rule every page of a list beside its panel shares its width by: the list first, the panel at
// its least until the list has its ideal width.
#include "ZireviDU/Widgets/Design/SplitColumns.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupSectionPage.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightFileSectionPage.h"

#include <gtest/gtest.h>

namespace ZireviDU {
namespace {

TEST(SplitColumns, TheListTakesTheWidthFirstAndThePanelKeepsToItsLeast)
{
    const SplitColumns columns{{400, 760}, {220, 280, 360}, 12};
    struct Case {
        const char* name;
        int width;
        int panelNeeds;
        std::optional<int> chosen;
        int panel;
    };
    const Case cases[] = {
        {"a narrow page: the panel at its least, the list the rest", 864, 200, std::nullopt, 220},
        {"the list short of its ideal: the panel stays at its least", 950, 200, std::nullopt, 220},
        {"the list at its ideal: the panel takes what is left", 1000, 200, std::nullopt, 228},
        {"then the panel grows to its own ideal", 1200, 200, std::nullopt, 280},
        {"a wide page: the panel no wider than its ideal, the list the rest", 1600, 200, std::nullopt, 280},
        {"words that need more than the least widen the panel", 864, 300, std::nullopt, 300},
        {"up to the panel's most", 864, 400, std::nullopt, 360},
        {"words the list's least leaves no room for take it from the list", 700, 400, std::nullopt, 308},
        {"but never past the narrowest list", 650, 400, std::nullopt, 258},
        {"nor past the panel's most", 1600, 500, std::nullopt, 360},
        {"a width the user chose, within the bounds", 1200, 200, 340, 340},
        {"a chosen width past the panel's most", 1600, 200, 900, 360},
        {"a chosen width that would squeeze the list", 700, 200, 350, 288},
        {"a chosen width below what the words need", 1200, 300, 230, 300},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(columns.panelWidth(c.width, c.panelNeeds, c.chosen), c.panel) << c.name;
        EXPECT_EQ(columns.listWidth(c.width, c.panelNeeds, c.chosen), c.width - 12 - c.panel) << c.name;
    }
}

// Both two-pane pages share their width by the rule, with their panels' least, ideal and most
// widths.
TEST(SplitColumns, EveryTwoPanePageUsesTheRule)
{
    EXPECT_EQ(CleanupSectionPage::columns.list.least, SplitColumns::leastListWidth);
    EXPECT_EQ(CleanupSectionPage::columns.panel.least, 220);
    EXPECT_EQ(CleanupSectionPage::columns.panel.most, 360);
    EXPECT_EQ(InsightFileSectionPage::columns.list.least, SplitColumns::leastListWidth);
    EXPECT_EQ(InsightFileSectionPage::columns.panel.least, 280);
    EXPECT_EQ(InsightFileSectionPage::columns.panel.most, 400);
}

}  // namespace
}  // namespace ZireviDU
