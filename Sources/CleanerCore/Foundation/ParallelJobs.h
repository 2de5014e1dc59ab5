#pragma once

#include "Platform/System/UsableCores.h"

#include <cstddef>
#include <functional>

namespace CleanerCore {

// Runs `job(0, worker)` … `job(count - 1, worker)` on up to `workerCount` threads (the calling
// one among them) and returns when all have run; `worker` (below `workerCount`) names the thread,
// so a job can use that thread's own scratch memory. Jobs are taken in index order, one at a time, so a slow job
// never holds back the others; each job must write only its own results. With one worker, or
// one job, everything runs on the calling thread.
class ParallelJobs {
public:
    // A few workers for reading and hashing files, one per processor this process may run on and
    // no more than four: more rarely helps a disk, and waiting for the disk needs no processor.
    static std::size_t hashingWorkerCount(const Platform::UsableCores& cores = Platform::usableCores());
    // As many workers as this process has processors idle over the last moment, from 1 to
    // `maximum`: when all of its processors are busy, or it may use only one, the work stays on
    // the calling thread. Busy processors this process may not run on take nothing away.
    static std::size_t idleWorkerCount(std::size_t maximum, const Platform::UsableCores& cores = Platform::usableCores());
    // One worker per processor this process may run on, busy or idle, from 1 to `maximum`: for work
    // that splits evenly, where a busy processor still gives each thread its share.
    static std::size_t usableWorkerCount(std::size_t maximum, const Platform::UsableCores& cores = Platform::usableCores());

    static void run(std::size_t count, std::size_t workerCount, const std::function<void(std::size_t job, std::size_t worker)>& job);
};

}  // namespace CleanerCore
