#pragma once

#include "CleanerCore/Model/RecordFields.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace CleanerCore {

// How much of the machine one application uses.
struct ResourceReliefUsageMetrics {
    std::optional<double> cpuFractionOfTotalCapacity;  // 0 to 1, all processors together
    std::optional<std::uint64_t> residentMemoryBytes;
    std::optional<double> memoryFractionOfPhysicalMemory;  // 0 to 1

    static const ResourceReliefUsageMetrics empty;

    // A fraction that is not a finite number becomes absent; the others are clamped to 0 to 1.
    static ResourceReliefUsageMetrics make(std::optional<double> cpuFractionOfTotalCapacity,
                                           std::optional<std::uint64_t> residentMemoryBytes,
                                           std::optional<double> memoryFractionOfPhysicalMemory);

    auto fields() const { return std::tie(cpuFractionOfTotalCapacity, residentMemoryBytes, memoryFractionOfPhysicalMemory); }
    friend bool operator==(const ResourceReliefUsageMetrics& a, const ResourceReliefUsageMetrics& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }
};

inline const ResourceReliefUsageMetrics ResourceReliefUsageMetrics::empty{};

// Decoding keeps the stored values as they are, without clamping.
void to_json(nlohmann::json& json, const ResourceReliefUsageMetrics& metrics);
void from_json(const nlohmann::json& json, ResourceReliefUsageMetrics& metrics);

}  // namespace CleanerCore
