#pragma once

#include "CleanerCore/System/SystemResourceSnapshot.h"
#include "ZireviDU/Core/Appearance/RedozuDesign.h"
#include "ZireviDU/Core/Dashboard/SystemAnalysisLevel.h"
#include "ZireviDU/Core/Dashboard/SystemTrendDirection.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The figures the System, CPU Analysis and Memory Analysis sections derive from one system
// sample and its short history. Every fraction is clamped to 0...1 (NaN and -inf as 0, +inf as 1).
namespace ZireviDU::SystemAnalysisFigures {

// No delta: collecting; a change below 8 points either way: stable; else rising or falling.
SystemTrendDirection trendDirection(std::optional<double> delta);
SystemTrendDirection trendDirection(std::span<const double> series);
// The Recent Trend card's bar and tint.
double trendProgress(SystemTrendDirection direction);
RedozuDesign::PaletteColor trendTint(SystemTrendDirection direction);

// safe, caution, review by level.
RedozuDesign::PaletteColor levelTint(SystemAnalysisLevel level);

// "Critical" and "Serious" review, "Fair" caution, any other text (exact) safe.
RedozuDesign::PaletteColor thermalTint(std::string_view thermalState);

// "37%": a fraction as a whole percent, plain digits, no locale.
std::string wholePercent(double fraction);

struct CPUFigures {
    double load = 0;         // the measured usage
    double perCoreLoad = 0;  // the load average over the active cores
    double activeShare = 0;  // active over installed processors
    SystemAnalysisLevel level = SystemAnalysisLevel::nominal;
};
CPUFigures cpuFigures(const CleanerCore::SystemResourceSnapshot& snapshot);

struct MemoryFigures {
    double usedFraction = 0;  // 0 when installed memory reads 0
    std::uint64_t freeBytes = 0;
    SystemAnalysisLevel level = SystemAnalysisLevel::nominal;
};
MemoryFigures memoryFigures(const CleanerCore::SystemResourceSnapshot& snapshot);

}  // namespace ZireviDU::SystemAnalysisFigures
