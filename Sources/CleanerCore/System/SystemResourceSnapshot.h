#pragma once

#include "CleanerCore/Model/RecordFields.h"
#include "CleanerCore/System/CPUUsageSampler.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Json.h"
#include "Platform/System/SystemStatistics.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace CleanerCore {

// One point-in-time sample of memory use, processor load, thermal state and uptime. The pressure
// and thermal texts are a closed vocabulary that other parts of the program compare literally.
struct SystemResourceSnapshot {
    static constexpr std::string_view fixedTemperatureDetail =
        "Redozu reports a thermal level rather than a temperature: the hottest of the kernel's thermal zones "
        "against its own trip points.";

    Platform::Date capturedAt;
    std::uint64_t physicalMemoryBytes = 0;
    std::uint64_t usedMemoryBytes = 0;
    std::string memoryPressure;  // "High", "Moderate", "Normal" or "Unknown"
    double cpuLoadAverage = 0;
    double normalizedCPULoad = 0;  // 0 to 1
    std::int64_t processorCount = 0;
    std::int64_t activeProcessorCount = 1;
    std::string thermalState;  // "Nominal", "Fair", "Serious", "Critical" or "Unknown"
    double uptime = 0;         // seconds
    std::string temperatureDetail;

    // Samples this machine now, advancing the process-wide CPU sampler. Never fails: every
    // reading that cannot be taken has a fixed fallback.
    static SystemResourceSnapshot current();
    // The same from the given statistics and sampler.
    static SystemResourceSnapshot sample(const Platform::SystemStatistics& statistics, CPUUsageSampler& sampler);

    std::uint64_t freeMemoryBytes() const;

    auto fields() const
    {
        return std::tie(capturedAt, physicalMemoryBytes, usedMemoryBytes, memoryPressure, cpuLoadAverage,
                        normalizedCPULoad, processorCount, activeProcessorCount, thermalState, uptime,
                        temperatureDetail);
    }
    friend bool operator==(const SystemResourceSnapshot& a, const SystemResourceSnapshot& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }
};

void to_json(nlohmann::json& json, const SystemResourceSnapshot& snapshot);
void from_json(const nlohmann::json& json, SystemResourceSnapshot& snapshot);

}  // namespace CleanerCore
