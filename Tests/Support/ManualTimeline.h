#pragma once

// A monotonic clock and polling timers that move only when a test advances them, so polling is
// tested without waiting real time.

#include "ZireviDU/State/Timing/MonotonicClock.h"
#include "ZireviDU/State/Timing/PollingTimer.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace TestSupport {

class ManualTimeline : public ZireviDU::MonotonicClock, public std::enable_shared_from_this<ManualTimeline> {
public:
    static constexpr std::uint64_t second = 1'000'000'000;

    std::uint64_t nanoseconds() const override { return now_; }

    // A timer on this timeline; it may outlive the timeline's other users.
    std::unique_ptr<ZireviDU::PollingTimer> makeTimer()
    {
        auto state = std::make_shared<TimerState>();
        timers_.push_back(state);
        return std::make_unique<Timer>(shared_from_this(), state);
    }

    // Moves time forward, firing every tick that falls due on the way, in order.
    void advance(std::uint64_t nanoseconds)
    {
        const std::uint64_t target = now_ + nanoseconds;
        while (auto next = nextDue(target)) {
            now_ = next->dueAt;
            next->dueAt += next->interval;
            auto onTick = next->onTick;  // the tick may restart or stop its own timer
            onTick();
        }
        now_ = target;
    }
    void advanceSeconds(double seconds) { advance(static_cast<std::uint64_t>(seconds * second)); }

private:
    struct TimerState {
        bool running = false;
        std::uint64_t interval = 0;
        std::uint64_t dueAt = 0;
        std::function<void()> onTick;
    };

    class Timer final : public ZireviDU::PollingTimer {
    public:
        Timer(std::shared_ptr<ManualTimeline> timeline, std::shared_ptr<TimerState> state)
            : timeline_(std::move(timeline)), state_(std::move(state))
        {
        }
        ~Timer() override { stop(); }
        void start(std::chrono::nanoseconds interval, std::function<void()> onTick) override
        {
            state_->running = true;
            state_->interval = static_cast<std::uint64_t>(interval.count());
            state_->dueAt = timeline_->now_ + state_->interval;
            state_->onTick = std::move(onTick);
        }
        void stop() override
        {
            state_->running = false;
            state_->onTick = nullptr;
        }

    private:
        std::shared_ptr<ManualTimeline> timeline_;
        std::shared_ptr<TimerState> state_;
    };

    std::shared_ptr<TimerState> nextDue(std::uint64_t target) const
    {
        std::shared_ptr<TimerState> earliest;
        for (const auto& timer : timers_) {
            if (timer->running && timer->dueAt <= target && (!earliest || timer->dueAt < earliest->dueAt)) {
                earliest = timer;
            }
        }
        return earliest;
    }

    std::uint64_t now_ = 1000 * second;
    std::vector<std::shared_ptr<TimerState>> timers_;
};

}  // namespace TestSupport
