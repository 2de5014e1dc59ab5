/*
 * Turns the bytes of a strings file into a table of texts. The bytes are first checked for size
 * and brought to UTF-8, then read by a recursive-descent parser that keeps one position in the
 * text. Values that are not texts are still read to their end, so that syntax is checked
 * throughout, but one of them at the root rejects the whole table. Failure is an empty optional,
 * with no partial table and no reason given.
 */
#include "ZireviDU/Core/Localization/StringsFile.h"

#include "Platform/Foundation/Text.h"

#include <cstdint>
#include <variant>
#include <vector>

#include <unicode/unistr.h>

namespace ZireviDU {

namespace {

// A parsed value: a text, or any other property-list value (array, dictionary, data), which
// only matters as "not a text".
struct OtherValue {};
using Value = std::variant<std::string, OtherValue>;

// Holds only a view, so the text must outlive the parser. A reader that fails may leave position_
// in the middle of a token, so callers give up instead of trying another form; parseRoot is the
// one place that rewinds and tries again.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<StringsFile::Table> parseRoot()
    {
        skipBlank();
        const std::size_t start = position_;
        if (failed_) {
            return std::nullopt;
        }
        if (atEnd()) {
            return StringsFile::Table{};  // an empty strings file is an empty table
        }
        // An opening brace settles the form: if the dictionary does not parse, or another token
        // follows its closing brace, the text is not tried again as brace-less entries.
        if (peek() == '{') {
            auto table = parseDictionaryBody();
            skipBlank();
            return table && atEnd() && !rootHoldsOtherValues_ ? table : std::nullopt;
        }
        // A lone value is not a table; anything else is the brace-less strings-file form.
        if (auto value = parseValue(); value && (skipBlank(), atEnd())) {
            return std::nullopt;
        }
        // The trial read has moved position_ and may have set both flags, so all three go back
        // before the entries are read. For "a = b;" the trial takes "a" as a value, stops at "=",
        // and the entries start again at "a". The two counters need no reset, because each
        // increase is matched by a decrease on failure too.
        position_ = start;
        failed_ = false;
        rootHoldsOtherValues_ = false;
        auto table = parseEntries(std::nullopt);
        return table && atEnd() && !rootHoldsOtherValues_ ? table : std::nullopt;
    }

private:
    bool atEnd() const { return position_ >= text_.size(); }
    char peek() const { return text_[position_]; }

    void skipBlank()
    {
        while (!atEnd()) {
            const char c = peek();
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++position_;
            } else if (text_.substr(position_).starts_with("//")) {
                const std::size_t end = text_.find('\n', position_);
                position_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else if (text_.substr(position_).starts_with("/*")) {
                const std::size_t end = text_.find("*/", position_ + 2);
                if (end == std::string_view::npos) {
                    // An unclosed comment has no return value to report through, so it sets
                    // failed_ for parseEntryList to check; moving to the end stops the other
                    // loops.
                    failed_ = true;
                    position_ = text_.size();
                    return;
                }
                position_ = end + 2;
            } else {
                return;
            }
        }
    }

    // The slash is in the set, so "//" inside a bare word does not start a comment: a//b is one
    // text. Comments are recognised only between tokens, in skipBlank.
    static bool isUnquotedCharacter(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("_$+/:.-").find(c) != std::string_view::npos;
    }

    std::optional<std::string> parseText()
    {
        if (atEnd()) {
            return std::nullopt;
        }
        if (peek() == '"') {
            return parseQuoted();
        }
        const std::size_t start = position_;
        while (!atEnd() && isUnquotedCharacter(peek())) {
            ++position_;
        }
        // A bare word needs at least one character, while a quoted text may be empty.
        if (position_ == start) {
            return std::nullopt;
        }
        return std::string(text_.substr(start, position_ - start));
    }

    // The result is built in UTF-16 because escapes give UTF-16 units: the two halves of a
    // surrogate pair, written as two escapes, join into one character when converted back to
    // UTF-8. Text between escapes is converted a whole run at a time, from runStart to position_.
    // Scanning bytes for the quote and the backslash is sound, since neither occurs inside a
    // multi-byte UTF-8 character.
    std::optional<std::string> parseQuoted()
    {
        ++position_;  // opening quote
        icu::UnicodeString result;
        std::size_t runStart = position_;
        auto flushRun = [&] {
            result.append(icu::UnicodeString::fromUTF8(text_.substr(runStart, position_ - runStart)));
        };
        while (!atEnd()) {
            const char c = peek();
            if (c == '"') {
                flushRun();
                ++position_;
                std::string utf8;
                result.toUTF8String(utf8);
                return utf8;
            }
            if (c != '\\') {
                ++position_;
                continue;
            }
            // Must come before position_ moves, so that the run ends just short of the backslash.
            flushRun();
            ++position_;
            if (atEnd()) {
                return std::nullopt;
            }
            const char escaped = peek();
            ++position_;
            switch (escaped) {
            case 'n': result.append(u'\n'); break;
            case 't': result.append(u'\t'); break;
            case 'r': result.append(u'\r'); break;
            case 'a': result.append(u'\a'); break;
            case 'b': result.append(u'\b'); break;
            case 'f': result.append(u'\f'); break;
            case 'v': result.append(u'\v'); break;
            case 'U':
            case 'u': {
                std::uint32_t unit = 0;
                // Exactly four hexadecimal digits are required; fewer fail the whole text, and a
                // fifth is ordinary text.
                for (int digit = 0; digit < 4; ++digit) {
                    if (atEnd() || !std::isxdigit(static_cast<unsigned char>(peek()))) {
                        return std::nullopt;
                    }
                    const char h = peek();
                    // Setting bit 0x20 turns A to F into lower case. In 00e9 the "e" gives 14 and
                    // the "9" then gives 14 * 16 + 9 = 233, which is é.
                    unit = unit * 16 + static_cast<std::uint32_t>(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
                    ++position_;
                }
                result.append(static_cast<char16_t>(unit));
                break;
            }
            default:
                // Takes up to three octal digits and uses the number directly as a UTF-16 unit:
                // \101 is 64 + 0 + 1 = 65, the letter A.
                if (escaped >= '0' && escaped <= '7') {
                    std::uint32_t code = static_cast<std::uint32_t>(escaped - '0');
                    for (int digit = 1; digit < 3 && !atEnd() && peek() >= '0' && peek() <= '7'; ++digit) {
                        code = code * 8 + static_cast<std::uint32_t>(peek() - '0');
                        ++position_;
                    }
                    result.append(static_cast<char16_t>(code));
                } else {
                    // \" \\ \' and any other character stand for themselves.
                    --position_;
                    // The run restarts on the escaped character, which is then copied with the
                    // text after it. Stepping past it here keeps an escaped quote from ending the
                    // text, and the continue skips the reset below, which would drop the
                    // character.
                    runStart = position_;
                    ++position_;
                    continue;
                }
            }
            runStart = position_;
        }
        return std::nullopt;  // unterminated
    }

    // Dictionaries, arrays and data are checked for form and their content is dropped; only a text
    // keeps its value.
    std::optional<Value> parseValue()
    {
        skipBlank();
        if (atEnd()) {
            return std::nullopt;
        }
        switch (peek()) {
        case '{':
        case '(':
            return parseNested();
        case '<':
            return parseData() ? std::optional<Value>(OtherValue{}) : std::nullopt;
        default:
            if (auto text = parseText()) {
                return Value(std::move(*text));
            }
            return std::nullopt;
        }
    }

    // A dictionary or an array inside a value. Nesting is bounded: each level is a frame of this
    // recursive reader, and no string table needs more than a few.
    std::optional<Value> parseNested()
    {
        // With a bound of 64, the sixty-fifth open level fails. The braces of the root do not
        // count, because parseRoot calls parseDictionaryBody directly.
        if (nesting_ >= StringsFile::maximumNesting) {
            return std::nullopt;
        }
        ++nesting_;
        const bool parsed = peek() == '{' ? parseDictionaryBody().has_value() : parseArray();
        --nesting_;
        return parsed ? std::optional<Value>(OtherValue{}) : std::nullopt;
    }

    bool parseArray()
    {
        ++position_;
        while (true) {
            skipBlank();
            if (atEnd()) {
                return false;
            }
            if (peek() == ')') {
                ++position_;
                return true;
            }
            if (!parseValue()) {
                return false;
            }
            skipBlank();
            // A comma may stand before the closing parenthesis, so (a, b,) is read like (a, b);
            // two values with no comma between them fail.
            if (!atEnd() && peek() == ',') {
                ++position_;
            } else if (atEnd() || peek() != ')') {
                return false;
            }
        }
    }

    bool parseData()
    {
        const std::size_t end = text_.find('>', position_);
        if (end == std::string_view::npos) {
            return false;
        }
        for (char c : text_.substr(position_ + 1, end - position_ - 1)) {
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ' ' && c != '\n' && c != '\t' && c != '\r') {
                return false;
            }
        }
        position_ = end + 1;
        return true;
    }

    // Expects position_ on the opening brace. parseEntries also stops at the end of the text, so
    // the closing brace has to be checked here.
    std::optional<StringsFile::Table> parseDictionaryBody()
    {
        ++position_;
        auto table = parseEntries('}');
        if (!table || atEnd() || peek() != '}') {
            return std::nullopt;
        }
        ++position_;
        return table;
    }

    // Entries "key = value;" (or "key;", meaning the key is its own text) until `close` or the end.
    std::optional<StringsFile::Table> parseEntries(std::optional<char> close)
    {
        // The counting is kept apart from parseEntryList so that its early returns cannot leave
        // depth_ raised.
        ++depth_;
        auto table = parseEntryList(close);
        --depth_;
        return table;
    }

    std::optional<StringsFile::Table> parseEntryList(std::optional<char> close)
    {
        StringsFile::Table table;
        bool allTexts = true;
        while (true) {
            skipBlank();
            if (failed_) {
                return std::nullopt;
            }
            if (atEnd() || (close && peek() == *close)) {
                break;
            }
            auto key = parseText();
            if (!key) {
                return std::nullopt;
            }
            skipBlank();
            // Copied, not moved, because the key is still needed for the insertion below.
            Value value = *key;
            if (!atEnd() && peek() == '=') {
                ++position_;
                auto parsed = parseValue();
                if (!parsed) {
                    return std::nullopt;
                }
                value = std::move(*parsed);
                skipBlank();
            }
            if (atEnd() || peek() != ';') {
                return std::nullopt;
            }
            ++position_;
            if (auto* text = std::get_if<std::string>(&value)) {
                // A key that appears twice keeps its last text.
                table.insert_or_assign(std::move(*key), std::move(*text));
            } else {
                allTexts = false;
            }
        }
        // Only the root's own entries count here. A nested dictionary has already become an
        // OtherValue for its parent, which is enough to reject "a = (b); c = d;" as a whole.
        if (!allTexts && depth_ == 1) {
            rootHoldsOtherValues_ = true;
        }
        return table;
    }

    std::string_view text_;
    std::size_t position_ = 0;
    bool failed_ = false;
    int depth_ = 0;                      // dictionaries being read; the root is 1
    int nesting_ = 0;                    // dictionaries and arrays inside values being read
    bool rootHoldsOtherValues_ = false;  // the root dictionary holds a value that is not a text
};

// Without a byte-order mark the bytes are taken as UTF-8 and must be valid, since the later
// conversion to UTF-16 would silently put replacement characters in place of bad bytes.
std::optional<std::string> decodedText(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        const bool littleEndian = bytes[0] == '\xFF';
        icu::UnicodeString text;
        // Starts after the two-byte mark and takes whole pairs, so an odd last byte is ignored.
        // Little-endian E9 00 becomes 00 << 8 | E9, which is é. The unsigned casts keep bytes
        // above 7F from turning negative in the shift.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const auto first = static_cast<unsigned char>(bytes[i]);
            const auto second = static_cast<unsigned char>(bytes[i + 1]);
            text.append(static_cast<char16_t>(littleEndian ? (second << 8 | first) : (first << 8 | second)));
        }
        std::string utf8;
        text.toUTF8String(utf8);
        return utf8;
    }
    if (!Platform::Text::isValidUTF8(bytes)) {
        return std::nullopt;
    }
    return std::string(bytes);
}

}  // namespace

std::optional<StringsFile::Table> StringsFile::parse(std::string_view bytes)
{
    // Exactly 4,194,304 bytes still pass. The size is that of the raw bytes, before any decoding.
    if (bytes.size() > maximumByteCount) {
        return std::nullopt;
    }
    auto text = decodedText(bytes);
    if (!text) {
        return std::nullopt;
    }
    return Parser(*text).parseRoot();
}

}  // namespace ZireviDU
