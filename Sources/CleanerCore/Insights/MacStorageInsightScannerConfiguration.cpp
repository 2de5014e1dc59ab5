/*
 * Brings requested scan limits into their allowed ranges instead of rejecting them. Only make()
 * does this: the struct is an aggregate, so values set directly on its fields are not clamped.
 */
#include "CleanerCore/Insights/MacStorageInsightScannerConfiguration.h"

#include <algorithm>
#include <cmath>

namespace CleanerCore {

MacStorageInsightScannerConfiguration MacStorageInsightScannerConfiguration::make(
    std::int64_t minimumLargeFileBytes, std::int64_t minimumDuplicateFileBytes, double minimumReviewFileAge,
    std::int64_t maximumVisitedItemsPerRoot, std::int64_t maximumResultCount,
    std::int64_t maximumRecentReviewSkippedItems, std::int64_t maximumDuplicateHashFiles,
    std::int64_t maximumDuplicateFullHashBytesPerFile, std::int64_t maximumDuplicateHashBytes)
{
    // Not-a-number is handled first because std::clamp would return it unchanged, every comparison
    // with it being false. Otherwise -5 becomes 0 and 5000000 becomes 2592000.
    const double age = std::isnan(minimumReviewFileAge) ? 0 : std::clamp(minimumReviewFileAge, 0.0, longestReviewFileAge);
    // The whole-number limits have a lower bound only: 50 visited items become 128, while 1000000
    // stays. The two hash budgets are raised independently of each other.
    return MacStorageInsightScannerConfiguration{
        .minimumLargeFileBytes = std::max<std::int64_t>(minimumLargeFileBytes, 1),
        .minimumDuplicateFileBytes = std::max<std::int64_t>(minimumDuplicateFileBytes, 1),
        .minimumReviewFileAge = age,
        .maximumVisitedItemsPerRoot = std::max<std::int64_t>(maximumVisitedItemsPerRoot, 128),
        .maximumResultCount = std::max<std::int64_t>(maximumResultCount, 20),
        .maximumRecentReviewSkippedItems = std::max<std::int64_t>(maximumRecentReviewSkippedItems, 0),
        .maximumDuplicateHashFiles = std::max<std::int64_t>(maximumDuplicateHashFiles, 1),
        .maximumDuplicateFullHashBytesPerFile =
            std::max<std::int64_t>(maximumDuplicateFullHashBytesPerFile, smallestHashBudget),
        .maximumDuplicateHashBytes = std::max<std::int64_t>(maximumDuplicateHashBytes, smallestHashBudget),
    };
}

}  // namespace CleanerCore
