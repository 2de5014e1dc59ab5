/*
 * Turns raw system readings into one record with ready-made texts, and converts that record to and
 * from JSON. The byte counts and the pressure text come from a single memory reading, so they
 * describe the same moment. Processor load comes from the sampler's last interval, or from the
 * load average when the sampler has no answer. Sampling replaces missing readings with fallbacks,
 * while decoding asks for each key that encoding writes.
 */
#include "CleanerCore/System/SystemResourceSnapshot.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace CleanerCore {
namespace {

constexpr std::string_view unknown = "Unknown";

std::string pressureText(const Platform::MemoryStatistics& memory)
{
    // A reading that failed says nothing about the pressure; it must not pass for a healthy one.
    if (memory.physicalBytes == 0 || !memory.usedBytes)
        return std::string(unknown);
    // Used bytes are capped at the physical size, so the ratio stays within 0 to 1. With 16 GB of
    // memory, 12 GB used gives 0.75, which is "Moderate"; a ratio of exactly 0.85 is already
    // "High".
    const double ratio = static_cast<double>(std::min(*memory.usedBytes, memory.physicalBytes)) /
                         static_cast<double>(memory.physicalBytes);
    if (ratio >= 0.85)
        return "High";
    if (ratio >= 0.70)
        return "Moderate";
    return "Normal";
}

std::string thermalStateText(std::optional<Platform::ThermalLevel> level)
{
    // The level's numeric value is the index, so the order of these names must follow the order of
    // the levels.
    static constexpr std::array<std::string_view, 4> names{"Nominal", "Fair", "Serious", "Critical"};
    // An absent level gets the index just past the end, and so takes the same way to "Unknown" as
    // a value outside the table.
    const auto index = level ? static_cast<std::size_t>(*level) : names.size();
    return std::string(index < names.size() ? names[index] : unknown);
}

// A missing, negative or NaN load becomes 0; std::clamp in sample() would let a NaN through.
double loadAverage(const Platform::SystemStatistics& statistics)
{
    const auto load = statistics.loadAverage();
    return load && *load > 0 ? *load : 0;  // NaN is not above 0 either
}

}  // namespace

SystemResourceSnapshot SystemResourceSnapshot::current()
{
    return sample(Platform::systemStatistics(), CPUUsageSampler::shared());
}

SystemResourceSnapshot SystemResourceSnapshot::sample(const Platform::SystemStatistics& statistics,
                                                      CPUUsageSampler& sampler)
{
    SystemResourceSnapshot snapshot;
    const auto memory = statistics.memory();
    snapshot.physicalMemoryBytes = memory.physicalBytes;
    // An unreadable use is stored as 0, and only the "Unknown" pressure text tells it from a real
    // zero.
    snapshot.usedMemoryBytes = memory.usedBytes ? std::min(*memory.usedBytes, memory.physicalBytes) : 0;
    snapshot.cpuLoadAverage = loadAverage(statistics);
    // At least 1, because the load is divided by it below.
    snapshot.activeProcessorCount = std::max(statistics.activeProcessorCount(), 1);
    const auto fraction = sampler.currentCPUUsageFraction(statistics);
    // Without a fraction, a load of 2 on 8 processors gives 0.25, and a load of 12 is held at 1.
    snapshot.normalizedCPULoad =
        fraction ? *fraction
                 : std::clamp(snapshot.cpuLoadAverage / static_cast<double>(snapshot.activeProcessorCount), 0.0, 1.0);
    // Takes the raw reading, not the stored fields, where an unreadable use is already 0 and would
    // pass for "Normal".
    snapshot.memoryPressure = pressureText(memory);
    snapshot.processorCount = statistics.processorCount();
    snapshot.thermalState = thermalStateText(statistics.thermalLevel());
    snapshot.uptime = statistics.uptime();
    snapshot.capturedAt = Platform::Date::now();
    snapshot.temperatureDetail = std::string(fixedTemperatureDetail);
    return snapshot;
}

std::uint64_t SystemResourceSnapshot::freeMemoryBytes() const
{
    // sample() caps the used bytes, but a decoded snapshot can hold more than the physical size,
    // and the unsigned subtraction would then wrap.
    return usedMemoryBytes > physicalMemoryBytes ? 0 : physicalMemoryBytes - usedMemoryBytes;
}

void to_json(nlohmann::json& json, const SystemResourceSnapshot& snapshot)
{
    namespace Json = Platform::Json;
    json = nlohmann::json::object();
    json["capturedAt"] = Json::date(snapshot.capturedAt);
    json["physicalMemoryBytes"] = snapshot.physicalMemoryBytes;
    json["usedMemoryBytes"] = snapshot.usedMemoryBytes;
    json["memoryPressure"] = snapshot.memoryPressure;
    json["cpuLoadAverage"] = Json::number(snapshot.cpuLoadAverage);
    json["normalizedCPULoad"] = Json::number(snapshot.normalizedCPULoad);
    json["processorCount"] = snapshot.processorCount;
    json["activeProcessorCount"] = snapshot.activeProcessorCount;
    json["thermalState"] = snapshot.thermalState;
    json["uptime"] = Json::number(snapshot.uptime);
    json["temperatureDetail"] = snapshot.temperatureDetail;
}

// Fields are assigned one by one, so a throw part way leaves the earlier ones already overwritten.
void from_json(const nlohmann::json& json, SystemResourceSnapshot& snapshot)
{
    namespace Json = Platform::Json;
    Json::requireObject(json, "SystemResourceSnapshot");
    snapshot.capturedAt = Json::required(json, "capturedAt", Json::asDate);
    snapshot.physicalMemoryBytes = Json::required(json, "physicalMemoryBytes", Json::asUInt64);
    snapshot.usedMemoryBytes = Json::required(json, "usedMemoryBytes", Json::asUInt64);
    snapshot.memoryPressure = Json::required(json, "memoryPressure", Json::asString);
    snapshot.cpuLoadAverage = Json::required(json, "cpuLoadAverage", Json::asDouble);
    snapshot.normalizedCPULoad = Json::required(json, "normalizedCPULoad", Json::asDouble);
    snapshot.processorCount = Json::required(json, "processorCount", Json::asInt64);
    snapshot.activeProcessorCount = Json::required(json, "activeProcessorCount", Json::asInt64);
    snapshot.thermalState = Json::required(json, "thermalState", Json::asString);
    snapshot.uptime = Json::required(json, "uptime", Json::asDouble);
    snapshot.temperatureDetail = Json::required(json, "temperatureDetail", Json::asString);
}

}  // namespace CleanerCore
