/*
 * Checks how the app language is chosen and stored. Locale environment variables become a list of
 * language identifiers, the first identifier that maps to a supported language gives the default,
 * and a valid stored code overrides the list; English is the last resort. The tests cover these
 * steps with in-memory preferences and a made-up environment, so the machine's own locale plays no
 * part in the choice.
 */
#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/Core/Localization/SystemPreferredLanguages.h"

#include "Platform/Preferences/InMemoryPreferences.h"

#include <gtest/gtest.h>

#include <map>

using namespace ZireviDU;

TEST(AppLanguage, CodesNamesAndOrder)
{
    std::vector<std::string> codes;
    for (AppLanguage language : allAppLanguages()) {
        codes.emplace_back(rawValue(language));
        // The raw value is the form in which a choice is stored, so each one has to parse back to
        // its own language.
        EXPECT_EQ(appLanguageFromRawValue(rawValue(language)), language);
        EXPECT_EQ(resourceLanguageCode(language), rawValue(language));
    }
    // The vectors are compared element by element, so moving a language within the list fails as
    // surely as renaming its code.
    EXPECT_EQ(codes, (std::vector<std::string>{"ko", "en", "ja", "zh-Hans", "zh-Hant", "es", "fr", "de"}));
    EXPECT_EQ(displayName(AppLanguage::traditionalChinese), "繁體中文");
    EXPECT_EQ(displayName(AppLanguage::spanish), "Español");
    for (const char* notACode : {"EN", "zh-hans", "zh_Hans", "", "english"}) {
        EXPECT_EQ(appLanguageFromRawValue(notACode), std::nullopt) << notACode;
    }
    EXPECT_STREQ(locale(AppLanguage::simplifiedChinese).getScript(), "Hans");
    // Saved choices are found under this key; changing it would lose them.
    EXPECT_EQ(appLanguageStorageKey, "redozu.language");
}

TEST(AppLanguage, PreferredIdentifierMatching)
{
    struct Case {
        const char* identifier;
        std::optional<AppLanguage> expected;
    };
    const auto traditional = AppLanguage::traditionalChinese;
    const auto simplified = AppLanguage::simplifiedChinese;
    // Identifiers are split at - or _, ignoring case and empty parts, and the first part has to be
    // the whole language code, so "eng" matches nothing. For zh, Hant wins, then Hans, then the
    // regions TW, HK and MO; the rest is simplified. So zh-Hans-TW is simplified, while
    // zh-Hans-Hant is traditional.
    const Case cases[] = {
        {"zh-TW", traditional},  {"zh_HK", traditional},       {"zh-Hant", traditional},
        {"zh-MO", traditional},  {"zh-Latn-TW", traditional},  {"zh-yue-HK", traditional},
        {"zh-hant-cn", traditional}, {"zh-Hans-Hant", traditional},
        {"zh", simplified},      {"zh-CN", simplified},        {"zh-SG", simplified},
        {"zh-419", simplified},  {"zh-Hans-TW", simplified},   {"ZH_HANS", simplified},
        {"EN", AppLanguage::english}, {"en_US", AppLanguage::english}, {"En-gb", AppLanguage::english},
        {"-en--GB", AppLanguage::english}, {"fr-CA", AppLanguage::french}, {"de-AT", AppLanguage::german},
        {"eng", std::nullopt},   {"english", std::nullopt},     {"pt-BR", std::nullopt},
        {"ru", std::nullopt},    {"", std::nullopt},            {"-", std::nullopt},
    };
    for (const Case& testCase : cases) {
        // A one-entry list maps to the entry's language, or falls back to English.
        const AppLanguage expected = testCase.expected.value_or(AppLanguage::english);
        // Falling back to English looks the same as matching English; the list with a second entry
        // below tells the two apart.
        EXPECT_EQ(preferredDefaultAppLanguage({testCase.identifier}), expected) << testCase.identifier;
        // An entry that maps nothing is skipped in favour of the next one.
        if (!testCase.expected) {
            EXPECT_EQ(preferredDefaultAppLanguage({testCase.identifier, "ja"}), AppLanguage::japanese);
        }
    }
    EXPECT_EQ(preferredDefaultAppLanguage({}), AppLanguage::english);
    EXPECT_EQ(preferredDefaultAppLanguage({"pt-BR", "ja-JP"}), AppLanguage::japanese);
}

TEST(AppLanguage, PersistedChoiceWinsOnlyWhenItIsACode)
{
    Platform::InMemoryPreferences preferences;
    EXPECT_EQ(persistedAppLanguage(preferences, {"de-DE"}), AppLanguage::german);
    preferences.setString(appLanguageStorageKey, "ja");
    EXPECT_EQ(persistedAppLanguage(preferences, {"de-DE"}), AppLanguage::japanese);
    // Stored codes need exact case, unlike system identifiers: JA is ignored here although EN
    // matches above. The choice then moves on to the preferred list, where pt maps to nothing and
    // fr is taken.
    for (const char* ignored : {"JA", "", "klingon"}) {
        preferences.setString(appLanguageStorageKey, ignored);
        EXPECT_EQ(persistedAppLanguage(preferences, {"pt", "fr"}), AppLanguage::french) << ignored;
        EXPECT_EQ(persistedAppLanguage(preferences, {}), AppLanguage::english) << ignored;
    }
    preferences.setBool(appLanguageStorageKey, true);  // a value of another type is no choice
    EXPECT_EQ(persistedAppLanguage(preferences, {"es"}), AppLanguage::spanish);
}

TEST(AppLanguage, PreferredLanguagesFromTheLocaleEnvironment)
{
    using Environment = std::map<std::string, std::string>;
    struct Case {
        Environment environment;
        std::vector<std::string> languages;
        AppLanguage language;
    };
    // LANGUAGE is a colon-separated list that goes first, followed by one of LC_ALL, LC_MESSAGES
    // and LANG: the first that is set and not empty. Encodings and modifiers are cut, so
    // fr_FR.UTF-8@euro becomes fr_FR, and C, POSIX and empty entries are dropped. Unsupported
    // entries such as pt_BR stay in the list and are passed over when the language is chosen.
    const Case cases[] = {
        {{{"LANG", "zh_TW.UTF-8"}}, {"zh_TW"}, AppLanguage::traditionalChinese},
        {{{"LANGUAGE", "pt_BR:ja"}, {"LANG", "de_DE.UTF-8"}}, {"pt_BR", "ja", "de_DE"}, AppLanguage::japanese},
        {{{"LC_ALL", "fr_FR.UTF-8@euro"}, {"LC_MESSAGES", "es_ES"}, {"LANG", "de_DE"}}, {"fr_FR"}, AppLanguage::french},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "de_DE"}}, {"es_ES"}, AppLanguage::spanish},
        {{{"LANG", "C.UTF-8"}}, {}, AppLanguage::english},
        {{{"LANGUAGE", "POSIX::C"}, {"LANG", "POSIX"}}, {}, AppLanguage::english},
        {{{"LANGUAGE", "zh_CN.GB2312:"}}, {"zh_CN"}, AppLanguage::simplifiedChinese},
        {{}, {}, AppLanguage::english},
    };
    for (const Case& testCase : cases) {
        // Returning nullopt for a missing name keeps an unset variable apart from one set to an
        // empty string. The lambda refers to testCase, so it must not outlive this pass of the
        // loop.
        const EnvironmentReader environment = [&testCase](const std::string& name) -> std::optional<std::string> {
            auto found = testCase.environment.find(name);
            return found == testCase.environment.end() ? std::nullopt : std::optional<std::string>(found->second);
        };
        const std::vector<std::string> languages = systemPreferredLanguages(environment);
        EXPECT_EQ(languages, testCase.languages);
        EXPECT_EQ(preferredDefaultAppLanguage(languages), testCase.language);
    }
}

TEST(AppLanguage, EnglishAndKoreanShowTheTextUnchanged)
{
    // A caller that passes English text for Korean gets English back, so Korean wording has to be
    // supplied by other means.
    for (AppLanguage language : {AppLanguage::english, AppLanguage::korean}) {
        for (const char* text : {"Keeper", "3 items", "Why is this listed?", ""}) {
            EXPECT_EQ(localizedEnglishCopy(language, text), text);
        }
    }
}
