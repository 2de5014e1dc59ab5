/*
 * Reduces text to a form in which case and accents no longer count, whole or word by word. ASCII
 * text is lowered byte by byte, while other text goes through ICU as UTF-16 and back. Both sides
 * of a comparison must be folded, since the result can differ from the input even where no case or
 * accent is involved.
 */
#include "ZireviDU/Core/Cleanup/SearchFolding.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace ZireviDU::SearchFolding {
namespace {

bool isASCII(std::string_view text)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // as ASCII.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string foldedASCII(std::string_view text)
{
    std::string result(text);
    for (auto& c : result) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

}  // namespace

std::string folded(std::string_view text)
{
    if (isASCII(text))
        return foldedASCII(text);
    UErrorCode status = U_ZERO_ERROR;
    const auto* nfd = icu::Normalizer2::getNFDInstance(status);
    auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // Folding first, so that marks a folding produces (U+0130 gives "i" and U+0307) go too.
    unicode.foldCase(U_FOLD_CASE_DEFAULT);
    // "É" has become "é" by now and splits into "e" and U+0301, which the loop below drops. If ICU
    // supplies no normalizer, the text stays case-folded but is not split.
    if (U_SUCCESS(status))
        unicode = nfd->normalize(unicode, status);
    icu::UnicodeString stripped;
    for (int32_t i = 0; i < unicode.length();) {
        const UChar32 c = unicode.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK)
            stripped.append(c);
        // Characters beyond U+FFFF take two UTF-16 units, so a step of one would land in the
        // middle of a pair.
        i += U16_LENGTH(c);
    }
    // The text is not composed again: Hangul syllables, for example, come out as separate jamo.
    std::string result;
    stripped.toUTF8String(result);
    return result;
}

std::vector<std::string> foldedWords(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    std::size_t i = 0;
    // Words are cut from the original bytes and folded afterwards, because folding can change
    // their length. Two spaces in a row give an end equal to the start, so no empty word is added.
    auto endWord = [&](std::size_t end) {
        if (end > start)
            words.push_back(folded(text.substr(start, end - start)));
    };
    while (i < text.size()) {
        UChar32 c = 0;
        auto next = static_cast<int32_t>(i);
        U8_NEXT(text.data(), next, static_cast<int32_t>(text.size()), c);
        // U8_NEXT yields a negative value for an invalid sequence, which therefore stays inside
        // the word.
        if (c >= 0 && u_isUWhiteSpace(c)) {
            endWord(i);
            start = static_cast<std::size_t>(next);
        }
        i = static_cast<std::size_t>(next);
    }
    endWord(text.size());
    return words;
}

}  // namespace ZireviDU::SearchFolding
