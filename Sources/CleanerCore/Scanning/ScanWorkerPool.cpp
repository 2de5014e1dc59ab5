/*
 * Runs tasks on a fixed set of threads that sleep on one condition variable until there is a share
 * to walk or a run they may start. The queue, the run counters and the halt flag are guarded by
 * `mutex_`; only `wanted_` is read without it, as a hint. Tasks run outside the lock, so a run can
 * call `share` on the pool that is executing it. A halt, whether from the destructor or from a
 * throwing task, is final.
 */
#include "CleanerCore/Scanning/ScanWorkerPool.h"

#include <algorithm>

namespace CleanerCore {

ScanWorkerPool::ScanWorkerPool(std::size_t workerCount, std::size_t runCount, Limits limits,
                               std::function<void(ScanWorkerPool&, std::size_t)> startRun,
                               std::function<void(std::exception_ptr)> onFailure)
    : runCount_(runCount), limits_(std::move(limits)), startRun_(std::move(startRun)),
      onFailure_(std::move(onFailure))
{
    // Threads start working at once, while this constructor still runs. `threads_` is the last
    // member declared, so everything they use is already initialized.
    threads_.reserve(workerCount);
    for (std::size_t worker = 0; worker < workerCount; ++worker)
        threads_.emplace_back([this] { work(); });
}

ScanWorkerPool::~ScanWorkerPool()
{
    {
        // Setting the flag under the lock keeps a worker from missing it between testing its wait
        // condition and falling asleep.
        const std::lock_guard lock(mutex_);
        halted_ = true;
    }
    available_.notify_all();
    for (auto& thread : threads_)
        thread.join();
}

void ScanWorkerPool::share(std::size_t run, Task task)
{
    {
        const std::lock_guard lock(mutex_);
        shares_.emplace(run, std::move(task));
        // With 2 idle threads and 1 waiting share this gives 1, so `wantsWork` still asks for
        // more; with 2 shares it gives 0.
        wanted_.store(static_cast<std::ptrdiff_t>(idleWorkers_) - static_cast<std::ptrdiff_t>(shares_.size()));
    }
    available_.notify_one();
}

void ScanWorkerPool::decided(std::size_t run)
{
    {
        const std::lock_guard lock(mutex_);
        // The count is one past the run's index: `decided(3)` makes run 4 the next to decide.
        // Taking the maximum keeps a late call for an earlier run from moving it back.
        decidedRuns_ = std::max(decidedRuns_, run + 1);
    }
    // One decision can both free the next run and move the lookahead window, so all sleepers test
    // again.
    available_.notify_all();
}

// The next run to decide starts whatever is held: the deciding thread waits for it, and once it
// is decided, what was read of the runs before it has been let go.
bool ScanWorkerPool::canStartRun() const
{
    if (nextRun_ >= runCount_)
        return false;
    // With 4 runs decided and a lookahead of 2, run 4 starts unconditionally, run 5 only if there
    // is room, and run 6 not yet. `hasRoomAhead` is called with `mutex_` held, so it must not call
    // `share` or `decided`.
    return nextRun_ == decidedRuns_ || (nextRun_ < decidedRuns_ + limits_.lookahead && limits_.hasRoomAhead());
}

void ScanWorkerPool::work()
{
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            ++idleWorkers_;
            wanted_.store(static_cast<std::ptrdiff_t>(idleWorkers_) - static_cast<std::ptrdiff_t>(shares_.size()));
            available_.wait(lock, [&] { return halted_ || !shares_.empty() || canStartRun(); });
            --idleWorkers_;
            // Tested before the queue, so shares still waiting at a halt are not run.
            if (halted_)
                return;
            if (!shares_.empty()) {
                // The multimap is ordered by run, and equal keys keep insertion order, so this is
                // the oldest share of the earliest run.
                task = std::move(shares_.begin()->second);
                shares_.erase(shares_.begin());
            } else {
                // The run number is taken under the lock and captured by value, so no two threads
                // start the same run.
                task = [this, run = nextRun_++] { startRun_(*this, run); };
            }
            wanted_.store(static_cast<std::ptrdiff_t>(idleWorkers_) - static_cast<std::ptrdiff_t>(shares_.size()));
        }
        try {
            task();
        } catch (...) {
            {
                const std::lock_guard lock(mutex_);
                halted_ = true;
            }
            // The other threads are told to stop before the failure is reported; each still
            // completes the task it is in.
            available_.notify_all();
            onFailure_(std::current_exception());
            return;
        }
    }
}

}  // namespace CleanerCore
