/*
 * Checks the numbers on the home screen: the free share of the disk, the split of scan candidates
 * into safe and review, and the processor and memory shares on the live cards. The disk text is
 * rounded down while the live cards round to the nearest percent, so 0.376 reads "37%" in one
 * place and "38%" in the other.
 */
#include "ZireviDU/Core/Home/HomeMetrics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace ZireviDU {
namespace {

using CleanerCore::ScanReport;
using CleanerCore::SystemResourceSnapshot;

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr std::int64_t gigabyte = 1'000'000'000;

struct DiskCase {
    std::int64_t total;
    std::int64_t free;
    double fraction;
    const char* text;
};

// A dash means that no size is known, which is kept apart from "0%" for a measured volume with
// nothing free.
TEST(HomeMetricsTests, FreeSpaceRingFloorsTheExactShare)
{
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    // For 29 of 100, the double 0.29 times 100 is slightly below 29, hence the need for
    // whole-number arithmetic. In the row with largest - 1 the fraction cannot be told from 1 as a
    // double, yet the text must say "99%", so the text cannot be derived from the fraction.
    const DiskCase cases[] = {
        {0, 0, 0, "\u2014"},                     // not measured yet
        {-5, 0, 0, "\u2014"},                    // nothing below one byte counts as measured
        {500 * gigabyte, 185 * gigabyte, 0.37, "37%"},
        {1000, 999, 0.999, "99%"},               // never rounds up to a full volume
        {1000, 1000, 1, "100%"},
        {100, 29, 0.29, "29%"},                  // a double quotient would floor to 28
        {1000, 376, 0.376, "37%"},
        {largest, largest - 1, 1, "99%"},        // the product needs more than 64 bits
        {largest, largest, 1, "100%"},
        {100, 0, 0, "0%"},
    };
    for (const auto& each : cases) {
        const DiskCapacitySnapshot disk{each.total, each.free};
        EXPECT_DOUBLE_EQ(HomeMetrics::diskFreeFraction(disk), each.fraction) << each.total << " " << each.free;
        EXPECT_EQ(HomeMetrics::diskFreePercentageText(disk), each.text) << each.total << " " << each.free;
    }
}

TEST(HomeMetricsTests, CandidateCountsSplitTheReportBySelectionDefault)
{
    ScanReport report;
    EXPECT_EQ(HomeMetrics::safeCandidateCount(report), 0);
    EXPECT_EQ(HomeMetrics::reviewCandidateCount(report), 0);
    // One of three candidates is selected by default, so the counts are 1 and 2 and add up to the
    // whole report.
    report.candidates.resize(3);
    report.candidates[1].isSelectedByDefault = true;
    EXPECT_EQ(HomeMetrics::safeCandidateCount(report), 1);
    EXPECT_EQ(HomeMetrics::reviewCandidateCount(report), 2);
}

TEST(HomeMetricsTests, LiveCardSharesClampAndRoundToTheNearestPercent)
{
    struct Case {
        double cpuNow;
        double loadAverage;
        std::int64_t activeCores;
        std::uint64_t physical;
        std::uint64_t used;
        const char* cpuNowText;
        const char* averageText;
        const char* memoryText;
    };
    // The average is divided by the active cores: 2.0 over 4 gives 50%, and 3.0 over 1 is capped
    // at 100%. In the last row 0.025 over 2 is 1.25%, shown as "1%", while 0.5% goes to the even
    // "0%". A physical size of 0 gives "0%" even with bytes in use.
    const Case cases[] = {
        {0.376, 2.0, 4, 100, 50, "38%", "50%", "50%"},  // the cards round where the ring floors
        {std::numeric_limits<double>::quiet_NaN(), 3.0, 1, 0, 10, "0%", "100%", "0%"},
        {infinity, 3.0, 0, 100, 300, "100%", "100%", "100%"},
        {-infinity, -1.0, 8, 100, 0, "0%", "0%", "0%"},
        {0.005, 0.025, 2, 1000, 5, "0%", "1%", "0%"},   // half-way rounds to even, as "%.0f" does
    };
    for (const auto& each : cases) {
        SystemResourceSnapshot snapshot;
        snapshot.normalizedCPULoad = each.cpuNow;
        snapshot.cpuLoadAverage = each.loadAverage;
        snapshot.activeProcessorCount = each.activeCores;
        snapshot.physicalMemoryBytes = each.physical;
        snapshot.usedMemoryBytes = each.used;
        EXPECT_EQ(HomeMetrics::nearestPercentText(HomeMetrics::cpuNowFraction(snapshot)), each.cpuNowText);
        EXPECT_EQ(HomeMetrics::nearestPercentText(HomeMetrics::cpuAverageFraction(snapshot)), each.averageText);
        EXPECT_EQ(HomeMetrics::nearestPercentText(HomeMetrics::memoryFraction(snapshot)), each.memoryText);
    }
}

}  // namespace
}  // namespace ZireviDU
