#include "ZireviDU/Core/Localization/LineBreakGuard.h"

#include "ZireviDU/Core/Localization/ChineseWordList.h"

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
constexpr char16_t noBreakSpace = 0x00A0;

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

// The places inside the listed words that ICU's dictionary would part ("预|览").
std::set<int32_t> placesInsideListedWords(const icu::UnicodeString& text, AppLanguage language)
{
    std::set<int32_t> inside;
    for (const std::u16string_view word : chineseWordsKeptWhole(language)) {
        const icu::UnicodeString listed(false, word.data(), static_cast<int32_t>(word.size()));
        for (int32_t at = text.indexOf(listed); at >= 0; at = text.indexOf(listed, at + 1)) {
            for (int32_t place = at + 1; place < at + listed.length(); ++place) {
                inside.insert(place);
            }
        }
    }
    return inside;
}

// The places inside Chinese and Japanese words where the plain line rules would allow a break.
std::set<int32_t> placesInsideWords(const icu::UnicodeString& source, AppLanguage language)
{
    const char* locale = breakLocale(language);
    if (locale == nullptr) {
        return {};
    }
    UErrorCode status = U_ZERO_ERROR;
    // Japanese phrases ("lw=phrase") keep particles with their word; the word breaker finds the
    // words of both languages with ICU's dictionary, and Chinese adds the words it lacks.
    const icu::Locale lineLocale = language == AppLanguage::japanese ? icu::Locale("ja@lw=phrase") : icu::Locale(locale);
    std::unique_ptr<icu::BreakIterator> plain(icu::BreakIterator::createLineInstance(icu::Locale(locale), status));
    std::unique_ptr<icu::BreakIterator> lines(icu::BreakIterator::createLineInstance(lineLocale, status));
    std::unique_ptr<icu::BreakIterator> words(icu::BreakIterator::createWordInstance(icu::Locale(locale), status));
    if (U_FAILURE(status) || !plain || !lines || !words) {
        return {};
    }
    // Where a layout following the plain rules could break, and where a reader expects a break.
    const std::set<int32_t> plainBreaks = boundaries(*plain, source);
    const std::set<int32_t> lineBreaks = boundaries(*lines, source);
    const std::set<int32_t> wordBreaks = boundaries(*words, source);
    const std::set<int32_t> listed = placesInsideListedWords(source, language);

    std::set<int32_t> inside;
    for (int32_t index = 0; index < source.length();) {
        const UChar32 character = source.char32At(index);
        const int32_t next = source.moveIndex32(index, 1);
        if (next < source.length()) {
            const UChar32 following = source.char32At(next);
            // A break the plain rules allow inside a word (or a phrase): hold the two together.
            const bool wanted = wordBreaks.contains(next) && lineBreaks.contains(next) && !listed.contains(next) &&
                                (language != AppLanguage::japanese || beginsJapanesePhrase(character, following));
            if (plainBreaks.contains(next) && !wanted && isWordCharacter(character) && isWordCharacter(following)) {
                inside.insert(next);
            }
        }
        index = next;
    }
    return inside;
}

bool isDigit(UChar32 character) { return u_charType(character) == U_DECIMAL_DIGIT_NUMBER; }

bool isLetter(UChar32 character) { return u_isalpha(character) != 0; }

// A separator inside a number: a decimal or group mark ("1,234", "69,5", "1 234", "1'000").
bool separatesDigits(UChar32 character)
{
    return character == u',' || character == u'.' || character == u'\'' || character == 0x00A0 || character == 0x202F ||
           character == 0x2009 || character == 0x066B || character == 0x066C;
}

// A letter the plain line rules part from a number before it (ideographs, kana, Hangul): "9|件".
bool breaksAfterNumber(UChar32 character)
{
    switch (u_getIntPropertyValue(character, UCHAR_LINE_BREAK)) {
    case U_LB_IDEOGRAPHIC:
    case U_LB_CONDITIONAL_JAPANESE_STARTER:
    case U_LB_H2:
    case U_LB_H3:
    case U_LB_JL:
    case U_LB_JV:
    case U_LB_JT: return true;
    default: return false;
    }
}

// The blanks where a count would part from what it counts: after a number (digits with their
// separators, not the end of a word such as "IPv4") and before a word ("12 items", "9 个项目").
// A layout breaks after any blank whatever follows it, so these become no-break spaces.
std::set<int32_t> blanksAfterCounts(const icu::UnicodeString& source, std::set<int32_t>& joinedLetters)
{
    std::set<int32_t> blanks;
    const int32_t length = source.length();
    const auto continuesNumber = [&](int32_t at) {
        return isDigit(source.char32At(at)) ||
               (separatesDigits(source.char32At(at)) && at + 1 < length && isDigit(source.char32At(at + 1)));
    };
    for (int32_t start = 0; start < length;) {
        if (!isDigit(source.char32At(start))) {
            start = source.moveIndex32(start, 1);
            continue;
        }
        int32_t end = start;
        while (end < length && continuesNumber(end)) {
            end = source.moveIndex32(end, 1);
        }
        const UChar32 before = start > 0 ? source.char32At(source.moveIndex32(start, -1)) : U_SENTINEL;
        const bool standsAlone = before == U_SENTINEL || !isLetter(before) || breaksAfterNumber(before);
        if (standsAlone && end + 1 < length && source.charAt(end) == u' ' && isLetter(source.char32At(end + 1))) {
            blanks.insert(end);
        } else if (standsAlone && end < length && breaksAfterNumber(source.char32At(end))) {
            joinedLetters.insert(end);  // "9件": the plain rules allow a break before the ideograph
        }
        start = end;
    }
    return blanks;
}

}  // namespace

std::u16string wordBoundaryLineBreaks(std::u16string_view text, AppLanguage language)
{
    if (text.empty()) {
        return {};
    }
    const icu::UnicodeString source(false, text.data(), static_cast<int32_t>(text.size()));
    std::set<int32_t> joined = placesInsideWords(source, language);
    const std::set<int32_t> blanks = blanksAfterCounts(source, joined);
    std::u16string result;
    result.reserve(text.size() + joined.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (joined.contains(static_cast<int32_t>(index))) {
            result.push_back(wordJoiner);
        }
        result.push_back(blanks.contains(static_cast<int32_t>(index)) ? noBreakSpace : text[index]);
    }
    return result;
}

std::string wordBoundaryLineBreaks(std::string_view text, AppLanguage language)
{
    const icu::UnicodeString source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    const std::u16string guarded =
        wordBoundaryLineBreaks(std::u16string_view(source.getBuffer(), static_cast<std::size_t>(source.length())), language);
    std::string result;
    icu::UnicodeString(false, guarded.data(), static_cast<int32_t>(guarded.size())).toUTF8String(result);
    return result;
}

}  // namespace ZireviDU
