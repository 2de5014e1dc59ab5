/*
 * Checks the small value types and text helpers: dates, file URLs, Unicode text, JSON readers and
 * decimal output. The tests are independent of each other and mostly compare literal inputs with
 * literal results. Several send a value out and back, a date through JSON or a path through its
 * URL text, and require it to return unchanged. Input that cannot be represented or is malformed
 * has to give an exception or an empty result, depending on the function.
 */
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileURL.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Text.h"
#include "Support/GermanNumericLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Platform;

TEST(DateTests, ConvertsBetweenReferenceAndUnixTime)
{
    EXPECT_EQ(Date::fromUnixSeconds(978307200.0).secondsSinceReferenceDate, 0.0);
    // The two scales differ by a fixed offset: 978307200 - 1.5 = 978307198.5.
    EXPECT_EQ(Date{-1.5}.unixSeconds(), 978307198.5);
    const Date date{123456789.123456789};
    // The trip through a time point may round to the clock's tick, so a microsecond of difference
    // is allowed here, unlike in the JSON test.
    EXPECT_NEAR(Date::fromTimePoint(date.timePoint()).secondsSinceReferenceDate, date.secondsSinceReferenceDate, 1e-6);
}

TEST(DateTests, SurvivesJsonBitForBit)
{
    // These values are hard on number formatting: a fraction with no finite binary form, many
    // digits after a large whole part, a negative value and a tiny exponent.
    for (double seconds : {0.0, 1.0 / 3.0, 7.0e8 + 0.123456789, -978307200.000001, 1e-300}) {
        const auto text = Json::dump(Json::date(Date{seconds}));
        const auto back = Json::asDate(*Json::parse(text), "d");
        // Comparing the bytes is stricter than comparing the numbers, since 0.0 and -0.0 are equal
        // as numbers but differ in their sign bit.
        EXPECT_EQ(std::memcmp(&back.secondsSinceReferenceDate, &seconds, sizeof seconds), 0) << text;
    }
    // JSON has no form for NaN or infinity, so these must fail when encoded and not when the text
    // is read later.
    EXPECT_THROW(Json::date(Date{std::nan("")}), Json::EncodingError);
    EXPECT_THROW(Json::number(std::numeric_limits<double>::infinity()), Json::EncodingError);
}

TEST(FileURLTests, StandardizesWithoutResolvingLinks)
{
    struct Case {
        const char* path;
        const char* standardized;
    };
    // A parent step at the root stays at the root, and a name that merely starts with a dot is an
    // ordinary component.
    const Case cases[] = {
        {"/a/b/../c/./d/", "/a/c/d"}, {"/a//b", "/a/b"}, {"/..", "/"}, {"/", "/"}, {"/a/b/..", "/a"},
        {"/x/.hidden/", "/x/.hidden"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileURL::fileURLWithPath(c.path).standardizedPath(), c.standardized) << c.path;
}

TEST(FileURLTests, ComponentsAndNames)
{
    const auto url = FileURL::fileURLWithPath("/Users/a/Library/Caches/");
    EXPECT_EQ(url.path(), "/Users/a/Library/Caches");
    // The closing slash is not part of path(), but it is remembered as the mark of a folder.
    EXPECT_TRUE(url.hasDirectoryPath());
    EXPECT_EQ(url.pathComponents(), (std::vector<std::string>{"/", "Users", "a", "Library", "Caches"}));
    EXPECT_EQ(url.lastPathComponent(), "Caches");
    EXPECT_EQ(url.deletingLastPathComponent().path(), "/Users/a/Library");
    EXPECT_EQ(FileURL::fileURLWithPath("/a").deletingLastPathComponent().path(), "/");
    EXPECT_EQ(FileURL::fileURLWithPath("/a/b.photoslibrary").pathExtension(), "photoslibrary");
    // A dot at the start of a name marks a hidden file and begins no extension.
    EXPECT_EQ(FileURL::fileURLWithPath("/a/.hidden").pathExtension(), "");
    EXPECT_EQ(FileURL().pathComponents(), std::vector<std::string>{"/"});
    // The root is always a folder, however it is written and whatever the compiler.
    for (const char* root : {"/", "//", "///"}) {
        EXPECT_TRUE(FileURL::fileURLWithPath(root).hasDirectoryPath()) << root;
        EXPECT_EQ(FileURL::fileURLWithPath(root).path(), "/") << root;
    }
    EXPECT_FALSE(FileURL::fileURLWithPath("/a").hasDirectoryPath());
}

TEST(FileURLTests, InsideMeansBelowNotEqual)
{
    EXPECT_TRUE(isPathInside("/a/b", "/a"));
    EXPECT_FALSE(isPathInside("/a", "/a"));
    // /ab starts with the text /a, so a bare prefix comparison would be wrong. The match has to
    // end at a slash.
    EXPECT_FALSE(isPathInside("/ab", "/a"));
    // The root is an exception: /a does not count as inside it.
    EXPECT_FALSE(isPathInside("/a", "/"));
}

TEST(FileURLTests, AbsoluteStringRoundTripsEveryByte)
{
    std::string oddName = "/tmp/\xff\xfe name%?#\n\xe2\x80\xa8\xc3\xa9";
    const auto url = FileURL::fileURLWithPath(oddName);
    const auto text = url.absoluteString();
    // Escaping works on bytes, not characters, so bytes that are not UTF-8 survive too. The two
    // bytes of the accented e become %C3%A9, and the percent sign itself becomes %25.
    EXPECT_EQ(text, "file:///tmp/%FF%FE%20name%25%3F%23%0A%E2%80%A8%C3%A9");
    const auto back = FileURL::fromAbsoluteString(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->path(), oddName);
    EXPECT_EQ(FileURL::fileURLWithPath("/a b/", true).absoluteString(), "file:///a%20b/");
    EXPECT_TRUE(FileURL::fromAbsoluteString("file:///a%20b/")->hasDirectoryPath());
    EXPECT_EQ(FileURL::fromAbsoluteString("file://localhost/x")->path(), "/x");
    // Refused are a missing or different scheme, a foreign host, an escape that is cut short or
    // not hexadecimal, a query, and an escaped zero byte, which no path can hold.
    for (const char* bad : {"/x", "http://h/x", "file://host/x", "file:///%4", "file:///%zz", "file:///a?b", "file:///a%00"})
        EXPECT_FALSE(FileURL::fromAbsoluteString(bad)) << bad;
}

TEST(TextTests, CanonicalEquivalenceAndOrder)
{
    // The same word in two spellings: the accented e as one code point, and as a plain e followed
    // by a combining accent.
    const std::string composedE = "caf\xc3\xa9";
    const std::string decomposedE = "cafe\xcc\x81";
    EXPECT_TRUE(Text::canonicallyEqual(composedE, decomposedE));
    EXPECT_EQ(Text::compareCodePoints(composedE, decomposedE), 0);
    EXPECT_LT(Text::compareCodePoints("Zebra", "apple"), 0);  // upper case before lower case
    // An invalid byte in front is passed through and does not keep the rest from being composed.
    EXPECT_EQ(Text::composed("\xff" + decomposedE), "\xff" + composedE);
}

TEST(TextTests, LowerCasingIsLocaleIndependentAndKeepsInvalidBytes)
{
    EXPECT_EQ(Text::lowercased("/USERS/A/LIBRARY"), "/users/a/library");
    EXPECT_EQ(Text::lowercased("TITLE \xc3\x89"), "title \xc3\xa9");
    EXPECT_EQ(Text::lowercased("I\xc4\xb0"), "ii\xcc\x87");  // dotted capital I: full mapping, not Turkish
    EXPECT_EQ(Text::lowercased("A\xffZ"), "a\xffz");
}

TEST(TextTests, TrimsWhitespaceAndLineBreaks)
{
    // The end of the text holds a no-break space and a line separator, both outside ASCII, so
    // trimming has to know more than the ASCII blanks. The space inside stays.
    EXPECT_EQ(Text::trimmed(" \t\n a b \xc2\xa0\xe2\x80\xa8"), "a b");
    EXPECT_TRUE(Text::isBlank(" \r\n\t"));
    EXPECT_FALSE(Text::isBlank(" x "));
    EXPECT_EQ(Text::trimmed(""), "");
}

TEST(JsonTests, ReadersEnforceTypesAndRanges)
{
    const auto object = *Json::parse(R"({"s":"x","b":true,"i":5,"f":5.0,"h":5.5,"n":-1,"z":null,"big":18446744073709551615})");
    EXPECT_EQ(Json::required<std::string>(object, "s", Json::asString), "x");
    // A number written as 5.0 is accepted as an integer because nothing is lost, while 5.5 is
    // refused rather than rounded.
    EXPECT_EQ(Json::required<std::int64_t>(object, "f", Json::asInt64), 5);
    EXPECT_THROW(Json::required<std::int64_t>(object, "h", Json::asInt64), Json::DecodingError);
    EXPECT_THROW(Json::required<std::uint64_t>(object, "n", Json::asUInt64), Json::DecodingError);
    // This is the largest unsigned 64-bit value, 2^64 - 1. It fits the unsigned reader exactly and
    // is out of range for the signed one below.
    EXPECT_EQ(Json::required<std::uint64_t>(object, "big", Json::asUInt64), std::numeric_limits<std::uint64_t>::max());
    EXPECT_THROW(Json::required<std::int64_t>(object, "big", Json::asInt64), Json::DecodingError);
    EXPECT_THROW(Json::required<std::string>(object, "b", Json::asString), Json::DecodingError);
    EXPECT_THROW(Json::required<std::string>(object, "missing", Json::asString), Json::DecodingError);
    // For an optional member, null and absence both mean no value. A value of the wrong type is
    // still an error, as the last check shows.
    EXPECT_FALSE(Json::optional<std::string>(object, "z", Json::asString));
    EXPECT_FALSE(Json::optional<bool>(object, "missing", Json::asBool));
    EXPECT_THROW(Json::optional<bool>(object, "s", Json::asBool), Json::DecodingError);
}

TEST(JsonTests, DumpNeverThrowsOnInvalidUTF8)
{
    Json::json value = {{"name", std::string("a\xff")}};
    EXPECT_NO_THROW(Json::dump(value));
    // Malformed text gives an empty result and no exception, so callers have to test it before
    // use.
    EXPECT_FALSE(Json::parse("{not json"));
}

TEST(Text, DecimalIsPlainDigitsWhateverTheLocale)
{
    // German number formatting groups thousands with dots, so output that followed the locale
    // could read 1.234.567. The object has to stay alive while the checks run.
    const TestSupport::GermanNumericLocale german;
    EXPECT_EQ(Platform::Text::decimal(0), "0");
    EXPECT_EQ(Platform::Text::decimal(-42), "-42");
    EXPECT_EQ(Platform::Text::decimal(1234567), "1234567");
    // The smallest value has no positive counterpart in its type, so code that negated it before
    // writing the digits would overflow.
    EXPECT_EQ(Platform::Text::decimal(std::numeric_limits<long long>::min()), "-9223372036854775808");
}
