#pragma once

#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <string>
#include <string_view>

namespace ZireviDU {

// Chinese and Japanese have no spaces, so a text layout that follows the plain Unicode line
// rules may break between any two ideographs or kana, even inside a word ("確/認", "ス/キャン").
// This returns the UTF-8 text with a WORD JOINER (U+2060, invisible and zero-width) at every
// place inside a word where such a break would be allowed, so that a wrapped heading or button
// breaks only between words (ICU's dictionary word boundaries; Japanese also keeps its phrases
// together). Texts in the other languages are returned unchanged. For display only: ids, copies
// and accessible names keep the text itself.
std::string wordBoundaryLineBreaks(std::string_view text, AppLanguage language);

// The same for UTF-16 text.
std::u16string wordBoundaryLineBreaks(std::u16string_view text, AppLanguage language);

}  // namespace ZireviDU
