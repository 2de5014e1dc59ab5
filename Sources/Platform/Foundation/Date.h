/*
 * Holds a moment as one double and converts it to and from Unix time by a fixed offset. Ordering,
 * equality and the hash all rest on that one field, so equal dates hash alike.
 */
#pragma once

#include <chrono>
#include <compare>
#include <ctime>

namespace Platform {

// A point in time as seconds since 2001-01-01 00:00:00 UTC, the form every stored record uses.
struct Date {
    // That is 11,323 days of 86,400 seconds: 31 years of 365 days and 8 leap days.
    static constexpr double unixEpochOffset = 978307200.0;  // 1970-01-01 to 2001-01-01 in seconds

    double secondsSinceReferenceDate = 0;

    static Date now();
    static constexpr Date fromUnixSeconds(double seconds) { return Date{seconds - unixEpochOffset}; }
    static Date fromTimespec(const std::timespec& time);
    static Date fromTimePoint(std::chrono::system_clock::time_point point);

    constexpr double unixSeconds() const { return secondsSinceReferenceDate + unixEpochOffset; }
    std::chrono::system_clock::time_point timePoint() const;
    constexpr Date addingSeconds(double seconds) const { return Date{secondsSinceReferenceDate + seconds}; }
    constexpr double secondsSince(Date other) const { return secondsSinceReferenceDate - other.secondsSinceReferenceDate; }

    // Comparing doubles gives a partial order: a NaN date is neither less than, equal to nor
    // greater than another.
    friend constexpr auto operator<=>(const Date&, const Date&) = default;
    friend constexpr bool operator==(const Date&, const Date&) = default;
};

}  // namespace Platform

template <>
struct std::hash<Platform::Date> {
    std::size_t operator()(const Platform::Date& date) const noexcept
    {
        return std::hash<double>{}(date.secondsSinceReferenceDate);
    }
};
