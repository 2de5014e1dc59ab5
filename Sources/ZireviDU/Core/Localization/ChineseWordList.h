#pragma once

#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <span>
#include <string_view>

namespace ZireviDU {

// Words of the program's own Chinese texts that ICU's dictionary does not hold and parts into
// letters or shorter pieces ("预|览", "移|至", "文件|夹"): a line never breaks inside one. Empty for
// the other languages. The lists live in ChineseWordList.cpp; the ChineseWordCandidates tool
// prints the pieces to judge when the translations change.
std::span<const std::u16string_view> chineseWordsKeptWhole(AppLanguage language);

}  // namespace ZireviDU
