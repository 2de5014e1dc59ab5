/*
 * Checks that remembering translated texts never changes what a caller reads. The first test
 * drives a small memo directly and counts how often a text is really made; the second compares
 * localizedEnglishCopy with the same steps called straight from the translation code.
 */
#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/Core/Localization/LocalizedTextMemo.h"
#include "ZireviDU/Core/Localization/PluralForms.h"
#include "ZireviDU/Core/Localization/RedozuEnglishCopyTranslations.h"

#include <gtest/gtest.h>

using namespace ZireviDU;

TEST(LocalizedTextMemo, KeepsEachLanguagesTextsApartAndStaysWithinItsBound)
{
    LocalizedTextMemo memo(2);
    int made = 0;
    // Builds makers that leave their tag in the text and count their calls. When "other" is passed
    // and "fr:a" still comes back, the text was remembered and the maker did not run.
    const auto tagged = [&made](std::string_view tag) {
        return [&made, tag](std::string_view key) {
            ++made;
            return std::string(tag) + ":" + std::string(key);
        };
    };
    EXPECT_EQ(memo.text(AppLanguage::french, "a", tagged("fr")), "fr:a");
    EXPECT_EQ(memo.text(AppLanguage::german, "a", tagged("de")), "de:a");
    EXPECT_EQ(memo.text(AppLanguage::french, "a", tagged("other")), "fr:a");
    EXPECT_EQ(made, 2);
    // A third text in a full language starts it over; every text still comes back right.
    memo.text(AppLanguage::french, "b", tagged("fr"));
    memo.text(AppLanguage::french, "c", tagged("fr"));
    EXPECT_LE(memo.size(AppLanguage::french), 2u);
    EXPECT_EQ(memo.text(AppLanguage::french, "a", tagged("fr")), "fr:a");
    // French has overflowed by now, yet the German text is still the remembered one: each language
    // fills up on its own.
    EXPECT_EQ(memo.text(AppLanguage::german, "a", tagged("other")), "de:a");
}

// Asked again, in any order of languages, a text reads as the pipeline makes it the first time.
TEST(LocalizedTextMemo, RepeatedTextsReadAsMadeAfreshInEveryLanguage)
{
    const char* const texts[] = {"Duplicate group 12 · 5 copies", "Duplicate group 12 · 1 copies",
                                 "0 selected / 4 selectable · 4 extra copies", "Keeper"};
    // Goes around localizedEnglishCopy: English only gets its plurals agreed, and a language
    // without tables keeps the English text.
    const auto afresh = [](AppLanguage language, const std::string& text) {
        if (language == AppLanguage::english) {
            return PluralForms::englishAgreeing(text);
        }
        const LanguageTranslationTables* tables = RedozuEnglishCopyTranslations::tables(language);
        return tables ? RedozuEnglishCopyTranslations::translate(text, *tables) : text;
    };
    // The second round asks for texts that were already served once.
    for (int round = 0; round < 2; ++round) {
        for (AppLanguage language : allAppLanguages()) {
            for (const std::string text : texts) {
                EXPECT_EQ(localizedEnglishCopy(language, text), afresh(language, text)) << rawValue(language) << " " << text;
            }
        }
    }
    EXPECT_NE(localizedEnglishCopy(AppLanguage::french, texts[0]), localizedEnglishCopy(AppLanguage::german, texts[0]));
    EXPECT_EQ(localizedEnglishCopy(AppLanguage::english, texts[1]), "Duplicate group 12 · 1 copy");
}
