#pragma once

#include "CleanerCore/System/SystemResourceSnapshot.h"

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

namespace ZireviDU {

// The short history the system screens draw beside the current sample: CPU load, memory use and
// thermal pressure, each a fraction in 0...1, oldest first, at most 24 values. The three lists are
// cut independently, so a stored history may hold lists of different lengths.
struct SystemMetricHistory {
    static constexpr int maximumSamples = 24;

    std::vector<double> cpuLoad;
    std::vector<double> memoryUsage;
    std::vector<double> thermalPressure;

    // Clamps every value and keeps the newest 24 of each list.
    static SystemMetricHistory make(std::vector<double> cpuLoad, std::vector<double> memoryUsage,
                                    std::vector<double> thermalPressure);

    // Appends one value per list; a limit of 0 or less empties the history, one above 24 acts as 24.
    void append(const CleanerCore::SystemResourceSnapshot& snapshot, int limit);

    // "Critical" 1.0, "Serious" 0.82, "Fair" 0.48, "Nominal" 0.18, anything else 0.1 (never 0, so an
    // unknown state still draws a bar). The comparison is exact and case-sensitive.
    static double thermalPressureFor(std::string_view thermalState);
    // Used over installed memory, capped at 1; 0 when installed memory reads 0.
    static double memoryUsageFor(const CleanerCore::SystemResourceSnapshot& snapshot);
    // 0...1; +inf is 1, -inf and NaN are 0.
    static double clamped(double value);

    friend bool operator==(const SystemMetricHistory&, const SystemMetricHistory&) = default;
};

void to_json(nlohmann::json& json, const SystemMetricHistory& history);
// A missing or null member is an empty list; any other member that is not an array of numbers
// throws. The lists pass through make(), so stored values are clamped and cut again.
void from_json(const nlohmann::json& json, SystemMetricHistory& history);

}  // namespace ZireviDU
