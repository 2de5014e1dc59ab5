#pragma once

#include "Platform/System/SystemStatistics.h"

#include <mutex>
#include <optional>

namespace CleanerCore {

// Measures the busy share of all processors between two successive reads. Every reader
// advances the same previous sample, so each result covers the time since the last successful
// read by anyone.
class CPUUsageSampler {
public:
    // The one sampler of this process, created on first use.
    static CPUUsageSampler& shared();

    // The busy share, 0 to 1, since the previous successful read; absent on the first read, when
    // no tick has passed, or when the counters cannot be read (the previous sample then stays).
    std::optional<double> currentCPUUsageFraction(const Platform::SystemStatistics& statistics);

private:
    std::mutex lock_;
    std::optional<Platform::CPUTicks> previousSample_;
};

}  // namespace CleanerCore
