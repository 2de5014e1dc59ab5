/*
 * Builds usage metrics from raw measurements and converts them to and from JSON. Measurements go
 * through make(), which brings the fractions into range, while decoding fills the fields directly.
 */
#include "CleanerCore/ResourceRelief/ResourceReliefUsageMetrics.h"

#include "Platform/Foundation/Json.h"

#include <algorithm>
#include <cmath>

namespace CleanerCore {
namespace {

namespace Json = Platform::Json;

std::optional<double> clampedFraction(std::optional<double> fraction)
{
    // This test has to come before the clamp: NaN would pass through std::clamp unchanged, and
    // infinity would turn into a believable 1.
    if (!fraction || !std::isfinite(*fraction))
        return std::nullopt;
    // A reading of 1.07 becomes 1 and one of -0.2 becomes 0.
    return std::clamp(*fraction, 0.0, 1.0);
}

}  // namespace

// The byte count is taken over as it is; the two fractions are judged separately, so a bad one
// does not cost the other.
ResourceReliefUsageMetrics ResourceReliefUsageMetrics::make(std::optional<double> cpuFractionOfTotalCapacity,
                                                            std::optional<std::uint64_t> residentMemoryBytes,
                                                            std::optional<double> memoryFractionOfPhysicalMemory)
{
    return ResourceReliefUsageMetrics{
        .cpuFractionOfTotalCapacity = clampedFraction(cpuFractionOfTotalCapacity),
        .residentMemoryBytes = residentMemoryBytes,
        .memoryFractionOfPhysicalMemory = clampedFraction(memoryFractionOfPhysicalMemory),
    };
}

void to_json(nlohmann::json& json, const ResourceReliefUsageMetrics& metrics)
{
    // Starting from an object lets metrics without a single value still be written as one, which
    // from_json requires.
    json = nlohmann::json::object();
    Json::setOptional(json, "cpuFractionOfTotalCapacity", metrics.cpuFractionOfTotalCapacity, Json::number);
    Json::setOptional(json, "residentMemoryBytes", metrics.residentMemoryBytes);
    Json::setOptional(json, "memoryFractionOfPhysicalMemory", metrics.memoryFractionOfPhysicalMemory, Json::number);
}

void from_json(const nlohmann::json& json, ResourceReliefUsageMetrics& metrics)
{
    Json::requireObject(json, "usage metrics");
    // The fields are all read first, so an exception on the way leaves the old metrics untouched.
    metrics = ResourceReliefUsageMetrics{
        .cpuFractionOfTotalCapacity = Json::optional<double>(json, "cpuFractionOfTotalCapacity", Json::asDouble),
        .residentMemoryBytes = Json::optional<std::uint64_t>(json, "residentMemoryBytes", Json::asUInt64),
        .memoryFractionOfPhysicalMemory =
            Json::optional<double>(json, "memoryFractionOfPhysicalMemory", Json::asDouble),
    };
}

}  // namespace CleanerCore
