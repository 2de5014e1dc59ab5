#include "ZireviDU/Core/Localization/LineBreakGuard.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/unistr.h>

#include <memory>
#include <set>

namespace ZireviDU {

namespace {

constexpr char16_t wordJoiner = 0x2060;

const char* breakLocale(AppLanguage language)
{
    switch (language) {
    case AppLanguage::japanese: return "ja";
    case AppLanguage::simplifiedChinese: return "zh_Hans";
    case AppLanguage::traditionalChinese: return "zh_Hant";
    default: return nullptr;
    }
}

std::set<int32_t> boundaries(icu::BreakIterator& iterator, const icu::UnicodeString& text)
{
    iterator.setText(text);
    std::set<int32_t> found;
    for (int32_t position = iterator.first(); position != icu::BreakIterator::DONE; position = iterator.next()) {
        found.insert(position);
    }
    return found;
}

bool isWordCharacter(UChar32 character)
{
    const int8_t type = u_charType(character);
    return type == U_OTHER_LETTER || type == U_MODIFIER_LETTER || type == U_UPPERCASE_LETTER ||
           type == U_LOWERCASE_LETTER || type == U_DECIMAL_DIGIT_NUMBER;
}

enum class Kana { hiragana, katakana, han, other };

Kana kanaOf(UChar32 character)
{
    if (character == 0x30FC) {  // the prolonged sound mark ends katakana words
        return Kana::katakana;
    }
    UErrorCode status = U_ZERO_ERROR;
    switch (uscript_getScript(character, &status)) {
    case USCRIPT_HIRAGANA: return Kana::hiragana;
    case USCRIPT_KATAKANA: return Kana::katakana;
    case USCRIPT_HAN: return Kana::han;
    default: return Kana::other;
    }
}

// Where a Japanese phrase (bunsetsu) may begin: after its particles or endings in hiragana, or
// where katakana and kanji meet ("ダウンロード|項目"). A break between two kanji of a compound
// ("変更|日"), before the hiragana that end a word ("確認|して") or inside them ("くだ|さい")
// parts what a reader takes as one. Stands in for the phrase rules where ICU has none.
bool beginsJapanesePhrase(UChar32 before, UChar32 after)
{
    const Kana first = kanaOf(before);
    const Kana second = kanaOf(after);
    if (first == Kana::hiragana) {
        return second != Kana::hiragana;
    }
    return first != second && first != Kana::other && second != Kana::other && second != Kana::hiragana;
}

}  // namespace

std::u16string wordBoundaryLineBreaks(std::u16string_view text, AppLanguage language)
{
    const char* locale = breakLocale(language);
    if (locale == nullptr || text.empty()) {
        return std::u16string(text);
    }
    const icu::UnicodeString source(false, text.data(), static_cast<int32_t>(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    // Japanese phrases ("lw=phrase") keep particles with their word; the word breaker finds the
    // words of both languages with ICU's dictionary.
    const icu::Locale lineLocale = language == AppLanguage::japanese ? icu::Locale("ja@lw=phrase") : icu::Locale(locale);
    std::unique_ptr<icu::BreakIterator> plain(icu::BreakIterator::createLineInstance(icu::Locale(locale), status));
    std::unique_ptr<icu::BreakIterator> lines(icu::BreakIterator::createLineInstance(lineLocale, status));
    std::unique_ptr<icu::BreakIterator> words(icu::BreakIterator::createWordInstance(icu::Locale(locale), status));
    if (U_FAILURE(status) || !plain || !lines || !words) {
        return std::u16string(text);
    }
    // Where a layout following the plain rules could break, and where a reader expects a break.
    const std::set<int32_t> plainBreaks = boundaries(*plain, source);
    const std::set<int32_t> lineBreaks = boundaries(*lines, source);
    const std::set<int32_t> wordBreaks = boundaries(*words, source);

    std::u16string result;
    result.reserve(text.size() + text.size() / 2);
    for (int32_t index = 0; index < source.length();) {
        const UChar32 character = source.char32At(index);
        const int32_t next = source.moveIndex32(index, 1);
        result.append(text.substr(static_cast<std::size_t>(index), static_cast<std::size_t>(next - index)));
        if (next < source.length()) {
            const UChar32 following = source.char32At(next);
            // A break the plain rules allow inside a word (or a phrase): hold the two together.
            const bool wanted = wordBreaks.contains(next) && lineBreaks.contains(next) &&
                                (language != AppLanguage::japanese || beginsJapanesePhrase(character, following));
            if (plainBreaks.contains(next) && !wanted && isWordCharacter(character) && isWordCharacter(following)) {
                result.push_back(wordJoiner);
            }
        }
        index = next;
    }
    return result;
}

std::string wordBoundaryLineBreaks(std::string_view text, AppLanguage language)
{
    if (breakLocale(language) == nullptr) {
        return std::string(text);
    }
    const icu::UnicodeString source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    const std::u16string guarded =
        wordBoundaryLineBreaks(std::u16string_view(source.getBuffer(), static_cast<std::size_t>(source.length())), language);
    std::string result;
    icu::UnicodeString(false, guarded.data(), static_cast<int32_t>(guarded.size())).toUTF8String(result);
    return result;
}

}  // namespace ZireviDU
