/*
 * Copies a text with its matches replaced, searching on after each match, so inserted text is not
 * searched: "aaa" with "aa" replaced by "b" gives "ba".
 */
#include "ZireviDU/Core/Localization/TextReplacement.h"

namespace ZireviDU {

std::string replacingOccurrences(std::string_view text, std::string_view target, std::string_view replacement)
{
    // An empty target matches everywhere without advancing, so the loop would never end.
    if (target.empty()) {
        return std::string(text);
    }
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t found = text.find(target); found != std::string_view::npos; found = text.find(target, from)) {
        result.append(text, from, found - from);
        result.append(replacement);
        from = found + target.size();
    }
    result.append(text, from);
    return result;
}

}  // namespace ZireviDU
