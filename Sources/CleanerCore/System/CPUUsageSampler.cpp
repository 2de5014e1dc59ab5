#include "CleanerCore/System/CPUUsageSampler.h"

#include <algorithm>

namespace CleanerCore {
namespace {

std::uint64_t busyTicks(const Platform::CPUTicks& ticks)
{
    return ticks.user + ticks.system + ticks.nice;
}

std::optional<double> busyFraction(const Platform::CPUTicks& previous, const Platform::CPUTicks& current)
{
    const auto previousBusy = busyTicks(previous), currentBusy = busyTicks(current);
    const auto previousTotal = previousBusy + previous.idle, currentTotal = currentBusy + current.idle;
    // No tick passed, or the counters wrapped: nothing can be said about this interval.
    if (currentTotal <= previousTotal)
        return std::nullopt;
    const auto busyDelta = currentBusy > previousBusy ? currentBusy - previousBusy : 0;
    const double fraction = static_cast<double>(busyDelta) / static_cast<double>(currentTotal - previousTotal);
    return std::clamp(fraction, 0.0, 1.0);
}

}  // namespace

CPUUsageSampler& CPUUsageSampler::shared()
{
    static CPUUsageSampler sampler;
    return sampler;
}

std::optional<double> CPUUsageSampler::currentCPUUsageFraction(const Platform::SystemStatistics& statistics)
{
    // Read outside the lock: the lock only guards the comparison and the swap.
    const auto ticks = statistics.cpuTicks();
    if (!ticks)
        return std::nullopt;
    const std::lock_guard guard(lock_);
    const auto result = previousSample_ ? busyFraction(*previousSample_, *ticks) : std::nullopt;
    previousSample_ = ticks;
    return result;
}

}  // namespace CleanerCore
