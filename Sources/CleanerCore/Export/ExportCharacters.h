#pragma once

#include <string>
#include <string_view>

// Character rules shared by the placeholder detector and the CSV writer.
namespace CleanerCore::ExportCharacters {

// White space in the Unicode White_Space sense (tabs, line breaks, no-break and ideographic
// spaces…) or a control character (general category Cc).
bool isWhiteSpaceOrControl(char32_t scalar);
// The text with every byte that is not valid UTF-8 replaced by U+FFFD, so that a file name
// from disk can never make an export file invalid; valid text is returned unchanged.
std::string validUTF8(std::string_view text);

}  // namespace CleanerCore::ExportCharacters
