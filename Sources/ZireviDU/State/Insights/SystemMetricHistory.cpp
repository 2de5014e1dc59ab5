/*
 * Keeps three lists of recent readings, turns a system snapshot into one new value for each, and
 * converts them to and from JSON. Appended, constructed and decoded values all pass through the
 * same clamp and the same trimming from the front.
 */
#include "ZireviDU/State/Insights/SystemMetricHistory.h"

#include "Platform/Foundation/Json.h"

#include <algorithm>
#include <cmath>

namespace ZireviDU {

namespace {

void keepNewest(std::vector<double>& values, std::size_t limit)
{
    // The size check keeps the end iterator arithmetic from reaching before the start; 30 values
    // with a limit of 24 lose their first 6.
    if (values.size() > limit)
        values.erase(values.begin(), values.end() - static_cast<std::ptrdiff_t>(limit));
}

void appendClamped(std::vector<double>& values, double value, std::size_t limit)
{
    values.push_back(SystemMetricHistory::clamped(value));
    keepNewest(values, limit);
}

std::vector<double> numbers(const nlohmann::json& object, std::string_view key)
{
    const auto* member = Platform::Json::find(object, key);
    if (member == nullptr)
        return {};
    if (!member->is_array())
        throw Platform::Json::DecodingError(std::string(key) + " is not an array of numbers");
    std::vector<double> values;
    values.reserve(member->size());
    for (const auto& element : *member) {
        if (!element.is_number())
            throw Platform::Json::DecodingError(std::string(key) + " is not an array of numbers");
        values.push_back(element.get<double>());
    }
    return values;
}

}  // namespace

double SystemMetricHistory::clamped(double value)
{
    // NaN needs its own branch because std::clamp would return it unchanged, and the JSON library
    // writes NaN as null, which decoding rejects inside a list.
    if (std::isnan(value))
        return 0;
    return std::clamp(value, 0.0, 1.0);
}

SystemMetricHistory SystemMetricHistory::make(std::vector<double> cpuLoad, std::vector<double> memoryUsage,
                                              std::vector<double> thermalPressure)
{
    SystemMetricHistory history{std::move(cpuLoad), std::move(memoryUsage), std::move(thermalPressure)};
    for (auto* list : {&history.cpuLoad, &history.memoryUsage, &history.thermalPressure}) {
        std::transform(list->begin(), list->end(), list->begin(), clamped);
        keepNewest(*list, maximumSamples);
    }
    return history;
}

void SystemMetricHistory::append(const CleanerCore::SystemResourceSnapshot& snapshot, int limit)
{
    if (limit <= 0) {
        *this = {};
        return;
    }
    // A positive limit is certain here, so the cast cannot wrap. A smaller limit also shortens
    // older data: 24 values with a limit of 10 grow to 25, then lose 15.
    const auto kept = static_cast<std::size_t>(std::min(limit, maximumSamples));
    appendClamped(cpuLoad, snapshot.normalizedCPULoad, kept);
    appendClamped(memoryUsage, memoryUsageFor(snapshot), kept);
    appendClamped(thermalPressure, thermalPressureFor(snapshot.thermalState), kept);
}

double SystemMetricHistory::thermalPressureFor(std::string_view thermalState)
{
    if (thermalState == "Critical")
        return 1.0;
    if (thermalState == "Serious")
        return 0.82;
    if (thermalState == "Fair")
        return 0.48;
    if (thermalState == "Nominal")
        return 0.18;
    return 0.1;
}

double SystemMetricHistory::memoryUsageFor(const CleanerCore::SystemResourceSnapshot& snapshot)
{
    if (snapshot.physicalMemoryBytes == 0)
        return 0;
    // Capping the byte count first makes a used figure above installed memory read as exactly
    // full.
    const auto used = std::min(snapshot.usedMemoryBytes, snapshot.physicalMemoryBytes);
    return clamped(static_cast<double>(used) / static_cast<double>(snapshot.physicalMemoryBytes));
}

void to_json(nlohmann::json& json, const SystemMetricHistory& history)
{
    // These keys must match the ones from_json reads, since a renamed key would load as an empty
    // list.
    json = {
        {"cpuLoad", history.cpuLoad},
        {"memoryUsage", history.memoryUsage},
        {"thermalPressure", history.thermalPressure},
    };
}

void from_json(const nlohmann::json& json, SystemMetricHistory& history)
{
    Platform::Json::requireObject(json, "a system metric history");
    // All three lists are decoded before the assignment, so a throw leaves the caller's history as
    // it was.
    history = SystemMetricHistory::make(numbers(json, "cpuLoad"), numbers(json, "memoryUsage"),
                                        numbers(json, "thermalPressure"));
}

}  // namespace ZireviDU
