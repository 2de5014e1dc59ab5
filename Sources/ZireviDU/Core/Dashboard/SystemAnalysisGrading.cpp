/*
 * Grades CPU and memory shares into levels and measures how far a series has moved. Each function
 * passes its samples through clampedSample() before comparing or subtracting, so odd readings
 * cannot slip past a threshold.
 */
#include "ZireviDU/Core/Dashboard/SystemAnalysisGrading.h"

#include "Platform/Foundation/Text.h"

#include <cmath>

namespace ZireviDU::SystemAnalysisGrading {

double clampedSample(double sample)
{
    // NaN fails both comparisons below and would otherwise be returned unchanged.
    if (std::isnan(sample)) {
        return 0;
    }
    if (sample < 0) {
        return 0;
    }
    return sample > 1 ? 1 : sample;
}

SystemAnalysisLevel cpuAnalysisLevel(double normalizedLoad)
{
    const double load = clampedSample(normalizedLoad);
    if (load >= 0.85) {
        return SystemAnalysisLevel::high;
    }
    return load >= 0.65 ? SystemAnalysisLevel::elevated : SystemAnalysisLevel::nominal;
}

SystemAnalysisLevel memoryAnalysisLevel(double usedFraction, std::string_view pressure)
{
    const std::string normalizedPressure = Platform::Text::lowercased(Platform::Text::trimmed(pressure));
    const double used = clampedSample(usedFraction);
    // Either signal is enough: " High " with 0.5 used is high, and so is "Normal" with 0.9 used.
    // The stricter test must run first.
    if (normalizedPressure == "high" || used >= 0.85) {
        return SystemAnalysisLevel::high;
    }
    if (normalizedPressure == "moderate" || normalizedPressure == "fair" || used >= 0.7) {
        return SystemAnalysisLevel::elevated;
    }
    return SystemAnalysisLevel::nominal;
}

std::optional<double> systemTrendDelta(std::span<const double> samples)
{
    if (samples.size() < 2) {
        return std::nullopt;
    }
    return clampedSample(samples.back()) - clampedSample(samples.front());
}

}  // namespace ZireviDU::SystemAnalysisGrading
