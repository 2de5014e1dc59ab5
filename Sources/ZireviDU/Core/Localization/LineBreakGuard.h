#pragma once

#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <string>
#include <string_view>

namespace ZireviDU {

// Chinese and Japanese have no spaces, so a text layout that follows the plain Unicode line
// rules may break between any two ideographs or kana, even inside a word ("確/認", "ス/キャン").
// This returns the UTF-8 text with a WORD JOINER (U+2060, invisible and zero-width) at every
// place inside a word where such a break would be allowed, so that a wrapped heading or button
// breaks only between words (ICU's dictionary word boundaries, and in Chinese the program's own
// words that the dictionary lacks, see ChineseWordList.h; Japanese also keeps its phrases
// together). In every language a count stays with what it counts: the blank after a number and
// before a word becomes a NO-BREAK SPACE (U+00A0: "12 items", "9 个项目"; a layout breaks after
// any plain blank, joiner or not), and a joiner holds a number to an ideograph, kana or Hangul
// letter right after it ("9件"). Sizes hold to their unit with a no-break space already.
// For display only: ids, copies and accessible names keep the text itself.
std::string wordBoundaryLineBreaks(std::string_view text, AppLanguage language);

// The same for UTF-16 text.
std::u16string wordBoundaryLineBreaks(std::u16string_view text, AppLanguage language);

}  // namespace ZireviDU
