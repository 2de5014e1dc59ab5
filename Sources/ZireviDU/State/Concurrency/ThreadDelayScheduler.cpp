/*
 * Runs delayed actions on one worker thread. Callers add or remove entries in a map sorted by
 * deadline; run() sleeps until the first deadline or a wake-up, then takes the due entry out and
 * calls it. One mutex guards the map, the ticket counter and the stop flag.
 */
#include "ZireviDU/State/Concurrency/ThreadDelayScheduler.h"

#include <algorithm>

namespace ZireviDU {

// The thread is the last member declared, so the mutex, map and flag exist before run() uses them.
ThreadDelayScheduler::ThreadDelayScheduler() : thread_([this] { run(); }) {}

ThreadDelayScheduler::~ThreadDelayScheduler()
{
    {
        // Entries still waiting are dropped: run() tests the flag before it looks at the map.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wakeUp_.notify_all();
    thread_.join();
}

std::shared_ptr<ThreadDelayScheduler> ThreadDelayScheduler::shared()
{
    static auto scheduler = std::make_shared<ThreadDelayScheduler>();
    return scheduler;
}

DelayScheduler::Ticket ThreadDelayScheduler::schedule(std::uint64_t delayNanoseconds, std::function<void()> action)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::nanoseconds(delayNanoseconds);
    Ticket ticket = 0;
    {
        std::lock_guard lock(mutex_);
        ticket = nextTicket_++;
        pending_.emplace(std::pair(deadline, ticket), std::move(action));
    }
    wakeUp_.notify_all();
    return ticket;
}

void ThreadDelayScheduler::cancel(Ticket ticket)
{
    std::lock_guard lock(mutex_);
    const auto found = std::find_if(pending_.begin(), pending_.end(),
                                    [ticket](const auto& entry) { return entry.first.second == ticket; });
    if (found != pending_.end())
        pending_.erase(found);
}

void ThreadDelayScheduler::run()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (pending_.empty()) {
            wakeUp_.wait(lock);
            continue;
        }
        const auto first = pending_.begin();
        // A copy: the entry may be cancelled while this thread waits.
        const Deadline deadline = first->first.first;
        if (std::chrono::steady_clock::now() < deadline) {
            wakeUp_.wait_until(lock, deadline);
            continue;
        }
        auto action = std::move(first->second);
        pending_.erase(first);
        // Unlocked so the action may itself call schedule() or cancel() without deadlocking.
        lock.unlock();
        action();
        lock.lock();
    }
}

}  // namespace ZireviDU
