#pragma once

#include "Platform/Foundation/Date.h"

namespace CleanerCore {

// An item is recent when it changed less than the location's minimum age before the scan's
// reference time; a date after that time is recent too. An age of 0 switches the rule off.
class ScanAgeRule {
public:
    ScanAgeRule(double minimumAge, Platform::Date now) : minimumAge_(minimumAge), now_(now) {}
    bool isRecent(Platform::Date date) const { return minimumAge_ > 0 && now_.secondsSince(date) < minimumAge_; }

private:
    double minimumAge_;
    Platform::Date now_;
};

}  // namespace CleanerCore
