/*
 * Builds an English text in which opaque values are held apart as one-character tokens, and puts
 * the values back once the text has been translated. A token encodes an index into values_, so
 * text_ and values_ have meaning only together. The localized path sends text_, tokens included,
 * through the translation and restores the values in its result; the English path restores them
 * directly.
 */
#include "ZireviDU/Core/Localization/EnglishCopy.h"

#include <charconv>

namespace ZireviDU {

namespace {

// Opaque value n travels as the single code point U+F0000 + n (Supplementary Private Use
// Area-A): one character, so a lazy capture takes it whole, and nothing in any table matches it.
constexpr char32_t firstToken = 0xF0000;
// The range ends at U+FFFFD because the last two code points of the plane, U+FFFFE and U+FFFFF,
// are noncharacters.
constexpr std::size_t tokenCapacity = 0xFFFE;

// Writes the code point as four bytes of UTF-8: index 5 is U+F0005, which becomes F3 B0 80 85.
std::string tokenFor(std::size_t index)
{
    const char32_t codePoint = firstToken + static_cast<char32_t>(index);
    return {static_cast<char>(0xF0 | (codePoint >> 18)), static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)), static_cast<char>(0x80 | (codePoint & 0x3F))};
}

// The index of the token starting at `position`, if one does.
std::optional<std::size_t> tokenAt(std::string_view text, std::size_t position)
{
    if (position + 4 > text.size() || static_cast<unsigned char>(text[position]) != 0xF3) {
        return std::nullopt;
    }
    // The lead byte 0xF3 carries the top bits 3, so decoding starts from there and adds six bits
    // for each of the three bytes that follow.
    char32_t codePoint = 0x3;
    for (std::size_t i = 1; i < 4; ++i) {
        const auto byte = static_cast<unsigned char>(text[position + i]);
        if ((byte & 0xC0) != 0x80) {
            return std::nullopt;
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    // 0xF3 also leads characters below the token range, such as the variation selectors from
    // U+E0100, so the lead byte alone does not prove a token.
    if (codePoint < firstToken || codePoint >= firstToken + tokenCapacity) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(codePoint - firstToken);
}

}  // namespace

EnglishCopy EnglishCopy::format(std::string_view pattern, std::initializer_list<TranslationArgument> arguments)
{
    const std::vector<TranslationArgument> values(arguments);
    EnglishCopy copy;
    std::size_t literalStart = 0;
    for (std::size_t open = pattern.find('{'); open != std::string_view::npos; open = pattern.find('{', open + 1)) {
        const std::size_t close = pattern.find('}', open);
        if (close == std::string_view::npos) {
            break;
        }
        std::size_t index = 0;
        const char* first = pattern.data() + open + 1;
        const char* last = pattern.data() + close;
        const auto [end, error] = std::from_chars(first, last, index);
        // The braces must hold nothing but a number that has an argument, so "{}", "{x}" and
        // "{1a}" are passed over. literalStart stays put, which lets the skipped text go out with
        // the next literal piece. The search resumes right after this brace, so "{{0}" still fills
        // the inner placeholder.
        if (first == last || error != std::errc() || end != last || index >= values.size()) {
            continue;
        }
        copy.append(pattern.substr(literalStart, open - literalStart));
        copy.append(values[index]);
        literalStart = close + 1;
        open = close;
    }
    copy.append(pattern.substr(literalStart));
    return copy;
}

EnglishCopy& EnglishCopy::append(std::string_view literal)
{
    text_.append(literal);
    return *this;
}

EnglishCopy& EnglishCopy::append(const TranslationArgument& argument)
{
    // A value that is not opaque joins the text the translation sees, and so does an opaque one
    // once the tokens have run out.
    if (!argument.isOpaque() || values_.size() >= tokenCapacity) {
        text_.append(argument.value);
        return *this;
    }
    text_.append(tokenFor(values_.size()));
    values_.push_back(argument.value);
    return *this;
}

EnglishCopy& EnglishCopy::append(const EnglishCopy& other)
{
    // The other copy's tokens index its own values_; copied as bytes they would point at this
    // copy's values. Each value is therefore looked up there and appended afresh.
    for (std::size_t position = 0; position < other.text_.size();) {
        if (auto index = tokenAt(other.text_, position); index && *index < other.values_.size()) {
            append(TranslationArgument::path(other.values_[*index]));
            position += 4;
        } else {
            text_.push_back(other.text_[position]);
            ++position;
        }
    }
    return *this;
}

// Since each token carries its index, a translation may reorder or repeat them. A token whose
// index has no value here is copied through unchanged.
std::string EnglishCopy::restoringValues(std::string_view translated) const
{
    std::string result;
    result.reserve(translated.size());
    for (std::size_t position = 0; position < translated.size();) {
        if (auto index = tokenAt(translated, position); index && *index < values_.size()) {
            result.append(values_[*index]);
            position += 4;
        } else {
            result.push_back(translated[position]);
            ++position;
        }
    }
    return result;
}

std::string EnglishCopy::english() const { return restoringValues(text_); }

std::string EnglishCopy::localized(AppLanguage language) const
{
    return restoringValues(localizedEnglishCopy(language, text_));
}

}  // namespace ZireviDU
