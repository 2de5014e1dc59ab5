#pragma once

#include "ZireviDU/State/Concurrency/DelayScheduler.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace ZireviDU {

// A delay scheduler on one thread of its own, waiting on the steady clock. Actions run one after
// another on that thread, outside the scheduler's lock.
class ThreadDelayScheduler final : public DelayScheduler {
public:
    ThreadDelayScheduler();
    ~ThreadDelayScheduler() override;
    ThreadDelayScheduler(const ThreadDelayScheduler&) = delete;
    ThreadDelayScheduler& operator=(const ThreadDelayScheduler&) = delete;

    // The process's scheduler; it lives until the process ends.
    static std::shared_ptr<ThreadDelayScheduler> shared();

    Ticket schedule(std::uint64_t delayNanoseconds, std::function<void()> action) override;
    void cancel(Ticket ticket) override;

private:
    using Deadline = std::chrono::steady_clock::time_point;

    void run();

    std::mutex mutex_;
    std::condition_variable wakeUp_;
    // Ordered by deadline, then by ticket so equal deadlines run in the order scheduled.
    std::map<std::pair<Deadline, Ticket>, std::function<void()>> pending_;
    Ticket nextTicket_ = 1;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace ZireviDU
