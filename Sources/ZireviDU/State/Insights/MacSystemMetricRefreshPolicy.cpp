/*
 * Compares a fresh system sample with an earlier one and answers two yes-or-no questions through
 * shared difference helpers. Both checks keep no state: the caller holds the reference sample and
 * passes it in, and having none means yes. Each check goes from discrete changes through load and
 * memory moves to elapsed time, and the first hit decides.
 */
#include "ZireviDU/State/Insights/MacSystemMetricRefreshPolicy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ZireviDU {

namespace {

using CleanerCore::SystemResourceSnapshot;

constexpr double publishFractionStep = 0.02;
constexpr std::uint64_t publishUsedMemoryStep = std::uint64_t{1} << 27;
constexpr double publishInterval = 15;
constexpr double appendFractionStep = 0.05;
constexpr std::uint64_t appendUsedMemoryStep = std::uint64_t{1} << 28;
constexpr double appendInterval = 30;

double finiteOrZero(double value) { return std::isfinite(value) ? value : 0; }

double cpuLoadDifference(const SystemResourceSnapshot& a, const SystemResourceSnapshot& b)
{
    // A NaN left in the subtraction would make every threshold comparison false and hide a real
    // change in load.
    return std::fabs(finiteOrZero(a.normalizedCPULoad) - finiteOrZero(b.normalizedCPULoad));
}

std::uint64_t usedMemoryDifference(const SystemResourceSnapshot& a, const SystemResourceSnapshot& b)
{
    // The values are unsigned, so subtracting the larger from the smaller would wrap to a huge
    // difference.
    return a.usedMemoryBytes > b.usedMemoryBytes ? a.usedMemoryBytes - b.usedMemoryBytes
                                                 : b.usedMemoryBytes - a.usedMemoryBytes;
}

double memoryFraction(std::uint64_t used, std::uint64_t physical)
{
    if (physical == 0)
        return 0;
    const double fraction = static_cast<double>(used) / static_cast<double>(physical);
    return std::isfinite(fraction) ? std::min(fraction, 1.0) : 0;
}

// A sample taken earlier than the reference counts as taken at the same moment.
double secondsAfter(const SystemResourceSnapshot& snapshot, const SystemResourceSnapshot& previous)
{
    return std::max(snapshot.capturedAt.secondsSince(previous.capturedAt), 0.0);
}

bool stateTextsDiffer(const SystemResourceSnapshot& a, const SystemResourceSnapshot& b)
{
    return a.thermalState != b.thermalState || a.memoryPressure != b.memoryPressure;
}

}  // namespace

bool MacSystemMetricRefreshPolicy::shouldPublishSystemSnapshot(const SystemResourceSnapshot& snapshot,
                                                               const std::optional<SystemResourceSnapshot>& previous)
{
    if (!previous)
        return true;
    const auto& old = *previous;
    if (stateTextsDiffer(snapshot, old) || snapshot.processorCount != old.processorCount ||
        snapshot.activeProcessorCount != old.activeProcessorCount ||
        snapshot.physicalMemoryBytes != old.physicalMemoryBytes)
        return true;
    if (cpuLoadDifference(snapshot, old) >= publishFractionStep ||
        usedMemoryDifference(snapshot, old) >= publishUsedMemoryStep)
        return true;
    // Installed memory is equal here, so both fractions share one denominator.
    const auto physical = snapshot.physicalMemoryBytes;
    // The fraction matters on small machines: with 4 GiB installed, 2 % is about 82 MiB and trips
    // before the 128 MiB step, while with 16 GiB the byte step trips first.
    if (std::fabs(memoryFraction(snapshot.usedMemoryBytes, physical) - memoryFraction(old.usedMemoryBytes, physical)) >=
        publishFractionStep)
        return true;
    // If the clock was set back, elapsed time reads 0, so only a changed value can publish until
    // the clock passes the old sample by the interval.
    return secondsAfter(snapshot, old) >= publishInterval;
}

bool MacSystemMetricRefreshPolicy::shouldAppendSystemMetricHistory(
    const SystemResourceSnapshot& snapshot, const std::optional<SystemResourceSnapshot>& previous)
{
    if (!previous)
        return true;
    const auto& old = *previous;
    if (stateTextsDiffer(snapshot, old) || cpuLoadDifference(snapshot, old) >= appendFractionStep ||
        usedMemoryDifference(snapshot, old) >= appendUsedMemoryStep)
        return true;
    // Installed memory may differ here, so each fraction uses its own total: 8 GiB used of 16 and
    // then of 32 moves from 0.5 to 0.25 and appends.
    if (std::fabs(memoryFraction(snapshot.usedMemoryBytes, snapshot.physicalMemoryBytes) -
                  memoryFraction(old.usedMemoryBytes, old.physicalMemoryBytes)) >= appendFractionStep)
        return true;
    return secondsAfter(snapshot, old) >= appendInterval;
}

}  // namespace ZireviDU
