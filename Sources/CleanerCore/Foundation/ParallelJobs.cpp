#include "CleanerCore/Foundation/ParallelJobs.h"

#include "Platform/System/SystemStatistics.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace CleanerCore {

std::size_t ParallelJobs::hashingWorkerCount()
{
    constexpr std::size_t maximumWorkers = 4;
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, maximumWorkers);
}

std::size_t ParallelJobs::idleWorkerCount(std::size_t maximum, const Platform::SystemStatistics& statistics)
{
    // The load average lags a minute behind and counts tasks waiting for the disk; the tasks
    // runnable now, less the one asking, tell when the machine has just become idle. The busier
    // reading of the two is not taken: a scan lasts a moment. A load of 0.5 is half a processor
    // kept busy, so the idle share is rounded to the nearest whole.
    auto busy = std::max(statistics.loadAverage().value_or(0.0), 0.0);
    if (const auto runnable = statistics.runnableTaskCount())
        busy = std::min(busy, static_cast<double>(std::max(*runnable - 1, 0)));
    const auto usable = static_cast<double>(std::max(statistics.usableProcessorCount(), 1));
    const auto idle = std::round(usable - busy);
    return std::clamp<std::size_t>(idle >= 1 ? static_cast<std::size_t>(idle) : 1, 1, std::max<std::size_t>(maximum, 1));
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
