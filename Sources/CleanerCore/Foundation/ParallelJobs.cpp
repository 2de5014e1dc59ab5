#include "CleanerCore/Foundation/ParallelJobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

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

void ParallelJobs::run(std::size_t count, std::size_t workerCount, const std::function<void(std::size_t, std::size_t)>& job)
{
    const auto workers = std::min(workerCount, count);
    if (workers <= 1) {
        for (std::size_t index = 0; index < count; ++index)
            job(index, 0);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    // A job that throws stops the others from starting new jobs; the first error is rethrown here.
    const auto work = [&](std::size_t worker) {
        try {
            for (auto index = next.fetch_add(1); index < count; index = next.fetch_add(1))
                job(index, worker);
        } catch (...) {
            next = count;
            const std::lock_guard lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> threads;
        threads.reserve(workers - 1);
        for (std::size_t worker = 1; worker < workers; ++worker)
            threads.emplace_back(work, worker);
        work(0);
    }
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace CleanerCore
