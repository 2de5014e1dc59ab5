#pragma once

#include "CleanerCore/Foundation/Watching.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstddef>
#include <iterator>
#include <mutex>
#include <vector>

namespace CleanerCore {

// Jobs that may add more jobs as they run, taken by several threads at once: `drain`, called on
// each of them, returns once no job is queued or running. The newest job is taken first, so that
// what a job has just opened is used soon after. A thread that finds nothing to take while other
// jobs still run watches a short while, then sleeps until one is added or the last one ends.
template <typename Job>
class JobQueue {
public:
    // Adds every job or, if that fails, none.
    void add(std::vector<Job>& jobs)
    {
        if (jobs.empty())
            return;
        bool wake = false;
        {
            const std::lock_guard lock(mutex_);
            queued_.insert(queued_.end(), std::make_move_iterator(jobs.begin()), std::make_move_iterator(jobs.end()));
            unfinished_ += jobs.size();
            changes_.fetch_add(1, std::memory_order_relaxed);
            wake = sleepers_ > 0;
        }
        jobs.clear();
        if (wake)
            changed_.notify_all();
    }

    // Runs `perform(job)` for jobs until none is left; `perform` must not throw.
    template <typename Perform>
    void drain(const Perform& perform)
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!queued_.empty()) {
                {
                    Job job = std::move(queued_.back());
                    queued_.pop_back();
                    lock.unlock();
                    perform(job);
                }  // what the job held is let go before the lock is taken again
                lock.lock();
                if (--unfinished_ == 0) {
                    changes_.fetch_add(1, std::memory_order_relaxed);
                    if (sleepers_ > 0)
                        changed_.notify_all();
                }
                continue;
            }
            if (unfinished_ == 0)
                return;
            if (watchBeforeSleeping(lock))
                continue;
            ++sleepers_;
            changed_.wait(lock, [this] { return !queued_.empty() || unfinished_ == 0; });
            --sleepers_;
        }
    }

private:
    // Watches a while for a job to be added or the last one to end: waking a sleeping thread costs
    // more than a short job. Whether anything changed.
    bool watchBeforeSleeping(std::unique_lock<std::mutex>& lock)
    {
        const auto seen = changes_.load(std::memory_order_relaxed);
        lock.unlock();
        const bool changed = watchWhile([&] { return changes_.load(std::memory_order_relaxed) == seen; }, watchLimit);
        lock.lock();
        return changed;
    }

    static constexpr std::chrono::microseconds watchLimit{200};
    std::mutex mutex_;
    std::atomic<std::uint64_t> changes_{0};  // jobs added or all ended, for watchers without the lock
    std::condition_variable changed_;
    std::vector<Job> queued_;
    std::size_t unfinished_ = 0;  // queued or running
    std::size_t sleepers_ = 0;
};

}  // namespace CleanerCore
