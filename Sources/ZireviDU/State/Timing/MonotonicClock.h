#pragma once

#include <chrono>
#include <cstdint>

namespace ZireviDU {

// A clock that only moves forward, read in nanoseconds; refresh pacing uses it so that a change
// of the wall clock never shortens or stretches a polling interval. Tests use a manual one.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual std::uint64_t nanoseconds() const = 0;
};

class SteadyMonotonicClock final : public MonotonicClock {
public:
    std::uint64_t nanoseconds() const override
    {
        const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceStart).count());
    }
};

}  // namespace ZireviDU
