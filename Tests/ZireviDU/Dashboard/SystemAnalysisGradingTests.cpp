/*
 * Checks the bare grading rules on plain numbers, without a snapshot around them: the level of a
 * processor load, the level of memory use with its pressure word, and the change between the ends
 * of a series. The rows sit on both sides of each limit and add infinite and not-a-number values.
 */
#include "ZireviDU/Core/Dashboard/SystemAnalysisGrading.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace ZireviDU;
using namespace ZireviDU::SystemAnalysisGrading;

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

TEST(SystemAnalysisGrading, CPULevels)
{
    struct Case {
        double load;
        SystemAnalysisLevel level;
    };
    // Both limits belong to the higher level: 0.65 is elevated and 0.85 is high, while 0.6499 and
    // 0.8499 stay one level below.
    const Case cases[] = {
        {0, SystemAnalysisLevel::nominal},        {0.6499, SystemAnalysisLevel::nominal},
        {0.65, SystemAnalysisLevel::elevated},    {0.8499, SystemAnalysisLevel::elevated},
        {0.85, SystemAnalysisLevel::high},        {1.7, SystemAnalysisLevel::high},
        {infinity, SystemAnalysisLevel::high},    {-infinity, SystemAnalysisLevel::nominal},
        {nan, SystemAnalysisLevel::nominal},      {-0.2, SystemAnalysisLevel::nominal},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cpuAnalysisLevel(c.load), c.level) << c.load;
    }
}

TEST(SystemAnalysisGrading, MemoryLevels)
{
    struct Case {
        double used;
        const char* pressure;
        SystemAnalysisLevel level;
    };
    // The pressure word must match as a whole after trimming and ignoring case: " moderate "
    // raises the level, but "Moderately" does not.
    const Case cases[] = {
        {0.1, "  High\n", SystemAnalysisLevel::high},
        {0.1, "HIGH", SystemAnalysisLevel::high},
        {0.85, "Normal", SystemAnalysisLevel::high},
        {infinity, "Unknown", SystemAnalysisLevel::high},
        {0.7, "Normal", SystemAnalysisLevel::elevated},
        {0.6999, "Normal", SystemAnalysisLevel::nominal},
        {0, "Fair", SystemAnalysisLevel::elevated},
        {0, " moderate ", SystemAnalysisLevel::elevated},
        {0.5, "Moderately", SystemAnalysisLevel::nominal},
        {nan, "Unknown", SystemAnalysisLevel::nominal},
        {-infinity, "", SystemAnalysisLevel::nominal},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(memoryAnalysisLevel(c.used, c.pressure), c.level) << c.used << " " << c.pressure;
    }
}

TEST(SystemAnalysisGrading, TrendDeltaOfClampedEnds)
{
    EXPECT_EQ(systemTrendDelta(std::vector<double>{}), std::nullopt);
    EXPECT_EQ(systemTrendDelta(std::vector<double>{0.4}), std::nullopt);
    // The middle sample 0.9 plays no part in the result.
    EXPECT_DOUBLE_EQ(*systemTrendDelta(std::vector<double>{0.2, 0.9, 0.5}), 0.5 - 0.2);
    // 1.5 is clamped to 1 first, so the change is 0.25 - 1 = -0.75 and not -1.25. Clamping keeps
    // the result between -1 and 1 in the infinite cases as well.
    EXPECT_DOUBLE_EQ(*systemTrendDelta(std::vector<double>{1.5, 0.25}), -0.75);
    EXPECT_DOUBLE_EQ(*systemTrendDelta(std::vector<double>{nan, infinity}), 1);
    EXPECT_DOUBLE_EQ(*systemTrendDelta(std::vector<double>{infinity, -infinity}), -1);
}

}  // namespace
