#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace ZireviDU::WholeDays {

inline constexpr double secondsPerDay = 86400;

// A whole number of days as a 64-bit count: NaN gives 0 and values beyond the range stay at its
// ends. Times read from hand-edited preferences or odd file dates can be anything; converting
// them unchecked would be undefined.
inline std::int64_t saturated(double days)
{
    // 2^63 is exactly representable; every double inside (-2^63, 2^63) converts safely.
    constexpr double limit = 9223372036854775808.0;
    if (std::isnan(days)) {
        return 0;
    }
    if (days >= limit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (days <= -limit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(days);
}

// Days in `seconds`, rounded up or down.
inline std::int64_t roundedUp(double seconds)
{
    return saturated(std::ceil(seconds / secondsPerDay));
}

inline std::int64_t roundedDown(double seconds)
{
    return saturated(std::floor(seconds / secondsPerDay));
}

}  // namespace ZireviDU::WholeDays
