#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ZireviDU {

// Reader of string tables in the strings-file form of old-style property lists:
//
//     /* comment */
//     "language.title" = "Language";
//     key = "text with \"escapes\", \n and \U00e9";
//
// A file that is a property list in braces ({ "a" = "b"; }) is read the same way. Text is UTF-8
// (a byte-order mark is skipped) or UTF-16 with a byte-order mark.
struct StringsFile {
    using Table = std::map<std::string, std::string, std::less<>>;

    // Larger files, and values nested deeper than this, do not parse.
    static constexpr std::size_t maximumByteCount = 4 * 1024 * 1024;
    static constexpr int maximumNesting = 64;

    // The table, or nothing when the bytes do not parse or the root is not a dictionary whose
    // keys and values are all texts.
    static std::optional<Table> parse(std::string_view bytes);
};

}  // namespace ZireviDU
