/*
 * Turns a date into fixed-width UTC text. Both public functions go through the same split into
 * calendar and clock fields, so they agree on rounding and on the range of years. That split first
 * reduces the date to whole milliseconds within the years 1 to 9999, which keeps the year at four
 * digits and the text within its buffer.
 */
#include "CleanerCore/Export/ExportTimeText.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace CleanerCore::ExportTimeText {
namespace {

using Milliseconds = std::chrono::sys_time<std::chrono::milliseconds>;

// The Gregorian years 1 to 9999 bound what four-digit stamps can show.
constexpr std::int64_t earliestMilliseconds = -62135596800000;  // 0001-01-01T00:00:00.000Z
constexpr std::int64_t latestMilliseconds = 253402300799999;    // 9999-12-31T23:59:59.999Z

// Whole milliseconds since 1970, rounded down, computed as the platform's formatters do (in
// double precision from seconds since 2001). A time that is not a number reads as 2001-01-01.
Milliseconds truncatedToMilliseconds(Platform::Date date)
{
    const double seconds = std::isnan(date.secondsSinceReferenceDate) ? 0.0 : date.secondsSinceReferenceDate;
    // Floor rather than a plain cast, so that times before 1970 also round down: half a
    // millisecond before the epoch gives -1, not 0.
    const double milliseconds = std::floor((seconds + Platform::Date::unixEpochOffset) * 1000.0);
    // Clamped while still a double, because casting a value outside the range of int64 is
    // undefined. Infinite dates end at the nearer bound, and both bounds are exact as doubles.
    const double clamped = std::fmax(static_cast<double>(earliestMilliseconds),
                                     std::fmin(milliseconds, static_cast<double>(latestMilliseconds)));
    return Milliseconds(std::chrono::milliseconds(static_cast<std::int64_t>(clamped)));
}

struct UTCFields {
    int year;
    unsigned month, day, hours, minutes, seconds, milliseconds;
};

UTCFields utcFields(Platform::Date date)
{
    const auto point = truncatedToMilliseconds(date);
    // Flooring keeps the time of day from going negative: -1 ms falls on 1969-12-31 and leaves
    // 23:59:59.999, where rounding toward zero would pick 1970-01-01.
    const auto day = std::chrono::floor<std::chrono::days>(point);
    const std::chrono::year_month_day calendarDay(day);
    const std::chrono::hh_mm_ss clock(point - day);
    return UTCFields{
        .year = static_cast<int>(calendarDay.year()),
        .month = static_cast<unsigned>(calendarDay.month()),
        .day = static_cast<unsigned>(calendarDay.day()),
        .hours = static_cast<unsigned>(clock.hours().count()),
        .minutes = static_cast<unsigned>(clock.minutes().count()),
        .seconds = static_cast<unsigned>(clock.seconds().count()),
        .milliseconds = static_cast<unsigned>(clock.subseconds().count()),
    };
}

}  // namespace

std::string filenameTimestamp(Platform::Date date)
{
    const auto f = utcFields(date);
    char text[32];
    // Always 15 characters, so the length is neither negative nor cut short.
    const int length = std::snprintf(text, sizeof text, "%04d%02u%02u-%02u%02u%02u", f.year, f.month, f.day,
                                     f.hours, f.minutes, f.seconds);
    return std::string(text, static_cast<std::size_t>(length));
}

std::string iso8601(Platform::Date date)
{
    const auto f = utcFields(date);
    char text[40];
    // Always 24 characters, for the same reason.
    const int length = std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02u:%02u:%02u.%03uZ", f.year, f.month,
                                     f.day, f.hours, f.minutes, f.seconds, f.milliseconds);
    return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace CleanerCore::ExportTimeText
