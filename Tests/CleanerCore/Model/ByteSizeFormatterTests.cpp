#include "CleanerCore/Model/ByteSizeFormatter.h"

#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

using CleanerCore::ByteSizeFormatter::string;

TEST(ByteSizeFormatterTests, FormatsWithUnitsOf1024)
{
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    const Case cases[] = {
        {0, "0 bytes"},
        {1, "1 bytes"},
        {1023, "1023 bytes"},
        {-1, "0 bytes"},
        {std::numeric_limits<std::int64_t>::min(), "0 bytes"},
        {1024, "1 KB"},
        {1536, "1.5 KB"},
        {10234, "9.99 KB"},
        {10239, "10 KB"},
        {10240, "10 KB"},
        {10752, "10.5 KB"},
        {1025, "1 KB"},      // 1.0009765625 -> "1.00" -> "1"
        {1075, "1.05 KB"},   // a zero before the last digit stays
        {102400, "100 KB"},
        {1048575, "1024 KB"},
        {1048576, "1 MB"},
        {1073741824, "1 GB"},
        {1099511627776, "1 TB"},
        {1125899906842624, "1 PB"},
        {1152921504606846976, "1024 PB"},
        {std::numeric_limits<std::int64_t>::max(), "8192 PB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(string(c.bytes, "en_US"), c.text) << c.bytes;
}

TEST(ByteSizeFormatterTests, KoreanWritesUnitsWithoutBlank)
{
    for (const char* locale : {"ko", "ko_KR", "KO-kr", "ko_Kore_KR"}) {
        EXPECT_EQ(string(1536, locale), "1.5KB") << locale;
        EXPECT_EQ(string(0, locale), "0byte") << locale;
        EXPECT_EQ(string(512, locale), "512byte") << locale;
        EXPECT_EQ(string(-4, locale), "0byte") << locale;
    }
    EXPECT_EQ(string(512, "en_KO"), "512 bytes");
}

TEST(ByteSizeFormatterTests, OtherLanguagesKeepThePointAndEnglishUnits)
{
    for (const char* locale : {"fr_FR", "de_DE", "", "C"})
        EXPECT_EQ(string(1536, locale), "1.5 KB") << locale;
}

// Selects a German numeric locale for the process: an installed one, or one compiled into a
// temporary folder from the system's locale sources.
const char* selectGermanNumericLocale(const TestSupport::FixtureTree& scratch)
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr)
            return name;
    const auto command = "localedef -i de_DE -f UTF-8 '" + scratch.path("de_DE.UTF-8") + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return nullptr;
    ::setenv("LOCPATH", scratch.root().c_str(), 1);
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr ? "de_DE.UTF-8" : nullptr;
}

TEST(ByteSizeFormatterTests, ProcessNumericLocaleDoesNotChangeDigits)
{
    TestSupport::FixtureTree scratch;
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* german = selectGermanNumericLocale(scratch);
    if (german == nullptr)
        GTEST_SKIP() << "no German locale can be had on this machine";
    char decimalPoint[8];
    std::snprintf(decimalPoint, sizeof decimalPoint, "%.1f", 1.5);
    const auto text = string(1536, "de_DE");
    const auto large = string(1572864000, "de_DE");
    std::setlocale(LC_NUMERIC, previous.c_str());
    ::unsetenv("LOCPATH");
    EXPECT_STREQ(decimalPoint, "1,5");  // the locale really is German
    EXPECT_EQ(text, "1.5 KB");
    EXPECT_EQ(large, "1.46 GB");
}
