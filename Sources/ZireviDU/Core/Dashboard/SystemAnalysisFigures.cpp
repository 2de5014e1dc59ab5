/*
 * Turns one system sample and its short history into the numbers, directions and colours of the
 * analysis sections. cpuFigures() and memoryFigures() bring raw readings into range, then ask
 * SystemAnalysisGrading for a level, which levelTint() can colour. A history goes through
 * systemTrendDelta() to a direction, and trendProgress() and trendTint() turn that into a bar
 * length and a colour. Nothing is kept between calls.
 */
#include "ZireviDU/Core/Dashboard/SystemAnalysisFigures.h"

#include "ZireviDU/Core/Copy/CopyValues.h"
#include "ZireviDU/Core/Dashboard/SystemAnalysisGrading.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ZireviDU::SystemAnalysisFigures {

namespace {

// Measured on the 0 to 1 scale. The comparison is strict, so a delta of 0.05 is stable while one
// of exactly 0.08 already counts as rising.
constexpr double stableBand = 0.08;

}  // namespace

SystemTrendDirection trendDirection(std::optional<double> delta)
{
    if (!delta) {
        return SystemTrendDirection::collecting;
    }
    if (std::abs(*delta) < stableBand) {
        return SystemTrendDirection::stable;
    }
    return *delta > 0 ? SystemTrendDirection::rising : SystemTrendDirection::falling;
}

SystemTrendDirection trendDirection(std::span<const double> series)
{
    // Only the two ends of the series matter: 0.40, 0.90, 0.45 gives a delta of about 0.05 and
    // reads as stable despite the peak.
    return trendDirection(SystemAnalysisGrading::systemTrendDelta(series));
}

double trendProgress(SystemTrendDirection direction)
{
    // Fixed bar positions, one for each direction; the size of the change does not move the bar.
    switch (direction) {
    case SystemTrendDirection::collecting: return 0.15;
    case SystemTrendDirection::falling: return 0.3;
    case SystemTrendDirection::stable: return 0.5;
    case SystemTrendDirection::rising: return 0.72;
    }
    return 0.15;
}

RedozuDesign::PaletteColor trendTint(SystemTrendDirection direction)
{
    switch (direction) {
    case SystemTrendDirection::falling: return &RedozuDesign::Palette::safe;
    case SystemTrendDirection::rising: return &RedozuDesign::Palette::caution;
    case SystemTrendDirection::collecting:
    case SystemTrendDirection::stable: break;
    }
    return &RedozuDesign::Palette::accent;
}

RedozuDesign::PaletteColor levelTint(SystemAnalysisLevel level)
{
    switch (level) {
    case SystemAnalysisLevel::elevated: return &RedozuDesign::Palette::caution;
    case SystemAnalysisLevel::high: return &RedozuDesign::Palette::review;
    case SystemAnalysisLevel::nominal: break;
    }
    return &RedozuDesign::Palette::safe;
}

RedozuDesign::PaletteColor thermalTint(std::string_view thermalState)
{
    if (thermalState == "Critical" || thermalState == "Serious") {
        return &RedozuDesign::Palette::review;
    }
    return thermalState == "Fair" ? &RedozuDesign::Palette::caution : &RedozuDesign::Palette::safe;
}

std::string wholePercent(double fraction)
{
    return CopyValues::fixedDigits(SystemAnalysisGrading::clampedSample(fraction) * 100, 0) + "%";
}

CPUFigures cpuFigures(const CleanerCore::SystemResourceSnapshot& snapshot)
{
    using SystemAnalysisGrading::clampedSample;
    CPUFigures figures;
    figures.load = clampedSample(snapshot.normalizedCPULoad);
    // A count of zero, one or less divides by 1, which avoids a division by zero. A load average
    // of 2 on 8 active cores gives 0.25, and 12 on 8 gives 1.5, clamped to 1.
    const double cores = snapshot.activeProcessorCount > 1 ? static_cast<double>(snapshot.activeProcessorCount) : 1.0;
    figures.perCoreLoad = clampedSample(snapshot.cpuLoadAverage / cores);
    const double processors = snapshot.processorCount > 1 ? static_cast<double>(snapshot.processorCount) : 1.0;
    // A negative active count is raised to 0 first; 6 active of 8 installed gives 0.75.
    figures.activeShare =
        clampedSample(static_cast<double>(std::max<std::int64_t>(snapshot.activeProcessorCount, 0)) / processors);
    // Graded from the measured usage, not from the load average per core.
    figures.level = SystemAnalysisGrading::cpuAnalysisLevel(figures.load);
    return figures;
}

MemoryFigures memoryFigures(const CleanerCore::SystemResourceSnapshot& snapshot)
{
    MemoryFigures figures;
    const std::uint64_t physical = snapshot.physicalMemoryBytes;
    const std::uint64_t used = snapshot.usedMemoryBytes;
    if (physical > 0) {
        figures.usedFraction = static_cast<double>(std::min(used, physical)) / static_cast<double>(physical);
    }
    // The values are unsigned, so subtracting a larger used figure would wrap to a huge number.
    // With 16 GB installed and 12 GB used, the fraction is 0.75 and 4 GB is free.
    figures.freeBytes = used > physical ? 0 : physical - used;
    figures.level = SystemAnalysisGrading::memoryAnalysisLevel(figures.usedFraction, snapshot.memoryPressure);
    return figures;
}

}  // namespace ZireviDU::SystemAnalysisFigures
