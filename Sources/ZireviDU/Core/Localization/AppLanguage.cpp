/*
 * Maps the interface languages to and from their codes, picks the language to start in, and turns
 * an English catalogue text into the text to show. One table, indexed by the enumerator's value,
 * answers the code and name queries and also supplies the codes that system identifiers are
 * matched against. The starting language comes from the stored code, else from the first preferred
 * identifier that matches, else it is English. Localized texts pass through one memo shared by the
 * whole process, except Korean ones, which are returned as they came.
 */
#include "ZireviDU/Core/Localization/AppLanguage.h"

#include "Platform/Preferences/Preferences.h"
#include "ZireviDU/Core/Localization/LocalizedTextMemo.h"
#include "ZireviDU/Core/Localization/PluralForms.h"
#include "ZireviDU/Core/Localization/RedozuEnglishCopyTranslations.h"
#include "ZireviDU/Core/Localization/SystemPreferredLanguages.h"

#include <algorithm>
#include <cctype>

namespace ZireviDU {

namespace {

struct LanguageRow {
    AppLanguage language;
    std::string_view code;
    std::string_view displayName;
};

// The rows must stand in the order of the AppLanguage enumerators, because rowOf uses the
// enumerator's value as the index: simplifiedChinese is 3 and so has to be the fourth row. A new
// language needs its row at the matching position and a larger array size both here and in
// allAppLanguages.
constexpr std::array<LanguageRow, 8> languageRows{{
    {AppLanguage::korean, "ko", "한국어"},
    {AppLanguage::english, "en", "English"},
    {AppLanguage::japanese, "ja", "日本語"},
    {AppLanguage::simplifiedChinese, "zh-Hans", "简体中文"},
    {AppLanguage::traditionalChinese, "zh-Hant", "繁體中文"},
    {AppLanguage::spanish, "es", "Español"},
    {AppLanguage::french, "fr", "Français"},
    {AppLanguage::german, "de", "Deutsch"},
}};

const LanguageRow& rowOf(AppLanguage language)
{
    return languageRows[static_cast<std::size_t>(language)];
}

std::string asciiLowercased(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// The predicate is handed an unsigned char because the <cctype> functions are undefined for
// negative values, which UTF-8 bytes can have where char is signed. Empty text gives true, so
// isRegionSubtag checks the length as well.
bool isAllOf(std::string_view text, int (*predicate)(int))
{
    return std::all_of(text.begin(), text.end(), [predicate](unsigned char c) { return predicate(c) != 0; });
}

// A region subtag: two letters or three digits.
bool isRegionSubtag(std::string_view part)
{
    return (part.size() == 2 && isAllOf(part, std::isalpha)) || (part.size() == 3 && isAllOf(part, std::isdigit));
}

// The parts are views into the given text, so that string must outlive the result. Empty parts are
// dropped: "zh--TW" gives "zh" and "TW", and "-" gives nothing.
std::vector<std::string_view> nonEmptyParts(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('-', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start) {
            parts.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

// A script subtag outranks the region, so "zh-Hans-HK" is simplified although "zh-HK" alone is
// traditional. With neither a script nor one of the three regions below, as in plain "zh", the
// result is simplified.
AppLanguage chineseScriptOrRegion(const std::vector<std::string_view>& parts)
{
    auto holds = [&parts](std::string_view subtag) {
        return std::any_of(parts.begin(), parts.end(),
                           [subtag](std::string_view part) { return asciiLowercased(part) == subtag; });
    };
    if (holds("hant")) {
        return AppLanguage::traditionalChinese;
    }
    if (holds("hans")) {
        return AppLanguage::simplifiedChinese;
    }
    // The search starts after the first part because "zh" is itself two letters long and would be
    // taken for the region. This needs at least one part, which the caller has checked.
    auto region = std::find_if(parts.begin() + 1, parts.end(), isRegionSubtag);
    if (region != parts.end()) {
        std::string upper(*region);
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (upper == "TW" || upper == "HK" || upper == "MO") {
            return AppLanguage::traditionalChinese;
        }
    }
    return AppLanguage::simplifiedChinese;
}

// Tries the whole identifier against the codes, then only its first part: "zh_Hans" becomes
// "zh-hans" and matches a row at once, while "en-GB" matches none and is settled by "en".
std::optional<AppLanguage> languageMatchingPreferredIdentifier(std::string_view identifier)
{
    std::string normalized(identifier);
    std::replace(normalized.begin(), normalized.end(), '_', '-');

    const std::string lowered = asciiLowercased(normalized);
    for (const LanguageRow& row : languageRows) {
        if (lowered == asciiLowercased(row.code)) {
            return row.language;
        }
    }

    // These are views into normalized, which therefore must not change or go away while they are
    // in use.
    const std::vector<std::string_view> parts = nonEmptyParts(normalized);
    if (parts.empty()) {
        return std::nullopt;
    }
    const std::string first = asciiLowercased(parts.front());
    if (first == "zh") {
        return chineseScriptOrRegion(parts);
    }
    for (const LanguageRow& row : languageRows) {
        // The code needs no lowercasing here: the mixed-case codes contain a hyphen, which a
        // single part cannot, and the others are lower case already.
        if (first == row.code) {
            return row.language;
        }
    }
    return std::nullopt;
}

}  // namespace

const std::array<AppLanguage, 8>& allAppLanguages()
{
    static constexpr std::array<AppLanguage, 8> all{
        AppLanguage::korean,  AppLanguage::english, AppLanguage::japanese, AppLanguage::simplifiedChinese,
        AppLanguage::traditionalChinese, AppLanguage::spanish, AppLanguage::french, AppLanguage::german};
    return all;
}

std::string_view rawValue(AppLanguage language) { return rowOf(language).code; }

std::optional<AppLanguage> appLanguageFromRawValue(std::string_view code)
{
    for (const LanguageRow& row : languageRows) {
        if (row.code == code) {
            return row.language;
        }
    }
    return std::nullopt;
}

std::string_view displayName(AppLanguage language) { return rowOf(language).displayName; }

std::string_view resourceLanguageCode(AppLanguage language) { return rowOf(language).code; }

// The language tag parser reads "zh-Hans" as a language with a script; the plain constructor is
// used only if that parser reports an error.
icu::Locale locale(AppLanguage language)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale result = icu::Locale::forLanguageTag(std::string(rawValue(language)), status);
    return U_SUCCESS(status) ? result : icu::Locale(std::string(rawValue(language)).c_str());
}

// The order of the list decides, not the closeness of the match: "pt-BR", "fr-CA", "de" gives
// French, since "pt" matches no row and "fr" comes before the exact "de".
AppLanguage preferredDefaultAppLanguage(const std::vector<std::string>& preferredIdentifiers)
{
    for (const std::string& identifier : preferredIdentifiers) {
        if (auto language = languageMatchingPreferredIdentifier(identifier)) {
            return *language;
        }
    }
    return AppLanguage::english;
}

AppLanguage preferredDefaultAppLanguage()
{
    return preferredDefaultAppLanguage(systemPreferredLanguages());
}

AppLanguage persistedAppLanguage(const Platform::Preferences& preferences,
                                 const std::vector<std::string>& preferredIdentifiers)
{
    if (auto language = Platform::parsedText(preferences, appLanguageStorageKey, appLanguageFromRawValue)) {
        return *language;
    }
    return preferredDefaultAppLanguage(preferredIdentifiers);
}

std::string localizedEnglishCopy(AppLanguage language, std::string_view english)
{
    // Returning before the memo is reached keeps Korean texts from taking up room in it.
    if (language == AppLanguage::korean) {
        return std::string(english);
    }
    // Lists repeat their texts row after row, and both ways of making them run regular expressions.
    static LocalizedTextMemo memo(4096);
    // The language is passed along with the text because the same English text has a different
    // result in each language.
    return memo.text(language, english, [language](std::string_view text) {
        return language == AppLanguage::english ? PluralForms::englishAgreeing(text)
                                                : RedozuEnglishCopyTranslations::translate(text, language);
    });
}

}  // namespace ZireviDU
