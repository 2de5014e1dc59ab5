/*
 * Checks the summary made from a selection of candidates: totals, counts per safety level, the
 * highest risk and per-category sums. make() takes the whole selection at once, so the tests call
 * it again after each change to the list instead of updating a preview. The category summaries
 * have a fixed order, largest size first and raw value on ties, which keeps the result independent
 * of input order.
 */
#include "CleanerCore/Model/CleanupSelectionPreview.h"

#include <gtest/gtest.h>

using namespace CleanerCore;
using Platform::FileURL;

namespace {

// The path comes from the category alone, so two calls with the same category give candidates with
// the same identifier.
CleanupCandidate candidate(CleanupCategory category, CleanupSafety safety, std::int64_t size)
{
    return CleanupCandidate::make(FileURL::fileURLWithPath("/p/" + std::string(rawValue(category))), std::nullopt,
                                  category, size, std::nullopt, std::nullopt, true, safety, false, std::nullopt);
}

// Reduces the summaries to their categories, so an ordering failure prints nothing but the order.
std::vector<CleanupCategory> summaryOrder(const CleanupSelectionPreview& preview)
{
    std::vector<CleanupCategory> order;
    for (const auto& summary : preview.categorySummaries)
        order.push_back(summary.id());
    return order;
}

}  // namespace

TEST(CleanupSelectionPreviewTests, EmptySelection)
{
    // With nothing selected, the preview equals a default-constructed one and the highest risk is
    // absent, not safe.
    const auto preview = CleanupSelectionPreview::make({});
    EXPECT_EQ(preview, CleanupSelectionPreview{});
    EXPECT_FALSE(preview.containsNonSafeItems());
    EXPECT_FALSE(preview.highestRisk());
}

TEST(CleanupSelectionPreviewTests, HighestRiskGrowsWithTheSelection)
{
    // One item of each level is added in rising order of risk. Sizes and earlier items stay as
    // they are, so a change in the result comes from the new item's safety.
    std::vector<CleanupCandidate> selection{candidate(CleanupCategory::userCaches, CleanupSafety::safe, 5)};
    auto preview = CleanupSelectionPreview::make(selection);
    EXPECT_EQ(preview.highestRisk(), CleanupSafety::safe);
    EXPECT_FALSE(preview.containsNonSafeItems());

    selection.push_back(candidate(CleanupCategory::userLogs, CleanupSafety::caution, 5));
    preview = CleanupSelectionPreview::make(selection);
    EXPECT_EQ(preview.highestRisk(), CleanupSafety::caution);
    EXPECT_TRUE(preview.containsNonSafeItems());

    selection.push_back(candidate(CleanupCategory::customFolder, CleanupSafety::manualReview, 5));
    preview = CleanupSelectionPreview::make(selection);
    EXPECT_EQ(preview.highestRisk(), CleanupSafety::manualReview);
    // The braces follow the order safe, caution, manual review.
    EXPECT_EQ(preview.safetyBreakdown, (CleanupSafetyBreakdown{1, 1, 1}));
    EXPECT_EQ(preview.safetyBreakdown.count(CleanupSafety::caution), preview.safetyBreakdown.cautionCount);
}

TEST(CleanupSelectionPreviewTests, CountsDuplicatesAndEmptyItems)
{
    // Repeated items are counted again, not merged: 700 + 0 + 700 = 1400 bytes over three items,
    // two of them safe. The zero-byte item still gets a summary of its own.
    const auto big = candidate(CleanupCategory::userCaches, CleanupSafety::safe, 700);
    const auto empty = candidate(CleanupCategory::temporaryFiles, CleanupSafety::caution, 0);
    const auto preview = CleanupSelectionPreview::make({big, empty, big});
    EXPECT_EQ(preview.count, 3);
    EXPECT_EQ(preview.bytes, 1400);
    EXPECT_EQ(preview.safetyBreakdown, CleanupSafetyBreakdown::counting({big, empty, big}));
    EXPECT_EQ(preview.safetyBreakdown.safeCount, 2);
    const std::vector<CleanupPreviewCategorySummary> expected{{CleanupCategory::userCaches, 2, 1400},
                                                              {CleanupCategory::temporaryFiles, 1, 0}};
    EXPECT_EQ(preview.categorySummaries, expected);
}

TEST(CleanupSelectionPreviewTests, EqualSizesOrderByRawValueWhateverTheInputOrder)
{
    // Six categories tie at 10 bytes and one leads with 99. The ties follow the raw text, not the
    // declaration order: "appC" comes before "appS", and "xcodeDer" before "xcodeDev".
    std::vector<CleanupCandidate> selection{
        candidate(CleanupCategory::userLogs, CleanupSafety::safe, 10),
        candidate(CleanupCategory::xcodeDeviceSupport, CleanupSafety::safe, 10),
        candidate(CleanupCategory::appSandboxCaches, CleanupSafety::safe, 10),
        candidate(CleanupCategory::buildArchives, CleanupSafety::safe, 99),
        candidate(CleanupCategory::userCaches, CleanupSafety::safe, 10),
        candidate(CleanupCategory::xcodeDerivedData, CleanupSafety::safe, 10),
        candidate(CleanupCategory::appContainerCaches, CleanupSafety::safe, 10),
    };
    const std::vector<CleanupCategory> expected{
        CleanupCategory::buildArchives,   CleanupCategory::appContainerCaches, CleanupCategory::appSandboxCaches,
        CleanupCategory::userCaches,      CleanupCategory::userLogs,           CleanupCategory::xcodeDerivedData,
        CleanupCategory::xcodeDeviceSupport,
    };
    EXPECT_EQ(summaryOrder(CleanupSelectionPreview::make(selection)), expected);
    // The same selection backwards must give the same order, which a sort by size alone would not
    // ensure.
    std::reverse(selection.begin(), selection.end());
    EXPECT_EQ(summaryOrder(CleanupSelectionPreview::make(selection)), expected);
}
