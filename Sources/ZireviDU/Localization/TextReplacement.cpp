/*
 * Replaces substrings and composes Unicode in UTF-8 text, returning new strings. The replacement
 * compares bytes, so a target that is canonically equivalent but encoded differently is not found
 * unless both texts are composed first.
 */
#include "ZireviDU/Localization/TextReplacement.h"

#include <algorithm>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace ZireviDU {

std::string replacingOccurrences(std::string_view text, std::string_view target, std::string_view replacement)
{
    // An empty target would be found at `from` without moving it on, and the loop would never end.
    if (target.empty()) {
        return std::string(text);
    }
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t found = text.find(target); found != std::string_view::npos; found = text.find(target, from)) {
        result.append(text, from, found - from);
        result.append(replacement);
        // Resuming after the match prevents overlaps: replacing "aa" by "b" in "aaa" gives "ba".
        // Inserted text is not searched again.
        from = found + target.size();
    }
    result.append(text, from);
    return result;
}

std::string canonicalComposition(std::string_view text)
{
    if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80; })) {
        return std::string(text);  // ASCII is always composed
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        return std::string(text);
    }
    const icu::UnicodeString source = icu::UnicodeString::fromUTF8(text);
    if (nfc->isNormalized(source, status) && U_SUCCESS(status)) {
        // Returning the input avoids a round trip through UTF-16, which would alter ill-formed
        // bytes.
        return std::string(text);
    }
    // ICU calls do nothing when handed a status that already holds a failure, so it is reset
    // before normalising.
    status = U_ZERO_ERROR;
    const icu::UnicodeString composed = nfc->normalize(source, status);
    std::string result;
    if (U_FAILURE(status)) {
        return std::string(text);
    }
    composed.toUTF8String(result);
    return result;
}

}  // namespace ZireviDU
