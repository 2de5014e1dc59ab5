#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The short size text every screen shows (1.5 KB, 230 MB): units of 1024, digits always in one
// fixed form ("." as the decimal point, no grouping) whatever the language or the C library's
// numeric locale; only a Korean locale writes the units differently.
namespace CleanerCore::ByteSizeFormatter {

// `localeIdentifier` such as "en_US", "de_DE" or "ko_KR"; any identifier beginning with "ko"
// (ignoring case) counts as Korean.
std::string string(std::int64_t byteCount, std::string_view localeIdentifier);

}  // namespace CleanerCore::ByteSizeFormatter
