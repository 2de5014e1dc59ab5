#pragma once

#include <chrono>
#include <functional>

namespace ZireviDU {

// Calls back at a fixed pace on the thread that started it. Models take one so that tests can
// drive their polling with a manual clock instead of waiting real seconds.
class PollingTimer {
public:
    virtual ~PollingTimer() = default;
    // Replaces whatever ran before: `onTick` runs every `interval`, the first time one full
    // interval from now, until stop() or the next start().
    virtual void start(std::chrono::nanoseconds interval, std::function<void()> onTick) = 0;
    virtual void stop() = 0;
};

}  // namespace ZireviDU
