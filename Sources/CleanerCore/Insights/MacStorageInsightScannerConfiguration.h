#pragma once

#include <cstdint>

namespace CleanerCore {

// The nine limits of an insight scan. make() clamps every value into its allowed range; every
// configuration the application creates carries the standard values.
struct MacStorageInsightScannerConfiguration {
    std::int64_t minimumLargeFileBytes = 104857600;           // at least 1
    std::int64_t minimumDuplicateFileBytes = 20971520;        // at least 1
    double minimumReviewFileAge = 86400;                      // seconds, 0 ... 30 days
    std::int64_t maximumVisitedItemsPerRoot = 8000;           // at least 128
    std::int64_t maximumResultCount = 250;                    // at least 20
    std::int64_t maximumRecentReviewSkippedItems = 250;       // at least 0
    std::int64_t maximumDuplicateHashFiles = 500;             // at least 1
    std::int64_t maximumDuplicateFullHashBytesPerFile = 536870912;  // at least 1 MiB
    std::int64_t maximumDuplicateHashBytes = 1073741824;      // at least 1 MiB

    static constexpr double longestReviewFileAge = 2592000;
    static constexpr std::int64_t smallestHashBudget = 1048576;

    // A negative or not-a-number age becomes 0.
    static MacStorageInsightScannerConfiguration make(std::int64_t minimumLargeFileBytes,
                                                      std::int64_t minimumDuplicateFileBytes,
                                                      double minimumReviewFileAge,
                                                      std::int64_t maximumVisitedItemsPerRoot,
                                                      std::int64_t maximumResultCount,
                                                      std::int64_t maximumRecentReviewSkippedItems,
                                                      std::int64_t maximumDuplicateHashFiles,
                                                      std::int64_t maximumDuplicateFullHashBytesPerFile,
                                                      std::int64_t maximumDuplicateHashBytes);
    static MacStorageInsightScannerConfiguration standard() { return {}; }

    friend bool operator==(const MacStorageInsightScannerConfiguration&,
                           const MacStorageInsightScannerConfiguration&) = default;
};

}  // namespace CleanerCore
