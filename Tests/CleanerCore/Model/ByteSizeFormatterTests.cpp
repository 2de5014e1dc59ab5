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
    const Case cases[] = {
        {0, "0 bytes"},
        {1, "1 byte"},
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

// The decimal point is the one the interface language writes; a locale without data keeps ".".
TEST(ByteSizeFormatterTests, DecimalPointFollowsTheLanguage)
{
    const std::pair<const char*, const char*> cases[] = {
        {"de", "1,5 KB"}, {"de_DE", "1,5 KB"}, {"es", "1,5 KB"}, {"fr", "1,5 Ko"}, {"en", "1.5 KB"},
        {"en_US", "1.5 KB"}, {"ko", "1.5KB"}, {"ja", "1.5 KB"}, {"zh-Hans", "1.5 KB"}, {"zh-Hant", "1.5 KB"},
        {"", "1.5 KB"}, {"C", "1.5 KB"}, {"xx", "1.5 KB"},
    };
    for (const auto& [locale, text] : cases)
        EXPECT_EQ(string(1536, locale), text) << locale;
    EXPECT_EQ(string(2560, "de"), "2,5 KB");
    EXPECT_EQ(string(1075, "es"), "1,05 KB");
    EXPECT_EQ(string(1048575, "de"), "1024 KB");  // a whole figure has no separator
}

// French readers count in octets: the same figures with Ko, Mo, Go, To.
TEST(ByteSizeFormatterTests, FrenchWritesOctetUnits)
{
    const std::pair<std::int64_t, const char*> cases[] = {
        {1536, "1,5 Ko"}, {1572864000, "1,46 Go"}, {5 * 1024LL * 1024, "5 Mo"}, {3LL << 40, "3 To"}, {2, "2 octets"},
    };
    for (const char* locale : {"fr", "fr_FR", "fr-CA"})
        for (const auto& [bytes, text] : cases)
            EXPECT_EQ(string(bytes, locale), text) << locale << " " << bytes;
}

// Below a kilobyte the count is written with the language's own word, agreeing with it.
TEST(ByteSizeFormatterTests, BytesAreCountedInTheLanguage)
{
    const std::tuple<const char*, std::int64_t, const char*> cases[] = {
        {"en", 1, "1 byte"},      {"en", 0, "0 bytes"},       {"ja", 1, "1 バイト"},    {"zh-Hans", 2, "2 字节"},
        {"zh-Hant", 2, "2 位元組"}, {"zh_TW", 5, "5 位元組"},  {"es", 1, "1 byte"},      {"es", 21, "21 bytes"},
        {"fr", 0, "0 octet"},     {"fr", 1, "1 octet"},        {"fr", 2, "2 octets"},    {"de", 1, "1 Byte"},
        {"de_DE", 512, "512 Bytes"}, {"pt", 2, "2 bytes"},
    };
    for (const auto& [locale, bytes, text] : cases)
        EXPECT_EQ(string(bytes, locale), text) << locale << " " << bytes;
}

TEST(ByteSizeFormatterTests, ProcessNumericLocaleDoesNotChangeDigits)
{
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
    EXPECT_EQ(text, "1.5 KB");
    EXPECT_EQ(large, "1.46 GB");
}
