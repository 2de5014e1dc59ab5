#include "CleanerCore/Model/ByteSizeFormatter.h"

#include "Support/GermanNumericLocale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

using CleanerCore::ByteSizeFormatter::string;

TEST(ByteSizeFormatterTests, FormatsWithUnitsOf1024)
{
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    // The unit is chosen before rounding, and trailing zeros are then cut. 10234 / 1024 = 9.994
    // gives "9.99", while 10239 / 1024 = 9.999 rounds to "10.00" and is written "10". For the same
    // reason 1048575 stays in KB as "1024" and does not move up to 1 MB. Negative counts read as
    // zero, and PB is the largest unit, so 2^60 is 1024 PB.
    const Case cases[] = {
        {0, "0\u00A0bytes"},
        {1, "1\u00A0byte"},
        {1023, "1023\u00A0bytes"},
        {-1, "0\u00A0bytes"},
        {std::numeric_limits<std::int64_t>::min(), "0\u00A0bytes"},
        {1024, "1\u00A0KB"},
        {1536, "1.5\u00A0KB"},
        {10234, "9.99\u00A0KB"},
        {10239, "10\u00A0KB"},
        {10240, "10\u00A0KB"},
        {10752, "10.5\u00A0KB"},
        {1025, "1\u00A0KB"},      // 1.0009765625 -> "1.00" -> "1"
        {1075, "1.05\u00A0KB"},   // a zero before the last digit stays
        {102400, "100\u00A0KB"},
        {1048575, "1024\u00A0KB"},
        {1048576, "1\u00A0MB"},
        {1073741824, "1\u00A0GB"},
        {1099511627776, "1\u00A0TB"},
        {1125899906842624, "1\u00A0PB"},
        {1152921504606846976, "1024\u00A0PB"},
        {std::numeric_limits<std::int64_t>::max(), "8192\u00A0PB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(string(c.bytes, "en_US"), c.text) << c.bytes;
}

TEST(ByteSizeFormatterTests, KoreanWritesUnitsWithoutBlank)
{
    // Only the language part selects Korean, in either letter case and with "_" or "-" after it;
    // script and region don't matter.
    for (const char* locale : {"ko", "ko_KR", "KO-kr", "ko_Kore_KR"}) {
        EXPECT_EQ(string(1536, locale), "1.5KB") << locale;
        EXPECT_EQ(string(0, locale), "0byte") << locale;
        EXPECT_EQ(string(512, locale), "512byte") << locale;
        EXPECT_EQ(string(-4, locale), "0byte") << locale;
    }
    // KO as a region must not switch to the Korean form.
    EXPECT_EQ(string(512, "en_KO"), "512\u00A0bytes");
}

// The decimal point is the one the interface language writes; a locale without data keeps ".".
TEST(ByteSizeFormatterTests, DecimalPointFollowsTheLanguage)
{
    const std::pair<const char*, const char*> cases[] = {
        {"de", "1,5\u00A0KB"}, {"de_DE", "1,5\u00A0KB"}, {"es", "1,5\u00A0KB"}, {"fr", "1,5\u00A0Ko"}, {"en", "1.5\u00A0KB"},
        {"en_US", "1.5\u00A0KB"}, {"ko", "1.5KB"}, {"ja", "1.5\u00A0KB"}, {"zh-Hans", "1.5\u00A0KB"}, {"zh-Hant", "1.5\u00A0KB"},
        {"", "1.5\u00A0KB"}, {"C", "1.5\u00A0KB"}, {"xx", "1.5\u00A0KB"},
    };
    for (const auto& [locale, text] : cases)
        EXPECT_EQ(string(1536, locale), text) << locale;
    EXPECT_EQ(string(2560, "de"), "2,5\u00A0KB");
    EXPECT_EQ(string(1075, "es"), "1,05\u00A0KB");
    EXPECT_EQ(string(1048575, "de"), "1024\u00A0KB");  // a whole figure has no separator
}

// French readers count in octets: the same figures with Ko, Mo, Go, To.
TEST(ByteSizeFormatterTests, FrenchWritesOctetUnits)
{
    // 1572864000 / 2^30 = 1.4648, hence "1,46". The LL suffix on 3 is needed because shifting a
    // 32-bit int by 40 is undefined.
    const std::pair<std::int64_t, const char*> cases[] = {
        {1536, "1,5\u00A0Ko"}, {1572864000, "1,46\u00A0Go"}, {5 * 1024LL * 1024, "5\u00A0Mo"}, {3LL << 40, "3\u00A0To"}, {2, "2\u00A0octets"},
    };
    for (const char* locale : {"fr", "fr_FR", "fr-CA"})
        for (const auto& [bytes, text] : cases)
            EXPECT_EQ(string(bytes, locale), text) << locale << " " << bytes;
}

// Below a kilobyte the count is written with the language's own word, agreeing with it.
TEST(ByteSizeFormatterTests, BytesAreCountedInTheLanguage)
{
    // Zero is singular in French but plural in English, and Spanish 21 is plural although it ends
    // in 1. Portuguese has no word of its own here and gets "bytes".
    const std::tuple<const char*, std::int64_t, const char*> cases[] = {
        {"en", 1, "1\u00A0byte"},      {"en", 0, "0\u00A0bytes"},       {"ja", 1, "1\u00A0バイト"},    {"zh-Hans", 2, "2\u00A0字节"},
        {"zh-Hant", 2, "2\u00A0位元組"}, {"zh_TW", 5, "5\u00A0位元組"},  {"es", 1, "1\u00A0byte"},      {"es", 21, "21\u00A0bytes"},
        {"fr", 0, "0\u00A0octet"},     {"fr", 1, "1\u00A0octet"},        {"fr", 2, "2\u00A0octets"},    {"de", 1, "1\u00A0Byte"},
        {"de_DE", 512, "512\u00A0Bytes"}, {"pt", 2, "2\u00A0bytes"},
    };
    for (const auto& [locale, bytes, text] : cases)
        EXPECT_EQ(string(bytes, locale), text) << locale << " " << bytes;
}

TEST(ByteSizeFormatterTests, ProcessNumericLocaleDoesNotChangeDigits)
{
    // Declared outside the block so that the comparisons run after the German locale object has
    // been destroyed; only the formatting happens while it is alive.
    std::string decimalPoint, text, large;
    {
        TestSupport::GermanNumericLocale german;
        if (!german.active())
            GTEST_SKIP() << "no German locale can be had on this machine";
        decimalPoint = german.printedOneAndAHalf();
        text = string(1536, "en_US");
        large = string(1572864000, "ja");
    }
    EXPECT_EQ(decimalPoint, "1,5");  // the locale really is German
    EXPECT_EQ(text, "1.5\u00A0KB");
    EXPECT_EQ(large, "1.46\u00A0GB");
}
