/*
 * Checks an English text that remembers which of its parts are values, so that translating the
 * sentence leaves them alone. Formatting puts arguments into numbered slots, and the lookup text
 * carries paths and sizes as tokens but counts as digits; the localised result shows the values
 * again. Some tests send the same sentence through the lookup as plain text, to show how a size or
 * path would be rewritten. The last one checks that templates made for a particular count still
 * match.
 */
#include "ZireviDU/Core/Localization/EnglishCopy.h"
#include "ZireviDU/Core/Localization/RedozuEnglishCopyTranslations.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZireviDU;
using Argument = TranslationArgument;

namespace {

// The size arrives as finished text, so a test can pick one with a point in it, the character that
// translation may change.
EnglishCopy recoveredSummary(std::string size)
{
    return EnglishCopy::format("{0} of {1} requested items recovered, {2} failed · {3}.",
                               {Argument::count(2), Argument::count(5), Argument::count(1), Argument::byteSize(std::move(size))});
}

}  // namespace

TEST(EnglishCopy, FormatsOnceAndKeepsValuesApartFromTheText)
{
    // Slots are filled in a single pass: the {1} inside the path and the {0} inside the plain text
    // are values and stay as typed. {5} has no argument and {x} is not a number, so both stay as
    // well.
    const EnglishCopy copy = EnglishCopy::format("{1} at {0} ({2}, {5}) {x}",
                                                 {Argument::path("/a/{1}"), Argument::plain("{0}%@"), Argument::count(3)});
    EXPECT_EQ(copy.english(), "{0}%@ at /a/{1} (3, {5}) {x}");
    EXPECT_EQ(copy.lookupText().find("/a/"), std::string::npos);  // the path travels as a token
    EXPECT_NE(copy.lookupText().find("(3, "), std::string::npos);  // counts stay digits

    EnglishCopy built("Free space ");
    built.append(Argument::byteSize("12 GB")).append(" left");
    EXPECT_EQ(built.english(), "Free space 12 GB left");
    EnglishCopy joined = EnglishCopy::format("{0} · ", {Argument::errorMessage("disk full")});
    joined.append(built);
    EXPECT_EQ(joined.english(), "disk full · Free space 12 GB left");
    // Korean is not one of the table languages, so it gives the English text back.
    EXPECT_EQ(joined.localized(AppLanguage::korean), joined.english());
}

TEST(EnglishCopy, ByteSizeSurvivesTheLookupInEveryTableLanguage)
{
    // Japanese and Chinese name the 5 requested items before the 2 recovered, so each translation
    // has to place the counts itself. The size keeps its point in 4.5 even where the sentence ends
    // in a Chinese full stop.
    const std::pair<AppLanguage, const char*> expected[] = {
        {AppLanguage::french, "Espace libéré pour 2 sur 5 éléments demandés, 1 en échec · 4.5 GB."},
        {AppLanguage::german, "2 von 5 angeforderten Elementen haben Speicherplatz freigegeben, 1 fehlgeschlagen · 4.5 GB."},
        {AppLanguage::japanese, "5 件のリクエスト項目中 2 件で容量を解放、1 件失敗 · 4.5 GB."},
        {AppLanguage::simplifiedChinese, "5 个请求项中的 2 个已释放空间，1 个失败 · 4.5 GB。"},
        {AppLanguage::spanish, "Se liberó espacio en 2 de 5 elementos solicitados, 1 con error · 4.5 GB."},
        {AppLanguage::traditionalChinese, "5 個請求項目中的 2 個已釋放空間，1 個失敗 · 4.5 GB。"},
    };
    for (const auto& [language, text] : expected) {
        EXPECT_EQ(recoveredSummary("4.5 GB").localized(language), text) << rawValue(language);
    }
    EXPECT_EQ(recoveredSummary("4.5 GB").localized(AppLanguage::english),
              "2 of 5 requested items recovered, 1 failed · 4.5 GB.");
    // The same sentence as plain text is cut at the size's full stop, which is why sizes travel as tokens.
    EXPECT_EQ(localizedEnglishCopy(AppLanguage::simplifiedChinese, recoveredSummary("4.5 GB").english()),
              "5 个请求项中的 2 个已释放空间，1 个失败 · 4。5 GB.");
}

TEST(EnglishCopy, PathsAreShownAsTheyAreOnDisk)
{
    // The paths passed in below contain ordinary words, so they would show a translation step that
    // reached them.
    const auto openedParent = [](std::string path) {
        return EnglishCopy::format("The item no longer exists, so the parent folder was opened.\n{0}",
                                   {Argument::path(std::move(path))});
    };
    EXPECT_EQ(openedParent("/home/a/Lichtbilder").localized(AppLanguage::german),
              "Das Element existiert nicht mehr, daher wurde der übergeordnete Ordner geöffnet.\n/home/a/Lichtbilder");
    // English words in the path must stay a folder name, even though the sentence around them
    // becomes French.
    EXPECT_EQ(openedParent("/home/a/Review notes").localized(AppLanguage::french),
              "L’élément n’existe plus, le dossier parent a donc été ouvert.\n/home/a/Review notes");
    // A path already written in the target language has to come through unchanged too.
    EXPECT_EQ(openedParent("/home/a/重复的候选项").localized(AppLanguage::simplifiedChinese),
              "该项目不再存在，因此父文件夹已打开。\n/home/a/重复的候选项");
    // Unprotected, the same path would be rewritten by the German term fix.
    EXPECT_EQ(localizedEnglishCopy(AppLanguage::german, openedParent("/home/a/Lichtbilder").english()),
              "Das Element existiert nicht mehr, daher wurde der übergeordnete Ordner geöffnet.\n/home/a/Hellbilder");
}

TEST(EnglishCopy, CountsStillMatchTemplatesThatNameTheCount)
{
    // Shared by the singular and plural sentences, which differ just in their opening words.
    const std::string tail =
        " because of the current filters. Adjust filters to reveal and deselect hidden items, or cancel cleanup "
        "before moving items to Trash.";
    // Expected texts are taken from each language's own table, so rewording a translation needs no
    // change here.
    for (AppLanguage language : tableLanguages()) {
        const LanguageTranslationData& data = languageTranslationData(language);
        // Finds a row by the start of its pattern, which saves repeating the long rest. When no
        // row has that start the result is empty and cannot equal a real translation.
        auto manualText = [&](std::string_view patternStart) {
            const auto row = std::find_if(data.manualTemplates.begin(), data.manualTemplates.end(),
                                          [&](const TemplateTranslationRow& r) { return r.pattern.starts_with(patternStart); });
            return row == data.manualTemplates.end() ? std::string() : row->text;
        };
        // Template results are post-processed (the Simplified Chinese word for the Trash, say).
        const LanguageTranslationTables& tables = *RedozuEnglishCopyTranslations::tables(language);
        // The singular pattern names the digit 1 itself, so its text has no count to fill in.
        const std::string singular =
            RedozuEnglishCopyTranslations::postProcess(manualText("^1 hidden selected item is included"), tables);
        // The plural pattern captures its count, so the 2 is filled in first and the finished
        // sentence is then post-processed.
        const std::string plural = RedozuEnglishCopyTranslations::postProcess(
            fillPlaceholders(manualText("^(.+?) hidden selected items are included"), {std::string("2")}), tables);
        // If counts travelled as tokens, as paths do, the literal 1 in the pattern would not match
        // and the singular template could not apply.
        EXPECT_EQ(EnglishCopy::format("{0} hidden selected item is included" + tail, {Argument::count(1)}).localized(language),
                  singular)
            << rawValue(language);
        EXPECT_EQ(EnglishCopy::format("{0} hidden selected items are included" + tail, {Argument::count(2)}).localized(language),
                  plural)
            << rawValue(language);
    }
}
