/*
 * Replaces real waiting for code built on a clock and a single-shot timer. Timers write their
 * deadline and action into the ManualTime that made them, and advanceSeconds() fires them. There
 * is one slot for all its timers, so starting or stopping one also replaces or clears what another
 * had pending. Clocks and timers point back to the ManualTime, which must outlive them.
 */
#pragma once

#include "ZireviDU/State/Foundation/SingleShotTimer.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace StateTestSupport {

// A clock and a single-shot timer that move only when the test says so.
class ManualTime {
public:
    std::uint64_t now() const { return now_; }
    ZireviDU::MonotonicClock clock()
    {
        return [this] { return now_; };
    }
    std::unique_ptr<ZireviDU::SingleShotTimer> timer() { return std::make_unique<Timer>(*this); }

    // Moves time forward, running the pending wake-up once its moment has come.
    void advanceSeconds(double seconds)
    {
        const auto target = now_ + static_cast<std::uint64_t>(seconds * 1e9);
        while (dueAt_ && *dueAt_ <= target) {
            // The slot is emptied before the action runs, so the action can start the timer again.
            // One that restarts itself every second runs three times in advanceSeconds(3), each
            // time seeing its own due moment as now.
            now_ = *dueAt_;
            dueAt_.reset();
            auto action = std::move(action_);
            action_ = nullptr;
            action();
        }
        now_ = target;
    }

private:
    class Timer final : public ZireviDU::SingleShotTimer {
    public:
        explicit Timer(ManualTime& time) : time_(time) {}
        void start(std::chrono::nanoseconds delay, std::function<void()> action) override
        {
            time_.dueAt_ = time_.now_ + static_cast<std::uint64_t>(delay.count());
            time_.action_ = std::move(action);
        }
        void stop() override
        {
            time_.dueAt_.reset();
            time_.action_ = nullptr;
        }
        bool isActive() const override { return time_.dueAt_.has_value(); }

    private:
        ManualTime& time_;
    };

    std::uint64_t now_ = 1'000'000'000;
    std::optional<std::uint64_t> dueAt_;
    std::function<void()> action_;
};

}  // namespace StateTestSupport
