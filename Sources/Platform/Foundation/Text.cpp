/*
 * Works on UTF-8 byte strings through ICU: canonical composition, comparison, lower-casing,
 * trimming and number text. Composition and the non-ASCII path of lower-casing go through
 * mapValidRuns, which hands ICU only well-formed stretches; the comparisons build on composition.
 * Number text is made with std::to_chars, and fixedDecimal then swaps the point for a separator
 * that decimalSeparator looks up once per locale identifier and keeps in a mutex-guarded cache
 * shared by all threads.
 */
#include "Platform/Foundation/Text.h"

#include <charconv>
#include <map>
#include <mutex>
#include <iterator>

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace Platform::Text {
namespace {

// Applies `transform` to each maximal run of valid UTF-8 and copies invalid bytes unchanged.
template <typename Transform>
std::string mapValidRuns(std::string_view text, Transform transform)
{
    // For the bytes "ab", FF, "cd" the transform runs on "ab" and on "cd", and FF is copied
    // between the two results. Transforms may change the length, so the reserved size is only a
    // starting guess.
    std::string result;
    result.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t runStart = 0;
    int32_t i = 0;
    auto flush = [&](int32_t end) {
        if (end > runStart)
            result += transform(text.substr(static_cast<size_t>(runStart), static_cast<size_t>(end - runStart)));
    };
    while (i < length) {
        const int32_t start = i;
        UChar32 c;
        // U8_NEXT moves i forward even over an ill-formed sequence, which it reports as a negative
        // c, so the loop always ends and start..i spans exactly the bad bytes.
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            flush(start);
            result.append(text.substr(static_cast<size_t>(start), static_cast<size_t>(i - start)));
            runStart = i;
        }
    }
    // The last run has no invalid byte after it to trigger a flush; without this call, wholly
    // valid text would come back empty.
    flush(length);
    return result;
}

std::string toUTF8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

bool isValidUTF8(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0)
            return false;
    }
    return true;
}

std::string composed(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const auto* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return std::string(text);
    // Whole text cannot go to ICU at once, because fromUTF8 turns ill-formed bytes into U+FFFD and
    // the original bytes would be lost.
    return mapValidRuns(text, [nfc](std::string_view run) {
        UErrorCode error = U_ZERO_ERROR;
        const auto source = icu::UnicodeString::fromUTF8(icu::StringPiece(run.data(), static_cast<int32_t>(run.size())));
        // Text already in composed form keeps its own bytes and skips the conversion back from
        // UTF-16.
        if (nfc->isNormalized(source, error) && U_SUCCESS(error))
            return std::string(run);
        // ICU calls do nothing when handed a status that already holds a failure, so a failed
        // check must be cleared before normalizing.
        error = U_ZERO_ERROR;
        const auto normalized = nfc->normalize(source, error);
        return U_SUCCESS(error) ? toUTF8(normalized) : std::string(run);
    });
}

bool canonicallyEqual(std::string_view a, std::string_view b)
{
    // Equal bytes settle the answer without normalizing. Otherwise C3 A9 (é) and 65 CC 81 (e plus
    // combining acute) both compose to C3 A9 and count as equal.
    return a == b || composed(a) == composed(b);
}

int compareCodePoints(std::string_view a, std::string_view b)
{
    // UTF-8 byte order is code-point order.
    return composed(a).compare(composed(b));
}

std::string lowercased(std::string_view text)
{
    bool ascii = true;
    for (char c : text)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // Pure ASCII lower-cases the same way under the root locale, so it can be done byte by byte
    // without ICU.
    if (ascii) {
        std::string result(text);
        for (auto& c : result)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return result;
    }
    return mapValidRuns(text, [](std::string_view run) {
        auto source = icu::UnicodeString::fromUTF8(icu::StringPiece(run.data(), static_cast<int32_t>(run.size())));
        // The root locale keeps "I" becoming "i"; Turkish rules would give a dotless i.
        source.toLower(icu::Locale::getRoot());
        return toUTF8(source);
    });
}

bool isWhitespaceOrNewline(char32_t c)
{
    // Tab, the line feed to carriage return range and U+0085 are control characters by category,
    // so the separator test below would miss them. That test does take in the no-break space
    // U+00A0, but not the zero-width space U+200B, which is a format character.
    if (c == 0x09 || (c >= 0x0A && c <= 0x0D) || c == 0x85)
        return true;
    const auto category = u_charType(static_cast<UChar32>(c));
    return category == U_SPACE_SEPARATOR || category == U_LINE_SEPARATOR || category == U_PARAGRAPH_SEPARATOR;
}

std::string trimmed(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t start = 0;
    while (start < length) {
        int32_t next = start;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        // An invalid byte stops the trimming and stays in the result, here and in the backward
        // scan.
        if (c < 0 || !isWhitespaceOrNewline(static_cast<char32_t>(c)))
            break;
        start = next;
    }
    // The backward scan is bounded by start, so text made only of white space ends with both at
    // the same place and yields an empty string.
    int32_t end = length;
    while (end > start) {
        int32_t previous = end;
        UChar32 c;
        U8_PREV(bytes, start, previous, c);
        if (c < 0 || !isWhitespaceOrNewline(static_cast<char32_t>(c)))
            break;
        end = previous;
    }
    return std::string(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

bool isBlank(std::string_view text)
{
    return trimmed(text).empty();
}

std::string decimal(long long value)
{
    // The longest value, -9223372036854775808, takes 20 characters. std::to_chars writes no
    // terminator, so the returned end pointer sets the length.
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    return std::string(digits, end);
}

namespace {

std::string separatorFromLocaleData(std::string_view localeIdentifier)
{
    const icu::Locale locale(std::string(localeIdentifier).c_str());
    const std::string language = locale.getLanguage();
    if (language.empty() || locale.isBogus()) {
        return ".";
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(locale, status);
    // ICU falls back to the process's default locale for a language it has no data for; such a
    // text must not follow whatever the machine happens to be set to.
    const icu::Locale actual = symbols.getLocale(ULOC_ACTUAL_LOCALE, status);
    // Only languages are compared, so a regional identifier served from its parent language's data
    // still passes.
    if (U_FAILURE(status) || std::string_view(actual.getLanguage()) != language) {
        return ".";
    }
    std::string separator;
    symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(separator);
    return separator.empty() ? "." : separator;
}

}  // namespace

std::string decimalSeparator(std::string_view localeIdentifier)
{
    // Sizes are written for every row of long lists: the locale data is read once per identifier.
    static std::mutex mutex;
    // std::less<> allows lookup by string_view without building a string. The lock stays held
    // while ICU loads, so two threads never load the same identifier twice.
    static std::map<std::string, std::string, std::less<>> known;
    const std::lock_guard lock(mutex);
    if (auto found = known.find(localeIdentifier); found != known.end()) {
        return found->second;
    }
    return known.emplace(std::string(localeIdentifier), separatorFromLocaleData(localeIdentifier)).first->second;
}

std::string fixedDecimal(double value, int decimals, std::string_view localeIdentifier)
{
    // The largest double has 309 integer digits; with a sign and the point that makes 311, leaving
    // room for 89 decimals at that size.
    char digits[400];
    const auto end =
        std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed, decimals).ptr;
    std::string text(digits, end);
    // 1234.5 with two decimals for "de" goes from "1234.50" to "1234,50". With zero decimals, or
    // for an infinity or NaN, there is no point to replace.
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, decimalSeparator(localeIdentifier));
    }
    return text;
}

}  // namespace Platform::Text
