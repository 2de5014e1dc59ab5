/*
 * Lets a test decide when delayed work runs. schedule() files an action under its deadline,
 * cancel() takes it out, and advanceTo() runs what has come due. The clock and the deadlines use
 * the same counter, so code that compares times agrees with code that waits. Nothing is locked, so
 * all calls belong on one thread.
 */
#pragma once

#include "ZireviDU/State/Concurrency/DelayScheduler.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

// A monotonic clock that moves only when the test says, and a scheduler on it: actions run on the
// test's thread inside advanceTo(), in deadline order.
class ManualScheduler final : public ZireviDU::DelayScheduler {
public:
    std::uint64_t now = 0;

    std::function<std::uint64_t()> clock()
    {
        return [this] { return now; };
    }

    Ticket schedule(std::uint64_t delayNanoseconds, std::function<void()> action) override
    {
        const Ticket ticket = nextTicket_++;
        // The ticket is the second part of the key, so actions with equal deadlines run in the
        // order they were scheduled.
        pending_.emplace(std::pair(now + delayNanoseconds, ticket), std::move(action));
        return ticket;
    }

    void cancel(Ticket ticket) override
    {
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (it->first.second == ticket) {
                pending_.erase(it);
                return;
            }
        }
    }

    void advanceTo(std::uint64_t time)
    {
        // The first entry is looked up anew each round because an action may schedule or cancel
        // others. With advanceTo(100), an action due at 40 that schedules another 30 later has
        // that one run too, at 70.
        while (!pending_.empty() && pending_.begin()->first.first <= time) {
            auto first = pending_.begin();
            now = first->first.first;
            auto action = std::move(first->second);
            pending_.erase(first);
            action();
        }
        now = time;
    }

    std::size_t pendingCount() const { return pending_.size(); }

private:
    std::map<std::pair<std::uint64_t, Ticket>, std::function<void()>> pending_;
    Ticket nextTicket_ = 1;
};

constexpr std::uint64_t ms(std::uint64_t milliseconds)
{
    return milliseconds * 1'000'000;
}
