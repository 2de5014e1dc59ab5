#include "CleanerCore/Foundation/ParallelJobs.h"

#include "CleanerCore/Foundation/HelpingThreads.h"

#include <algorithm>

namespace CleanerCore {

std::size_t ParallelJobs::hashingWorkerCount(const Platform::UsableCores& cores)
{
    constexpr std::size_t maximumWorkers = 4;
    return std::clamp<std::size_t>(cores.count(), 1, maximumWorkers);
}

std::size_t ParallelJobs::idleWorkerCount(std::size_t maximum, const Platform::UsableCores& cores)
{
    return std::clamp<std::size_t>(cores.idleCount(), 1, std::max<std::size_t>(maximum, 1));
}

std::size_t ParallelJobs::usableWorkerCount(std::size_t maximum, const Platform::UsableCores& cores)
{
    return std::clamp<std::size_t>(cores.count(), 1, std::max<std::size_t>(maximum, 1));
}

void ParallelJobs::run(std::size_t count, std::size_t workerCount, const std::function<void(std::size_t, std::size_t)>& job)
{
    const auto workers = std::min(workerCount, count);
    if (workers <= 1) {
        for (std::size_t index = 0; index < count; ++index)
            job(index, 0);
        return;
    }
    // Helpers that live for this one loop; a job that throws stops the others from starting new
    // jobs, and the first error is rethrown here.
    HelpingThreads helpers(workers - 1);
    helpers.run(count, job);
}

}  // namespace CleanerCore
