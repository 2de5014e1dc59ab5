#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/locid.h>

namespace Platform {
class Preferences;
}

namespace ZireviDU {

// The eight interface languages, in the order every picker lists them. The raw value is the
// language code, which is also the name of the language's string-table folder.
enum class AppLanguage { korean, english, japanese, simplifiedChinese, traditionalChinese, spanish, french, german };

// The preference key under which the chosen language's code is stored.
inline constexpr std::string_view appLanguageStorageKey = "redozu.language";

const std::array<AppLanguage, 8>& allAppLanguages();

// "ko", "en", "ja", "zh-Hans", "zh-Hant", "es", "fr", "de".
std::string_view rawValue(AppLanguage language);
// Exactly the eight codes, byte for byte ("EN" or "zh_Hans" give none).
std::optional<AppLanguage> appLanguageFromRawValue(std::string_view code);

// The language's name in itself ("日本語", "Deutsch"); the same in every interface language.
std::string_view displayName(AppLanguage language);
std::string_view resourceLanguageCode(AppLanguage language);
icu::Locale locale(AppLanguage language);

// The language of the first identifier (BCP 47 or POSIX style: "en-GB", "zh_TW",
// "zh-Hant-HK") that names one of the eight; English when none does.
AppLanguage preferredDefaultAppLanguage(const std::vector<std::string>& preferredIdentifiers);
// The same over the system's current preferred languages (read at every call).
AppLanguage preferredDefaultAppLanguage();

// The stored choice when the preferences hold one of the eight codes under
// appLanguageStorageKey; otherwise the preferred default of the given list.
AppLanguage persistedAppLanguage(const Platform::Preferences& preferences,
                                 const std::vector<std::string>& preferredIdentifiers);

// The text to show for an English catalogue text: unchanged for Korean, with its nouns agreeing
// with their numbers for English, translated through the language's tables for the six others.
// A text asked for again in the same language is not made again (see LocalizedTextMemo).
std::string localizedEnglishCopy(AppLanguage language, std::string_view english);

}  // namespace ZireviDU
