#pragma once

#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>

namespace ZireviDU {

// One pending wake-up on the owner's thread. Schedulers take it instead of a QTimer so that tests
// can move time by hand and never wait real seconds.
class SingleShotTimer {
public:
    virtual ~SingleShotTimer() = default;
    // Runs `action` once after `delay`; a running wake-up is replaced.
    virtual void start(std::chrono::nanoseconds delay, std::function<void()> action) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// The application's timer: a precise single-shot QTimer, rounded up to whole milliseconds so it
// never fires before the delay has passed.
class QtSingleShotTimer final : public SingleShotTimer {
public:
    QtSingleShotTimer();
    QtSingleShotTimer(const QtSingleShotTimer&) = delete;
    QtSingleShotTimer& operator=(const QtSingleShotTimer&) = delete;

    void start(std::chrono::nanoseconds delay, std::function<void()> action) override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer timer_;
    std::function<void()> action_;
};

// Nanoseconds of monotonic uptime; injected wherever a decision depends on elapsed time.
using MonotonicClock = std::function<std::uint64_t()>;
std::uint64_t steadyUptimeNanoseconds();

}  // namespace ZireviDU
