/*
 * Pins down the small parts a scan relies on: the clamping of its limits, the order in which
 * records are preferred, and the container that keeps the best few of many. The order and the
 * container belong together, since a bounded list gives the same result as a full sort only if the
 * comparison is strict and consistent.
 */
#include "CleanerCore/Insights/BoundedTopN.h"
#include "CleanerCore/Insights/FileRecord.h"
#include "CleanerCore/Insights/MacStorageInsightScannerConfiguration.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace CleanerCore;
using Platform::Date;
using Platform::FileURL;

TEST(InsightScanConfigurationTests, ClampsEveryLimit)
{
    // Every argument lies below its floor, so the result is the list of floors: a result count of
    // -1 becomes 20, for example.
    const auto low = MacStorageInsightScannerConfiguration::make(0, -1, -5, 0, -1, -1, 0, 0, -9);
    EXPECT_EQ(low, (MacStorageInsightScannerConfiguration{1, 1, 0, 128, 20, 0, 1, 1048576, 1048576}));
    // NaN compares false with every bound, so it needs a case of its own; it ends as 0, which
    // turns the age rule off.
    EXPECT_EQ(MacStorageInsightScannerConfiguration::make(1, 1, std::nan(""), 1, 1, 1, 1, 1, 1).minimumReviewFileAge, 0);
    // Forty days are 3456000 seconds and are cut to the upper bound of thirty days, 2592000.
    EXPECT_EQ(MacStorageInsightScannerConfiguration::make(1, 1, 40 * 86400.0, 1, 1, 1, 1, 1, 1).minimumReviewFileAge,
              2592000);
    // The standard limits pass through make unchanged, so none of them lies outside the clamped
    // ranges.
    const auto standard = MacStorageInsightScannerConfiguration::standard();
    EXPECT_EQ(MacStorageInsightScannerConfiguration::make(104857600, 20971520, 86400, 8000, 250, 250, 500, 536870912,
                                                          1073741824),
              standard);
}

TEST(InsightScanConfigurationTests, ReviewOrderOfRecords)
{
    const auto record = [](const char* path, std::int64_t size, std::optional<Date> date) {
        return FileRecord{FileURL::fileURLWithPath(path), size, size, date, false};
    };
    // In the first three checks the path alone would decide the other way, which shows that size,
    // then age, then having a date each come before it.
    EXPECT_TRUE(prefersReviewRecord(record("/b", 9, Date{5}), record("/a", 8, Date{1})));
    EXPECT_TRUE(prefersReviewRecord(record("/b", 8, Date{1}), record("/a", 8, Date{5})));
    EXPECT_TRUE(prefersReviewRecord(record("/b", 8, Date{5}), record("/a", 8, std::nullopt)));
    EXPECT_TRUE(prefersReviewRecord(record("/B", 8, Date{5}), record("/a", 8, Date{5})));
    EXPECT_TRUE(prefersReviewRecord(record("/a", 8, std::nullopt), record("/b", 8, std::nullopt)));
    // Equal records must not precede each other; std::sort and its relatives require this of a
    // comparison.
    EXPECT_FALSE(prefersReviewRecord(record("/a", 8, Date{5}), record("/a", 8, Date{5})));
}

TEST(InsightScanConfigurationTests, BoundedTopNKeepsTheMostPreferred)
{
    const auto larger = [](int a, int b) { return a > b; };
    BoundedTopN<int> none(0, larger);
    none.insert(5);
    EXPECT_TRUE(none.sortedElements().empty());

    // With room for three, 1 is given up although it arrived before 9 and 7.
    BoundedTopN<int> three(3, larger);
    for (int size : {5, 1, 9, 7, 3})
        three.insert(size);
    EXPECT_EQ(three.sortedElements(), (std::vector<int>{9, 7, 5}));
    EXPECT_EQ(three.heap().front(), 5);  // the least preferred kept element sits at the root

    // Against a full sort over many offers, with ties read out in a stable order.
    BoundedTopN<std::pair<int, int>> pairs(20, [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::pair<int, int>> all;
    for (int index = 0; index < 500; ++index) {
        all.emplace_back((index * 7919) % 101, index);
        pairs.insert(all.back());
    }
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const auto kept = pairs.sortedElements();
    ASSERT_EQ(kept.size(), 20u);
    // Only the first members are compared, since the cut falls inside a tie: 100, 99 and 97 occur
    // five times each and 98 four times, which makes 19, so one of the five 96s fills the last
    // place and which one is left open.
    for (std::size_t index = 0; index < kept.size(); ++index)
        EXPECT_EQ(kept[index].first, all[index].first);
    // Reading the elements out must not use them up or change them.
    EXPECT_EQ(pairs.sortedElements(), kept);
}
