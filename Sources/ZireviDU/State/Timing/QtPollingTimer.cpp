/*
 * Drives a tick callback from a QTimer connected once, with start and stop only swapping the
 * callback and the timer's state.
 */
#include "ZireviDU/State/Timing/QtPollingTimer.h"

#include <algorithm>
#include <limits>

namespace ZireviDU {

QtPollingTimer::QtPollingTimer()
{
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
        if (onTick_) {
            onTick_();
        }
    });
}

void QtPollingTimer::start(std::chrono::nanoseconds interval, std::function<void()> onTick)
{
    // Rounded up, so 1.5 ms becomes 2; zero or less becomes 1.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(interval).count();
    onTick_ = std::move(onTick);
    timer_.start(static_cast<int>(std::clamp<decltype(milliseconds)>(milliseconds, 1, std::numeric_limits<int>::max())));
}

void QtPollingTimer::stop()
{
    timer_.stop();
    onTick_ = nullptr;
}

}  // namespace ZireviDU
