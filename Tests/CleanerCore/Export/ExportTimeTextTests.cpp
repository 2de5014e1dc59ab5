/*
 * Checks the two time texts used by exports, the ISO form with milliseconds and the compact stamp
 * for file names. One table of cases is run first in the current time zone and then again under
 * several others, where the results must not change. Times outside the calendar's range are tested
 * separately.
 */
#include "CleanerCore/Export/ExportTimeText.h"

#include "ExportTestSupport.h"

#include <gtest/gtest.h>

using CleanerCore::ExportTimeText::filenameTimestamp;
using CleanerCore::ExportTimeText::iso8601;
using Platform::Date;

namespace {

struct Case {
    double unixSeconds;
    const char* iso;
    const char* stamp;
};

// Times are truncated, never rounded: x.9995 s stays in second x, and before 1970 the reading
// goes down to the earlier millisecond, as a clock would show it.
const Case cases[] = {
    {0, "1970-01-01T00:00:00.000Z", "19700101-000000"},
    {978307200, "2001-01-01T00:00:00.000Z", "20010101-000000"},
    {1714979289.9995, "2024-05-06T07:08:09.999Z", "20240506-070809"},
    {1714979289.123, "2024-05-06T07:08:09.123Z", "20240506-070809"},
    {1709164800, "2024-02-29T00:00:00.000Z", "20240229-000000"},
    {86399.9999, "1970-01-01T23:59:59.999Z", "19700101-235959"},
    {-0.0005, "1969-12-31T23:59:59.999Z", "19691231-235959"},
    {-1.5, "1969-12-31T23:59:58.500Z", "19691231-235958"},
    {-86400.25, "1969-12-30T23:59:59.750Z", "19691230-235959"},
    {-2208988800, "1900-01-01T00:00:00.000Z", "19000101-000000"},
};

// Prints the input seconds on failure, which identifies the row whichever zone is active.
void expectCases()
{
    for (const auto& c : cases) {
        const auto date = Date::fromUnixSeconds(c.unixSeconds);
        EXPECT_EQ(iso8601(date), c.iso) << c.unixSeconds;
        EXPECT_EQ(filenameTimestamp(date), c.stamp) << c.unixSeconds;
    }
}

}  // namespace

TEST(ExportTimeText, WritesUTCTruncatedToTheMillisecond)
{
    expectCases();
}

TEST(ExportTimeText, IgnoresTheUsersTimeZone)
{
    // The zones include one that is not a whole number of hours from UTC and one far enough ahead
    // to change the date.
    for (const char* zone : {"Asia/Seoul", "America/St_Johns", "Pacific/Kiritimati"}) {
        ExportTestSupport::ScopedTimeZone timeZone(zone);
        expectCases();
    }
}

TEST(ExportTimeText, ClampsTimesNoCalendarCanShow)
{
    // Values out of range stop at the ends of years 1 to 9999, which keeps the year at four
    // digits. NaN has no nearest end and yields the start of 2001.
    EXPECT_EQ(iso8601(Date{1e300}), "9999-12-31T23:59:59.999Z");
    EXPECT_EQ(iso8601(Date{-1e300}), "0001-01-01T00:00:00.000Z");
    EXPECT_EQ(iso8601(Date{std::numeric_limits<double>::quiet_NaN()}), "2001-01-01T00:00:00.000Z");
}
