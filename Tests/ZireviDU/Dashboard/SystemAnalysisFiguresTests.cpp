/*
 * Checks the figures behind the system analysis cards: trend direction with its bar and tint,
 * processor and memory shares with their level, percent texts and thermal tints. Raw samples go in
 * as snapshots or series, and what comes out must stay within 0 to 1 even for infinite, negative,
 * oversized or not-a-number input. The same level then picks the tint, so a wrong limit would show
 * in both the figure and its colour.
 */
#include "ZireviDU/Core/Dashboard/SystemAnalysisFigures.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace ZireviDU;
using namespace ZireviDU::SystemAnalysisFigures;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// A change of exactly 0.08 already counts, as 0 to 0.08 and 0.08 to 0 show. Fewer than two samples
// give no direction but "collecting".
TEST(SystemAnalysisFigures, TrendDirectionUsesAnAbsoluteEightPointBand)
{
    struct Case {
        std::vector<double> series;
        SystemTrendDirection expected;
    };
    // Samples are cleaned before they are compared: not-a-number counts as 0, so {nan, 0.5} rises
    // by 0.5, and {-inf, inf} becomes 0 to 1. {1.7, 1.0} becomes 1 to 1 and is stable, though the
    // raw values fall by 0.7. The step from 0.3 to 0.22 is stable for the same binary reason as
    // 0.5 to 0.58.
    const std::vector<Case> cases{
        {{}, SystemTrendDirection::collecting},
        {{0.4}, SystemTrendDirection::collecting},
        {{0, 0.08}, SystemTrendDirection::rising},
        {{0.5, 0.58}, SystemTrendDirection::stable},  // 0.58 - 0.5 falls just short of 0.08 in binary
        {{0.2, 0.25}, SystemTrendDirection::stable},
        {{0.3, 0.22}, SystemTrendDirection::stable},
        {{0.3, 0.9, 0.2}, SystemTrendDirection::falling},  // first against last only
        {{0.08, 0}, SystemTrendDirection::falling},
        {{nan, 0.5}, SystemTrendDirection::rising},
        {{-inf, inf}, SystemTrendDirection::rising},
        {{1.7, 1.0}, SystemTrendDirection::stable},  // clamped before the difference
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.series));
        EXPECT_EQ(trendDirection(c.series), c.expected);
    }
}

TEST(SystemAnalysisFigures, TrendCardBarAndTintByDirection)
{
    EXPECT_EQ(trendProgress(SystemTrendDirection::collecting), 0.15);
    EXPECT_EQ(trendProgress(SystemTrendDirection::falling), 0.3);
    EXPECT_EQ(trendProgress(SystemTrendDirection::stable), 0.5);
    EXPECT_EQ(trendProgress(SystemTrendDirection::rising), 0.72);
    // Tints are compared as palette entries and not as colour values, so two entries with equal
    // colours would still be told apart. Collecting and stable share the accent entry.
    EXPECT_EQ(trendTint(SystemTrendDirection::collecting), &RedozuDesign::Palette::accent);
    EXPECT_EQ(trendTint(SystemTrendDirection::falling), &RedozuDesign::Palette::safe);
    EXPECT_EQ(trendTint(SystemTrendDirection::stable), &RedozuDesign::Palette::accent);
    EXPECT_EQ(trendTint(SystemTrendDirection::rising), &RedozuDesign::Palette::caution);
}

// Fills just the four fields that the processor figures are checked against; the rest of the
// snapshot keeps its defaults.
CleanerCore::SystemResourceSnapshot cpuSample(double load, double average, std::int64_t active, std::int64_t total)
{
    CleanerCore::SystemResourceSnapshot snapshot;
    snapshot.normalizedCPULoad = load;
    snapshot.cpuLoadAverage = average;
    snapshot.activeProcessorCount = active;
    snapshot.processorCount = total;
    return snapshot;
}

TEST(SystemAnalysisFigures, CPUFiguresClampAndGrade)
{
    struct Case {
        const char* name;
        CleanerCore::SystemResourceSnapshot snapshot;
        double load, perCore, activeShare;
        SystemAnalysisLevel level;
    };
    // In the first row the load average 2 over 8 active cores gives 0.25 per core, and 8 of 10
    // cores give a share of 0.8. The level follows the load alone: with one core and an average of
    // 2.4 the per-core figure is capped at 1, yet a load of 0.5 stays nominal. Zero or negative
    // core counts must not lead to a division by zero or a negative share.
    const std::vector<Case> cases{
        {"nominal", cpuSample(0.3, 2, 8, 10), 0.3, 0.25, 0.8, SystemAnalysisLevel::nominal},
        {"elevated at 0.65", cpuSample(0.65, 0, 4, 4), 0.65, 0, 1, SystemAnalysisLevel::elevated},
        {"high at 0.85", cpuSample(0.85, 0, 4, 4), 0.85, 0, 1, SystemAnalysisLevel::high},
        {"one core, load 2.4", cpuSample(0.5, 2.4, 1, 1), 0.5, 1, 1, SystemAnalysisLevel::nominal},
        {"over full load", cpuSample(1.7, 1, 0, 0), 1, 1, 0, SystemAnalysisLevel::high},
        {"not a number", cpuSample(nan, nan, -3, 8), 0, 0, 0, SystemAnalysisLevel::nominal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPUFigures figures = cpuFigures(c.snapshot);
        EXPECT_DOUBLE_EQ(figures.load, c.load);
        EXPECT_DOUBLE_EQ(figures.perCoreLoad, c.perCore);
        EXPECT_DOUBLE_EQ(figures.activeShare, c.activeShare);
        EXPECT_EQ(figures.level, c.level);
    }
}

TEST(SystemAnalysisFigures, MemoryFiguresFollowFractionAndPressure)
{
    struct Case {
        const char* name;
        std::uint64_t physical, used;
        const char* pressure;
        double fraction;
        std::uint64_t free;
        SystemAnalysisLevel level;
    };
    // The level is the worse of two signs, the used fraction and the pressure word. At 10 of 100
    // bytes used, "  hIgH " still gives high, since spaces and case do not matter. Used above
    // physical (150 of 100) caps the fraction at 1 and leaves 0 free, where a plain unsigned
    // subtraction would wrap to a huge number. With no physical figure the fraction is 0 and the
    // pressure word decides.
    const std::vector<Case> cases{
        {"normal", 100, 50, "Normal", 0.5, 50, SystemAnalysisLevel::nominal},
        {"fraction 0.7", 100, 70, "Normal", 0.7, 30, SystemAnalysisLevel::elevated},
        {"fraction 0.85", 100, 85, "Normal", 0.85, 15, SystemAnalysisLevel::high},
        {"pressure high at low use", 100, 10, "  hIgH ", 0.1, 90, SystemAnalysisLevel::high},
        {"pressure fair", 100, 10, "Fair", 0.1, 90, SystemAnalysisLevel::elevated},
        {"used above physical", 100, 150, "Normal", 1, 0, SystemAnalysisLevel::high},
        {"no physical figure", 0, 40, "Moderate", 0, 0, SystemAnalysisLevel::elevated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CleanerCore::SystemResourceSnapshot snapshot;
        snapshot.physicalMemoryBytes = c.physical;
        snapshot.usedMemoryBytes = c.used;
        snapshot.memoryPressure = c.pressure;
        const MemoryFigures figures = memoryFigures(snapshot);
        EXPECT_DOUBLE_EQ(figures.usedFraction, c.fraction);
        EXPECT_EQ(figures.freeBytes, c.free);
        EXPECT_EQ(figures.level, c.level);
        // The expected tint is worked out from the row's level, so the table needs no extra
        // column: safe for nominal, caution for elevated, review for high.
        EXPECT_EQ(levelTint(figures.level), c.level == SystemAnalysisLevel::nominal    ? &RedozuDesign::Palette::safe
                                            : c.level == SystemAnalysisLevel::elevated ? &RedozuDesign::Palette::caution
                                                                                        : &RedozuDesign::Palette::review);
    }
}

// Thermal words are matched exactly, unlike the memory pressure: "serious" in lower case falls
// through to the same tint as an unknown word.
TEST(SystemAnalysisFigures, PercentAndThermalTint)
{
    EXPECT_EQ(wholePercent(1.7), "100%");
    EXPECT_EQ(wholePercent(nan), "0%");
    EXPECT_EQ(wholePercent(0.374), "37%");
    EXPECT_EQ(thermalTint("Critical"), &RedozuDesign::Palette::review);
    EXPECT_EQ(thermalTint("Serious"), &RedozuDesign::Palette::review);
    EXPECT_EQ(thermalTint("Fair"), &RedozuDesign::Palette::caution);
    EXPECT_EQ(thermalTint("Unknown"), &RedozuDesign::Palette::safe);
    EXPECT_EQ(thermalTint("serious"), &RedozuDesign::Palette::safe);
}

}  // namespace
