/*
 * Turns one status snapshot into reminders and judges from two dates whether another may be
 * delivered. The constructor brings both limits into range, so the const methods use them
 * unchecked. No delivery is remembered here; the caller supplies the last time.
 */
#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarReminderPolicy.h"

#include <algorithm>
#include <cmath>

namespace ZireviDU {

namespace {

constexpr double shortestInterval = 60;

}  // namespace

// Both comparisons are false for not-a-number, which therefore takes the fallback.
RedozuMenuBarReminderPolicy::RedozuMenuBarReminderPolicy(double lowDiskFreeFraction, double minimumInterval)
    : lowDiskFreeFraction_(lowDiskFreeFraction >= 0 ? std::min(lowDiskFreeFraction, 1.0) : 0.0),
      minimumInterval_(minimumInterval > shortestInterval ? minimumInterval : shortestInterval)
{
}

std::vector<RedozuMenuBarReminder> RedozuMenuBarReminderPolicy::reminders(
    const RedozuMenuBarStatusSnapshot& snapshot) const
{
    using Kind = RedozuMenuBarReminder::Kind;
    using Severity = RedozuMenuBarReminder::Severity;
    std::vector<RedozuMenuBarReminder> result;
    // An unknown disk size reports a free fraction of 0, so without the total check it would raise
    // a warning.
    if (snapshot.diskTotalBytes() > 0 && snapshot.diskFreeFraction() <= lowDiskFreeFraction_) {
        result.push_back({Kind::lowDiskSpace, Severity::warning});
    }
    const auto& system = snapshot.systemSnapshot;
    if (system.memoryPressure == "High") {
        result.push_back({Kind::highMemoryPressure, Severity::warning});
    }
    // The state words must match exactly, including case.
    if (system.thermalState == "Critical") {
        result.push_back({Kind::thermalPressure, Severity::critical});
    } else if (system.thermalState == "Serious") {
        result.push_back({Kind::thermalPressure, Severity::warning});
    }
    return result;
}

bool RedozuMenuBarReminderPolicy::canDeliver(std::optional<Platform::Date> lastDeliveredAt, Platform::Date now) const
{
    if (!lastDeliveredAt || isImplausibleLastDelivery(*lastDeliveredAt, now)) {
        // A non-finite difference must be caught here, since not-a-number would fail the
        // comparison below and block delivery.
        return true;
    }
    return now.secondsSince(*lastDeliveredAt) >= minimumInterval_;
}

bool RedozuMenuBarReminderPolicy::isImplausibleLastDelivery(Platform::Date lastDeliveredAt, Platform::Date now) const
{
    const double aheadOfNow = lastDeliveredAt.secondsSince(now);
    return !std::isfinite(aheadOfNow) || aheadOfNow > minimumInterval_;
}

}  // namespace ZireviDU
