/*
 * Converts between the system clock's types and Date, passing through Unix seconds held in a
 * double.
 */
#include "Platform/Foundation/Date.h"

namespace Platform {

Date Date::now()
{
    return fromTimePoint(std::chrono::system_clock::now());
}

Date Date::fromTimespec(const std::timespec& time)
{
    return fromUnixSeconds(static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9);
}

Date Date::fromTimePoint(std::chrono::system_clock::time_point point)
{
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(point.time_since_epoch()).count();
    return fromUnixSeconds(static_cast<double>(nanos) / 1e9);
}

std::chrono::system_clock::time_point Date::timePoint() const
{
    // The product must fit 64-bit nanoseconds, about 292 years either side of 1970. Near 1.7e9
    // seconds a double steps by about 0.24 microseconds, so finer detail is lost.
    const auto nanos = std::chrono::nanoseconds(static_cast<long long>(unixSeconds() * 1e9));
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(nanos));
}

}  // namespace Platform
