#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The short size text every screen shows (1.5 KB, 230 MB): units of 1024, no grouping, and the
// decimal point the language writes ("1,5 KB" in German, Spanish and French; "1.5 KB" in English,
// Korean, Japanese and Chinese), whatever the C library's numeric locale. Korean writes the units without a blank; French writes Ko, Mo, Go, To; below a
// kilobyte the word for bytes is the locale's language's, agreeing with the count ("1 byte",
// "512 octets", "0 バイト"). A no-break space (U+00A0) stands between the number and its unit, so
// that no line parts them. Exports never go through it: they write plain byte counts.
namespace CleanerCore::ByteSizeFormatter {

// `localeIdentifier` such as "en_US", "de_DE" or "ko_KR"; any identifier beginning with "ko"
// (ignoring case) counts as Korean.
std::string string(std::int64_t byteCount, std::string_view localeIdentifier);

}  // namespace CleanerCore::ByteSizeFormatter
