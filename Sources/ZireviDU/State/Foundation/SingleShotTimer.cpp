/*
 * Wraps a QTimer that holds at most one action, which is given up when it fires, is replaced or is
 * stopped.
 */
#include "ZireviDU/State/Foundation/SingleShotTimer.h"

#include <algorithm>

namespace ZireviDU {

QtSingleShotTimer::QtSingleShotTimer()
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
        // Moved out first: the action may start the timer again.
        auto action = std::move(action_);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        action_ = nullptr;
        if (action)
            action();
    });
}

void QtSingleShotTimer::start(std::chrono::nanoseconds delay, std::function<void()> action)
{
    action_ = std::move(action);
    // A delay of 1,200,000 ns becomes 2 ms; a negative one becomes 0 and fires once the event loop
    // runs.
    timer_.start(std::chrono::ceil<std::chrono::milliseconds>(std::max(delay, std::chrono::nanoseconds{0})));
}

void QtSingleShotTimer::stop()
{
    timer_.stop();
    action_ = nullptr;
}

bool QtSingleShotTimer::isActive() const { return timer_.isActive(); }

std::uint64_t steadyUptimeNanoseconds()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

}  // namespace ZireviDU
