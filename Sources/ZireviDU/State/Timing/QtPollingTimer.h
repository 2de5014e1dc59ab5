#pragma once

#include "ZireviDU/State/Timing/PollingTimer.h"

#include <QTimer>

namespace ZireviDU {

// A PollingTimer over QTimer. Qt counts whole milliseconds, so a shorter interval is rounded up
// to one millisecond.
class QtPollingTimer final : public PollingTimer {
public:
    QtPollingTimer();

    void start(std::chrono::nanoseconds interval, std::function<void()> onTick) override;
    void stop() override;

private:
    QTimer timer_;
    std::function<void()> onTick_;
};

}  // namespace ZireviDU
