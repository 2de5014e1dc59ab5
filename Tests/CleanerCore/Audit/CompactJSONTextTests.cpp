/*
 * Compares the compact JSON writer with the JSON library's own output, over a table of plain
 * values and a table of cleanup candidates. The first test sets the library as the reference for
 * text made from a JSON value. The second leans on that: it compares the text written straight
 * from a candidate with the text of the candidate's JSON value, so a field added to one path but
 * not the other shows up as a difference.
 */
#include "CleanerCore/Audit/CompactJSONText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using CleanerCore::compactJSONText;
using nlohmann::json;

// Whatever the value, the text is the library's own compact text, byte for byte: the lines a
// clean writes are read back by the library.
TEST(CompactJSONTextTests, WritesWhatTheLibraryWrites)
{
    // The bytes ff and fe occur nowhere in valid UTF-8, so both must be replaced.
    const std::string notUTF8 = std::string("cache-") + '\xff' + '\xfe' + ".tmp";
    // The first two bytes of a three-byte sequence, cut short by an ordinary letter that must
    // survive the replacement.
    const std::string cutSequence = std::string("\xed\x95") + "x";
    // The numbers cover both ends of the integer range and floats that must keep their form:
    // 787000000.0 is written with its ".0" and -0.0 with its sign. The string with an inner NUL
    // gets an explicit length of 10, since a plain literal would end at the NUL.
    const json cases[] = {
        json::object(),
        json::array(),
        nullptr,
        true,
        false,
        0,
        -1,
        std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::uint64_t>::max(),
        0.1,
        -0.0,
        787000000.0,
        787000000.5,
        1e300,
        "",
        "plain",
        "quote \" backslash \\ slash /",
        "\b\f\n\r\t",
        std::string("\x01\x1f\x7f", 3),
        std::string("nul\0inside", 10),
        "한국어 캐시 파일",
        "日本語 ✓ 😀",
        notUTF8,
        cutSequence,
        json::array({1, "two", json::array({3.5, nullptr}), json::object({{"k", false}})}),
        json::object({{"kind", "move"},
                      {"candidate", json::object({{"id", "userCaches:/home/a/.cache/x"},
                                                  {"sizeBytes", 4096},
                                                  {"lastModified", 787000000.25},
                                                  {"displayName", notUTF8}})},
                      {"device", std::uint64_t{2049}},
                      {"key \"quoted\"\n", -42},
                      {notUTF8, "a key that is not UTF-8"}}),
    };
    for (const auto& value : cases) {
        // An indent of -1 selects compact text and false leaves non-ASCII characters unescaped.
        // The replace handler is needed because the default one throws on text that is not UTF-8.
        const auto expected = value.dump(-1, ' ', false, json::error_handler_t::replace);
        EXPECT_EQ(compactJSONText(value), expected) << expected;
    }
}

// A candidate's text, written straight from its fields, is the text of its JSON value: every
// optional field present or absent, a name that is not UTF-8, an application cache context.
TEST(CompactJSONTextTests, WritesACandidateAsItsJSONValue)
{
    using namespace CleanerCore;
    const auto url = Platform::FileURL::fileURLWithPath("/home/a/.cache/cache \"x\" 한");
    const FileResourceIdentity fullIdentity{"2049:77@787000000.125", "dev:2049", false, 4096, 8192,
                                            std::uint64_t{77}, std::uint64_t{2049}, Platform::Date{787000000.125},
                                            Platform::Date{787000001.5}};
    const FileResourceIdentity sparseIdentity{std::nullopt, "dev:1", true};
    const auto context = AppCacheContext::make(AppCacheContainerKind::groupContainer, "group.example", "com.example",
                                               std::nullopt, "Example", AppCacheRunningState::running,
                                               AppCacheIdentitySource::groupContainerPossibleMatch);
    const std::string notUTF8 = std::string("name-") + '\xff';
    // Between them the rows leave out and fill in the name, date, identity and context, and use a
    // date before the reference point, -5.5.
    const CleanupCandidate cases[] = {
        CleanupCandidate::make(url, std::nullopt, CleanupCategory::userCaches, 16, std::nullopt, std::nullopt, true,
                               CleanupSafety::safe, false, std::nullopt),
        CleanupCandidate::make(url, notUTF8, CleanupCategory::userCaches, 1 << 30, Platform::Date{787000000.25},
                               fullIdentity, false, CleanupSafety::caution, true, std::nullopt),
        CleanupCandidate::make(url, "Shown\tname", CleanupCategory::userCaches, 0, Platform::Date{-5.5}, sparseIdentity,
                               true, CleanupSafety::safe, false, context),
    };
    for (const auto& candidate : cases)
        EXPECT_EQ(compactJSONText(candidate), compactJSONText(nlohmann::json(candidate))) << candidate.displayName;
}
