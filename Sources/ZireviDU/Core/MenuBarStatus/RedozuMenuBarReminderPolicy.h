#pragma once

#include "Platform/Foundation/Date.h"
#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarReminder.h"
#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarStatusSnapshot.h"

#include <optional>
#include <vector>

namespace ZireviDU {

// Which reminders a sample raises, and whether enough time has passed since the last delivered
// reminder to deliver another.
class RedozuMenuBarReminderPolicy {
public:
    static constexpr double defaultLowDiskFreeFraction = 0.1;
    static constexpr double defaultMinimumInterval = 21600;  // seconds: six hours

    // The fraction is kept within 0...1 (not-a-number as 0), the interval at least 60 seconds
    // (not-a-number as 60).
    explicit RedozuMenuBarReminderPolicy(double lowDiskFreeFraction = defaultLowDiskFreeFraction,
                                         double minimumInterval = defaultMinimumInterval);

    double lowDiskFreeFraction() const { return lowDiskFreeFraction_; }
    double minimumInterval() const { return minimumInterval_; }

    // Low disk, then memory, then thermal; at most one of each kind.
    std::vector<RedozuMenuBarReminder> reminders(const RedozuMenuBarStatusSnapshot& snapshot) const;

    // True without a last delivery; otherwise whether at least the interval lies between it and
    // `now`. A last delivery in the future blocks until the interval has passed after it, unless
    // it is implausible (below), which counts as none.
    bool canDeliver(std::optional<Platform::Date> lastDeliveredAt, Platform::Date now) const;

    // A last delivery that is not a finite time, or lies more than one interval after `now`. Only a
    // clock that was set back or an edited preferences file gives one; believing it would switch
    // reminders off for as long as it says.
    bool isImplausibleLastDelivery(Platform::Date lastDeliveredAt, Platform::Date now) const;

    friend bool operator==(const RedozuMenuBarReminderPolicy&, const RedozuMenuBarReminderPolicy&) = default;

private:
    double lowDiskFreeFraction_;
    double minimumInterval_;
};

}  // namespace ZireviDU
