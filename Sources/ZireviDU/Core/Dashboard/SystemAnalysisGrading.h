#pragma once

#include "ZireviDU/Core/Dashboard/SystemAnalysisLevel.h"

#include <optional>
#include <span>
#include <string_view>

// The rules the CPU and memory analysis sections grade their figures by. Every sample is first
// clamped to 0...1: positive infinity counts as 1, negative infinity and NaN as 0.
namespace ZireviDU::SystemAnalysisGrading {

double clampedSample(double sample);

// `high` from 0.85, `elevated` from 0.65.
SystemAnalysisLevel cpuAnalysisLevel(double normalizedLoad);

// The pressure text ("High", "Moderate", "Normal", "Unknown") is trimmed and compared without
// letter case; "High" or a used fraction from 0.85 is `high`, "Moderate", "Fair" or a fraction
// from 0.7 is `elevated`.
SystemAnalysisLevel memoryAnalysisLevel(double usedFraction, std::string_view pressure);

// The last clamped sample minus the first (samples oldest first); none for fewer than two.
std::optional<double> systemTrendDelta(std::span<const double> samples);

}  // namespace ZireviDU::SystemAnalysisGrading
