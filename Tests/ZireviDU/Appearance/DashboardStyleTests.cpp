/*
 * Checks the functions that turn raw readings into what the dashboard shows: colours, uptime and
 * byte texts, escaped names, shortened paths and sparkline points. Most tests walk a table of
 * inputs with their expected results, and add rows for damaged input such as NaN, negative counts
 * or stray bytes. The colour tests take their expectations from the palettes, so a new palette
 * value passes while a changed mapping fails.
 */
#include "ZireviDU/Core/Appearance/DashboardStyle.h"
#include "ZireviDU/Core/Appearance/DisplayText.h"
#include "ZireviDU/Core/Appearance/SparklineGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ZireviDU;
using CleanerCore::CleanupCategory;
using CleanerCore::CleanupSafety;

namespace {

const RedozuDesign::Palette& dark = RedozuDesign::darkPalette();

TEST(DashboardStyle, CategorySafetyAndThermalColours)
{
    using P = RedozuDesign::Palette;
    // Written out by hand, not derived from the enum, so a new category goes untested until it
    // gets a row here.
    const std::pair<CleanupCategory, RedozuColor> categories[] = {
        {CleanupCategory::userCaches, dark.accent},
        {CleanupCategory::userLogs, dark.ink3},
        {CleanupCategory::xcodeDerivedData, dark.caution},
        {CleanupCategory::simulatorCaches, dark.accent},
        {CleanupCategory::appSandboxCaches, dark.accent},
        {CleanupCategory::appContainerCaches, dark.accent.withOpacity(0.85)},
        {CleanupCategory::groupContainerCaches, dark.accent.withOpacity(0.85)},
        {CleanupCategory::xcodeDeviceSupport, dark.caution},
        {CleanupCategory::developerToolCaches, dark.caution},
        {CleanupCategory::packageManagerCaches, dark.caution},
        {CleanupCategory::buildArchives, dark.caution},
        {CleanupCategory::temporaryFiles, dark.review},
        {CleanupCategory::customFolder, dark.safe},
    };
    for (const auto& [category, colour] : categories) {
        EXPECT_EQ(DashboardStyle::categoryColor(category, dark), colour) << static_cast<int>(category);
    }
    EXPECT_EQ(DashboardStyle::safetyColor(CleanupSafety::safe, dark), dark.safe);
    EXPECT_EQ(DashboardStyle::safetyColor(CleanupSafety::caution, dark), dark.caution);
    EXPECT_EQ(DashboardStyle::safetyColor(CleanupSafety::manualReview, dark), dark.review);

    // Pointers to members let a row name a field without fixing the palette; the loop below
    // applies them to the light one. The state must match exactly: "critical" in lower case falls
    // to the safe colour, as do unknown and empty states.
    const std::pair<const char*, RedozuColor P::*> thermal[] = {
        {"Critical", &P::review}, {"Serious", &P::review}, {"Fair", &P::caution},   {"Nominal", &P::safe},
        {"Unknown", &P::safe},    {"", &P::safe},          {"critical", &P::safe},
    };
    for (const auto& [state, field] : thermal) {
        EXPECT_EQ(DashboardStyle::thermalColor(state, RedozuDesign::lightPalette()), RedozuDesign::lightPalette().*field)
            << state;
    }
}

TEST(DashboardStyle, UptimeShowsHoursThenDaysAndDamagedReadingsAsZero)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Hours are cut off, not rounded: 86399.9 s is still 23h. From 86400 s on, days come first and
    // the hours stay even when zero; 90001 s is one day with 3601 s left, so "1d 1h". The value
    // 1e300 is finite but fits no 64-bit integer, so it has to be caught before a conversion.
    const std::pair<double, const char*> cases[] = {
        {3599, "0h"},       {86399.9, "23h"},          {86400 + 3600 + 1, "1d 1h"}, {14 * 86400.0, "14d 0h"},
        {-5, "0h"},         {std::nan(""), "0h"},      {inf, "0h"},                 {1e300, "0h"},
        {7200.99, "2h"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(DashboardStyle::uptimeString(seconds), text) << seconds;
    }
    // Other languages write the units as their locale does.
    const double threeDaysFiveHours = 3 * 86400.0 + 5 * 3600.0;
    EXPECT_EQ(DashboardStyle::uptimeString(threeDaysFiveHours, AppLanguage::korean), "3일 5시간");
    EXPECT_EQ(DashboardStyle::uptimeString(threeDaysFiveHours, AppLanguage::simplifiedChinese), "3天5小时");
    EXPECT_EQ(DashboardStyle::uptimeString(threeDaysFiveHours, AppLanguage::french), "3\u202Fj et 5\u202Fh");  // narrow no-break spaces
    EXPECT_EQ(DashboardStyle::uptimeString(7200, AppLanguage::german), "2 Std.");
    // The fallback to zero also takes the unit of the language.
    EXPECT_EQ(DashboardStyle::uptimeString(-5, AppLanguage::japanese), "0 時間");
}

TEST(DashboardStyle, ByteTextCapsAtTheLargestSignedCountAndSumsSaturate)
{
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    // Without the cap the two counts would differ by a factor of two and so would their texts.
    EXPECT_EQ(DashboardStyle::byteText(std::numeric_limits<std::uint64_t>::max(), AppLanguage::english),
              DashboardStyle::byteText(static_cast<std::uint64_t>(largest), AppLanguage::english));
    EXPECT_EQ(DashboardStyle::byteText(512, AppLanguage::english), "512\u00A0bytes");
    EXPECT_EQ(DashboardStyle::byteText(512, AppLanguage::korean), "512byte");
    // The true sum is 4 above the largest value, and signed overflow is undefined in C++, so the
    // limit has to be tested before adding.
    EXPECT_EQ(DashboardStyle::saturatingByteSum(largest - 1, 5), largest);
    EXPECT_EQ(DashboardStyle::saturatingByteSum(2, 3), 5);
    // A negative count is taken as 0, which gives 3 and not -4.
    EXPECT_EQ(DashboardStyle::saturatingByteSum(-7, 3), 3);
}

TEST(DisplayText, ControlAndBidiCharactersAreShownEscaped)
{
    const std::pair<std::string, std::string> cases[] = {
        {"invoice\u202Efdp.exe", "invoice\\u{202E}fdp.exe"},
        {"a\nb\tc", "a\\u{000A}b\\u{0009}c"},
        {"\u2066x\u2069\u200F", "\\u{2066}x\\u{2069}\\u{200F}"},
        {"del\x7f", "del\\u{007F}"},
        {"bad\xff\xfe", "bad\\x{FF}\\x{FE}"},
        {"사진 café 📷", "사진 café 📷"},
        {"\xC2\x85", "\\u{0085}"},
    };
    for (const auto& [raw, shown] : cases) {
        EXPECT_EQ(DisplayText::escapedForDisplay(raw), shown);
    }
}

TEST(DisplayText, HomeFolderIsAbbreviatedOnlyAtAComponentBoundary)
{
    const char* home = "/home/ada";
    EXPECT_EQ(DisplayText::abbreviatingWithTilde("/home/ada", home), "~");
    EXPECT_EQ(DisplayText::abbreviatingWithTilde("/home/ada/Library/x", home), "~/Library/x");
    // "/home/adam" begins with the same characters as the home folder but is another folder, so a
    // plain prefix test would be wrong.
    EXPECT_EQ(DisplayText::abbreviatingWithTilde("/home/adam/x", home), "/home/adam/x");
    EXPECT_EQ(DisplayText::abbreviatingWithTilde("/etc/x", home), "/etc/x");
    EXPECT_EQ(DisplayText::abbreviatingWithTilde("/home/ada/x", "/home/ada/"), "~/x");
    // With "/" as home, nothing is shortened; otherwise each absolute path would get a tilde.
    EXPECT_EQ(DisplayText::abbreviatingWithTilde("/x", "/"), "/x");
    // The path is normalized before it is shortened: "." and the doubled slash go, and "b/.."
    // cancels out, leaving /home/ada/a/c.
    EXPECT_EQ(DisplayText::shownPath("/home/ada/./a//b/../c", home), "~/a/c");
}

TEST(SparklineGeometry, PointsSpanTheWidthAndKeepTwoPointsFromTopAndBottom)
{
    using SparklineGeometry::Point;
    const double zeroOne[] = {0, 1};
    // y grows downwards: value 0 lies at 32 - 2 = 30 and value 1 at 2.
    EXPECT_EQ(SparklineGeometry::sparklinePoints(zeroOne, 100, 32), (std::vector<Point>{{0, 30}, {100, 2}}));
    const double inf = std::numeric_limits<double>::infinity();
    const double odd[] = {1.7, -0.3, std::nan(""), inf};
    // Finite values are clamped to 0...1, but infinity becomes 0 like NaN, not 1.
    EXPECT_EQ(SparklineGeometry::normalizedValues(odd), (std::vector<double>{1, 0, 0, 0}));
    EXPECT_TRUE(SparklineGeometry::sparklinePoints(zeroOne, 0, 32).empty());
    const double one[] = {0.5};
    // A single value gives no line to draw, so the result is empty.
    EXPECT_TRUE(SparklineGeometry::sparklinePoints(one, 100, 32).empty());
    // A height of 3 cannot hold both margins of 2, as 3 - 2 = 1 lies above the top margin; the
    // points must still stay between 2 and the height.
    for (const Point& point : SparklineGeometry::sparklinePoints(odd, 30, 3)) {
        EXPECT_GE(point.y, 2);
        EXPECT_LE(point.y, 3);
    }
}

}  // namespace
