/*
 * Classifies single characters and repairs text that is not valid UTF-8, using ICU for both. The
 * two functions share no state.
 */
#include "CleanerCore/Export/ExportCharacters.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace CleanerCore::ExportCharacters {

bool isWhiteSpaceOrControl(char32_t scalar)
{
    const auto c = static_cast<UChar32>(scalar);
    // Both tests are needed: a no-break space is white space but not a control character, and
    // U+0000 is the reverse.
    return u_hasBinaryProperty(c, UCHAR_WHITE_SPACE) || u_charType(c) == U_CONTROL_CHAR;
}

std::string validUTF8(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    std::string result;
    int32_t copied = 0;  // bytes of `text` already in `result`
    for (int32_t i = 0; i < length;) {
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c >= 0)
            continue;
        // Copies the valid stretch before the bad bytes, then adds the replacement. For a, 0xFF, b
        // this appends "a" and U+FFFD and sets copied to 2, and the "b" is added after the loop.
        result.append(text.substr(static_cast<std::size_t>(copied), static_cast<std::size_t>(start - copied)));
        result += "\xEF\xBF\xBD";
        copied = i;
    }
    // Still 0 only if nothing was replaced, since a replacement moves it past at least one byte.
    if (copied == 0)
        return std::string(text);
    result.append(text.substr(static_cast<std::size_t>(copied)));
    return result;
}

}  // namespace CleanerCore::ExportCharacters
