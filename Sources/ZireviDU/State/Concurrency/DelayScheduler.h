#pragma once

#include <cstdint>
#include <functional>

namespace ZireviDU {

// Runs an action once after a delay, on a thread of the scheduler's choosing. Tests inject a
// scheduler that runs actions when a manual clock is advanced.
class DelayScheduler {
public:
    using Ticket = std::uint64_t;

    virtual ~DelayScheduler() = default;
    virtual Ticket schedule(std::uint64_t delayNanoseconds, std::function<void()> action) = 0;
    // An action that has not started yet never runs; one that has started runs to its end.
    virtual void cancel(Ticket ticket) = 0;
};

}  // namespace ZireviDU
