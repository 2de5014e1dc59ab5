#pragma once

#include <cstddef>
#include <functional>

namespace Platform {
class SystemStatistics;
}

namespace CleanerCore {

// Runs `job(0, worker)` … `job(count - 1, worker)` on up to `workerCount` threads (the calling
// one among them) and returns when all have run; `worker` (below `workerCount`) names the thread,
// so a job can use that thread's own scratch memory. Jobs are taken in index order, one at a time, so a slow job
// never holds back the others; each job must write only its own results. With one worker, or
// one job, everything runs on the calling thread.
class ParallelJobs {
public:
    // A few workers for reading and hashing files: more than four rarely helps a disk, and the
    // machine may be busy with other work.
    static std::size_t hashingWorkerCount();
    // As many workers as the machine has processors idle now (those this process may run on, less
    // the one-minute load average or the other tasks runnable now, whichever is smaller, to the
    // nearest whole), from 1 to `maximum`: on a busy machine, or one with a single processor, the
    // work stays on the calling thread.
    static std::size_t idleWorkerCount(std::size_t maximum, const Platform::SystemStatistics& statistics);

    static void run(std::size_t count, std::size_t workerCount, const std::function<void(std::size_t job, std::size_t worker)>& job);
};

}  // namespace CleanerCore
