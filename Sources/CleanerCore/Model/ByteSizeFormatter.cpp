#include "CleanerCore/Model/ByteSizeFormatter.h"

#include "Platform/Foundation/Text.h"

#include <unicode/plurrule.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <charconv>

namespace CleanerCore::ByteSizeFormatter {
namespace {

using Units = std::array<std::string_view, 6>;

constexpr Units englishUnits{"bytes", "KB", "MB", "GB", "TB", "PB"};
constexpr Units koreanUnits{"byte", "KB", "MB", "GB", "TB", "PB"};
// French counts in octets: Ko, Mo, Go, To, Po are what a French reader expects.
constexpr Units frenchUnits{"octets", "Ko", "Mo", "Go", "To", "Po"};

bool isKorean(std::string_view localeIdentifier)
{
    return Platform::Text::lowercased(localeIdentifier).starts_with("ko");
}

// The word for a count of bytes below one kilobyte, in the locale's language and in the form the
// count takes there ("1 byte", "0 octet", "2 Bytes"); English for any language not listed.
struct ByteWord {
    std::string_view language;
    std::string_view one;
    std::string_view other;
};

constexpr std::array<ByteWord, 7> byteWords{{
    {"ja", "バイト", "バイト"},
    {"zh-hant", "位元組", "位元組"},
    {"zh-tw", "位元組", "位元組"},
    {"zh", "字节", "字节"},
    {"es", "byte", "bytes"},
    {"fr", "octet", "octets"},
    {"de", "Byte", "Bytes"},
}};

// Plural rules of the listed languages (the last slot English), built once and only read after.
const icu::PluralRules* pluralRules(std::size_t slot, std::string_view language)
{
    static std::array<std::once_flag, byteWords.size() + 1> once;
    static std::array<std::unique_ptr<icu::PluralRules>, byteWords.size() + 1> rules;
    std::call_once(once[slot], [&] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::PluralRules> built(
            icu::PluralRules::forLocale(icu::Locale(std::string(language).c_str()), status));
        if (U_SUCCESS(status)) {
            rules[slot] = std::move(built);
        }
    });
    return rules[slot].get();
}

// The position in byteWords of the locale's language; byteWords.size() for any other language.
std::size_t languageSlot(std::string_view localeIdentifier)
{
    std::string identifier = Platform::Text::lowercased(localeIdentifier);
    std::replace(identifier.begin(), identifier.end(), '_', '-');
    for (std::size_t index = 0; index < byteWords.size(); ++index) {
        const std::string language(byteWords[index].language);
        if (identifier == language || identifier.starts_with(language + "-")) {
            return index;
        }
    }
    return byteWords.size();
}

bool isFrench(std::string_view localeIdentifier)
{
    const std::size_t slot = languageSlot(localeIdentifier);
    return slot < byteWords.size() && byteWords[slot].language == "fr";
}

std::string_view byteWord(std::int64_t count, std::string_view localeIdentifier)
{
    const std::size_t slot = languageSlot(localeIdentifier);
    const ByteWord word = slot < byteWords.size() ? byteWords[slot] : ByteWord{"en", "byte", "bytes"};
    const icu::PluralRules* rules = pluralRules(slot, word.language);
    if (rules == nullptr) {
        return count == 1 ? word.one : word.other;
    }
    return rules->select(static_cast<int32_t>(count)) == UNICODE_STRING_SIMPLE("one") ? word.one : word.other;
}

// Fixed-point text with `precision` decimals. std::to_chars rounds the exact binary value
// correctly, as the C library's "%.Nf" does, but never consults the numeric locale.
std::string fixed(double value, int precision)
{
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, precision);
    return std::string(buffer.data(), result.ptr);
}

std::string integer(std::int64_t value)
{
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// "12.0" -> "12", "1.50" -> "1.5", "1.05" stays.
std::string trimmed(std::string text)
{
    if (text.find('.') == std::string::npos)
        return text;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

std::string formattedValue(double value, std::string_view localeIdentifier)
{
    if (value >= 100)
        return fixed(value, 0);
    std::string text = trimmed(fixed(value, value >= 10 ? 1 : 2));
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, Platform::Text::decimalSeparator(localeIdentifier));
    return text;
}

// A no-break space holds the number to its unit: a wrapped line never ends with "30" and puts
// "MB" on the next.
constexpr std::string_view noBreakSpace = "\u00A0";

std::string withUnit(std::string number, std::string_view unit, bool korean)
{
    if (!korean)
        number += noBreakSpace;
    number += unit;
    return number;
}

}  // namespace

std::string string(std::int64_t byteCount, std::string_view localeIdentifier)
{
    const bool korean = isKorean(localeIdentifier);
    const auto& units = korean ? koreanUnits : isFrench(localeIdentifier) ? frenchUnits : englishUnits;
    if (byteCount < 1024) {
        const auto count = byteCount < 0 ? 0 : byteCount;
        return withUnit(integer(count), korean ? units[0] : byteWord(count, localeIdentifier), korean);
    }
    auto value = static_cast<double>(byteCount);
    std::size_t unit = 0;
    while (unit + 1 < units.size() && (unit == 0 || value >= 1024)) {
        value /= 1024;
        ++unit;
    }
    return withUnit(formattedValue(value, localeIdentifier), units[unit], korean);
}

}  // namespace CleanerCore::ByteSizeFormatter
