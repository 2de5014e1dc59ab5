/*
 * Checks the texts that the English-to-other-language lookup returns, first with the built-in
 * tables and then with small tables assembled inside the tests. One table of language, English
 * text and expected text drives both the row-by-row check and the concurrent check, so a row added
 * there extends both. The assembled tables go through LanguageTranslationTables::build and single
 * out one rule at a time: which stage answers, how placeholders are filled, how patterns match and
 * how accented letters compare. A text that no row or pattern covers is expected back unchanged,
 * and replacement pairs run on exact and template results but not on manual exact texts.
 */
#include "ZireviDU/Core/Localization/EnglishCopy.h"
#include "ZireviDU/Core/Localization/RedozuEnglishCopyTranslations.h"

#include <gtest/gtest.h>

#include <thread>

using namespace ZireviDU;
namespace Translations = RedozuEnglishCopyTranslations;

namespace {

// Builds tables from plain pairs, where the first string is the key, pattern or text to replace
// and the second is what it becomes. The flags are the same for every row, so tests that use this
// helper differ only in their strings. The patterns land in manualTemplates, not in the shared
// pattern list that firstMatchingSharedPattern searches.
LanguageTranslationTables tablesWith(std::vector<std::pair<std::string, std::string>> manualExact,
                                     std::vector<std::pair<std::string, std::string>> exact,
                                     std::vector<std::pair<std::string, std::string>> templates,
                                     std::vector<std::pair<std::string, std::string>> pairs)
{
    LanguageTranslationData data;
    for (auto& [english, text] : manualExact) {
        data.manualExact.push_back({english, text, false, false});
    }
    for (auto& [english, text] : exact) {
        data.exact.push_back({english, text, false, false});
    }
    for (auto& [pattern, text] : templates) {
        data.manualTemplates.push_back({pattern, text, std::nullopt, false});
    }
    for (auto& [from, to] : pairs) {
        data.postProcessing.push_back({from, to, false});
    }
    // The shared data is empty, so a translation seen in these tests can only come from the rows
    // the test passed in.
    return LanguageTranslationTables::build(data, SharedTranslationData{});
}

struct Vector {
    AppLanguage language;
    const char* english;
    const char* expected;
};

const auto ja = AppLanguage::japanese;
const auto zhHans = AppLanguage::simplifiedChinese;
const auto zhHant = AppLanguage::traditionalChinese;
const auto es = AppLanguage::spanish;
const auto fr = AppLanguage::french;
const auto de = AppLanguage::german;

// What the fixed rows of each language give for texts the catalogue produces.
const Vector vectors[] = {
    {fr, "Keeper", "Fichier conservé"},
    {fr, "Stable", "Stable"},
    {fr, "Macintosh HD", "Macintosh HD"},
    {fr, "OK", "D’accord"},
    {fr, "Visiting", "Exploration :"},
    {fr, "CPU", "Processeur"},
    {fr, "Why is this listed?", "Pourquoi est-ce répertorié\u00a0?"},
    {fr, "Review 12 Downloads candidates by size.", "Examiner les 12 éléments du dossier Téléchargements par taille."},
    {fr, "Review Cleanup · review before Trash move", "Examiner Cleanup · vérification avant déplacement vers la Corbeille"},
    {fr, "3 of 7 reviewed", "3 de 7 examiné"},
    {fr, "42% complete", "42% terminé"},
    {fr, "Step 2 of 4", "Étape 2 de 4"},
    {fr, "Summary\n\nPreview: 4 items (2 Go). Cleanup moves items to Trash only.",
     "Summary\n\nAperçu : 4 items (2 Go). Le nettoyage déplace uniquement les éléments vers la Corbeille."},
    {fr, "The item no longer exists, so the parent folder was opened.\n/Users/a/x",
     "L’élément n’existe plus, le dossier parent a donc été ouvert.\n/Users/a/x"},
    {fr, "Fair", "Modéré"},
    {fr, "Moderate", "Modéré"},
    {fr, "Serious", "Élevé"},
    {fr, "High", "Élevé"},
    {fr, "Nominal", "Normal"},
    {fr, "3 moved to Trash, 1 failed", "3 déplacés vers la Corbeille, 1 en échec"},
    {fr, "Review Cleanup", "Vérifier le nettoyage"},  // hand-written: not post-processed
    {fr, "Review 5 · review before Trash move", "Examiner 5 · vérification avant déplacement vers la Corbeille"},
    {fr, "0 selected · 0 octet", "0 sélectionné · 0 octet"},
    {fr, "3 selected · 2 Go", "3 sélectionnés · 2 Go"},
    {de, "Light", "Hell"},
    {de, "Nominal", "Normal"},
    {de, "Normal", "Normal"},
    {de, "Serious", "Hoch"},
    {de, "High", "Hoch"},
    {de, "Moderate", "Mittel"},
    {de, "Interpretation", "Interpretation"},
    {de, "~/Downloads", "~/Downloads"},
    {de, "3 moved to Trash, 1 failed", "3 in den Papierkorb verschoben, 1 fehlgeschlagen"},
    {de, "Lichtroom 2 · review before Trash move", "Hellroom 2 · vor dem Verschieben in den Papierkorb prüfen"},
    {de, "Fair", "Mäßig"},
    {de, "CPU", "CPU"},
    {de, "Downloads", "Downloads"},
    {de, "OK", "OK"},
    {de, "System", "System"},
    {de, "Keeper", "Zu behaltende Kopie"},
    {de, "Why is this listed?", "Warum ist das aufgeführt?"},
    {de, "3 items", "3 Elemente"},
    {de, "5 duplicate groups · 12 files", "5 Duplikatgruppen · 12 Dateien"},
    {de, "Review 12 Downloads candidates by size.", "12 Download-Elemente nach Größe überprüfen."},
    {de, "Standard scan · User caches · respects 3 ignored/snoozed items",
     "Standard-Scan · User caches · berücksichtigt 3 ignorierte/zurückgestellte Elemente"},
    {de, "Lichtroom 2 status", "Hellroom 2-Status"},
    {de, "3 of 7 reviewed", "3 von 7 überprüft"},
    {de, "42% complete", "42% abgeschlossen"},
    {de, "Step 2 of 4", "Schritt 2 von 4"},
    {de, "X\n\nPreview: 4 items (2 MB). Cleanup moves items to Trash only.",
     "X\n\nVorschau: 4 items (2 MB). Die Bereinigung verschiebt Elemente nur in den Papierkorb."},
    {de, "The item no longer exists, so the parent folder was opened.\n/Users/a/x",
     "Das Element existiert nicht mehr, daher wurde der übergeordnete Ordner geöffnet.\n/Users/a/x"},
    {ja, "CPU", "CPU"},
    {ja, "OK", "OK"},
    {ja, "Macintosh HD", "Macintosh HD"},
    {ja, "SHA-256 · ≥ 20 MB", "SHA-256 · ≥ 20 MB"},
    {ja, "Keeper", "保持するファイル"},
    {ja, "Redozu sandbox", "Redozu サンドボックス"},
    {ja, "2 of 5 reviewed", "5 件中 2 件を確認しました"},
    {ja, "3 items · recovered", "3 件 · 容量解放済み"},
    {ja, "1.2 GB recovered", "1.2 GB 解放済み"},
    {ja, "Free space 12 GB (10%) · 40 GB left", "空き容量 12 GB (10%) ・ 残り 40 GB"},
    {ja, "3 moved to Trash, 1 failed", "3 件をゴミ箱へ移動、1 件失敗"},
    {ja, "found across 12 items", "12 件の項目で検出"},
    {ja, "Step 2 of 4", "ステップ 2 の 4"},
    {ja, "2 processed", "2加工済み"},
    {ja, "45% complete", "45% 完了"},
    {ja, "The item no longer exists, so the parent folder was opened.\n/Users/a/x",
     "項目はもう存在しないため、親フォルダーを開きました。\n/Users/a/x"},
    {ja, "Summary\n\nPreview: 3 items (1.2 GB). Cleanup moves items to Trash only.",
     "Summary\n\nプレビュー: 3 items (1.2 GB)。クリーンアップでは項目をゴミ箱へ移動するだけです。"},
    {ja, "Trend", "傾向"},
    {ja, "Requested 3", "Requested 3"},
    {zhHans, "CPU", "CPU"},
    {zhHans, "SHA-256 · ≥ 20 MB", "SHA-256 · ≥ 20 MB"},
    {zhHans, "OK", "好的"},
    {zhHans, "Macintosh HD", "Macintosh HD"},
    {zhHans, "Keeper", "保留文件"},
    {zhHans, "Redozu sandbox", "Redozu 沙盒"},
    {zhHans, "Loading cleanup history…", "正在加载清理历史记录..."},
    {zhHans,
     "Duplicate candidates share the same hash. The keeper favors document/media locations and older copies; only "
     "extras are selectable.",
     "重复候选项共享相同的哈希值。保留文件偏爱文档/媒体位置和较旧的副本；只能选择额外的内容。"},
    {zhHans, "2 of 5 reviewed", "5 个中的 2 个已检查"},
    {zhHans, "Step 2 of 4", "4 的步骤 2"},
    {zhHans, "3 items · recovered", "3 个项目 · 已释放空间"},
    {zhHans, "1.2 GB recovered", "1.2 GB 已释放"},
    {zhHans, "Free space 12 GB (10%) · 40 GB left", "可用空间 12 GB (10%) · 剩余 40 GB"},
    {zhHans, "3 moved to Trash, 1 failed", "3 个已移至回收站，1 个失败"},
    {zhHans, "Photos, Mail", "Photos, Mail"},
    {zhHans, "found across 12 items", "在 12 个项目中找到"},
    {zhHans, "12 GB / 100 GB used", "使用 12 GB / 100 GB"},
    {zhHans, "45% complete", "45%完成"},
    {zhHans, "The item no longer exists, so the parent folder was opened.\n/Users/a/x",
     "该项目不再存在，因此父文件夹已打开。\n/Users/a/x"},
    {zhHans, "Summary\n\nPreview: 3 items (1.2 GB). Cleanup moves items to Trash only.",
     "Summary\n\n预览：3 items (1.2 GB）。清理仅将项目移至回收站。"},
    {zhHans, "Trend", "趋势"},
    {zhHans, "Requested 3", "Requested 3"},
    {es, "Nominal", "Normal"},
    {es, "Normal", "Normal"},
    {es, "OK", "OK"},
    {es, "Manual", "Manual"},
    {es, "reversible", "reversible"},
    {es, "CPU", "CPU"},
    {es, "Macintosh HD", "Macintosh HD"},
    {es, "3 items · recovered", "3 elementos · espacio liberado"},
    {es, "2 GB recovered", "2 GB liberado"},
    {es, "3 selected · 2 GB · includes 1 hidden item", "3 seleccionados · 2 GB · incluye 1 elemento oculto"},
    {es, "3 selected · 2 GB", "3 seleccionados · 2 GB"},
    {es, "1 selected · 2 GB", "1 seleccionado · 2 GB"},
    {es, "2 of 5 requested items recovered, 1 failed · 4 GB.",
     "Se liberó espacio en 2 de 5 elementos solicitados, 1 con error · 4 GB."},
    {es, "X\n\nPreview: Y). Cleanup moves items to Trash only.",
     "X\n\nVista previa: Y). La limpieza solo mueve elementos a la Papelera."},
    {es, "Preview: 4 items. Cleanup moves items to Trash only.",
     "Vista previa: 4 items. La limpieza solo mueve elementos a la Papelera."},
    {es, "The item no longer exists, so the parent folder was opened.\n/Users/a/x",
     "El elemento ya no existe, por lo que se abrió la carpeta principal.\n/Users/a/x"},
    {es, "Try Restoring 3 Selected Items", "Intente restaurar 3 Items seleccionado"},
    {es, "3 moved to Trash, 1 failed · 2 GB", "3 movidos a la Papelera, 1 con error · 2 GB"},
    {es, "4 more categories", "4 más categorías"},
    {es, "1 more category", "1 categoría más"},
    {es, "Fair", "Moderado"},
    {es, "Serious", "Alto"},
    {es, "Keeper", "Copia conservada"},
    {es, "Why is this listed?", "¿Por qué aparece esto en la lista?"},
    {es, "3 moved to Trash, 1 failed", "3 movidos a la Papelera, 1 con error"},
    {zhHant, "Nominal", "正常"},
    {zhHant, "CPU", "CPU"},
    {zhHant, "SHA-256 · ≥ 20 MB", "SHA-256 · ≥ 20 MB"},
    {zhHant, "Keeper", "保留檔案"},
    {zhHant,
     "Duplicate candidates share the same hash. The keeper favors document/media locations and older copies; only "
     "extras are selectable.",
     "重複候選項共享相同的哈希值。保留檔案偏好文件/媒體位置和較舊的副本；只能選擇額外的內容。"},
    {zhHant, "Let iOS remove unused app binaries while keeping documents and data.",
     "讓 iOS 刪除未使用的應用程式二進位文件，同時保留檔案和資料。"},
    {zhHant, "2 of 5 requested items recovered, 1 failed · 4 GB.", "5 個請求項目中的 2 個已釋放空間，1 個失敗 · 4 GB。"},
    {zhHant, "Step 2 of 5", "5 的步驟 2"},
    {zhHant, "3 moved to Trash, 1 failed · 2 GB", "3 個已移至垃圾桶，1 個失敗 · 2 GB"},
    {zhHant, "3 items · recovered", "3 個項目 · 已釋放空間"},
    {zhHant, "5 items", "5 項目"},
    {zhHant, "3 selected · 2 GB · includes 1 hidden item", "3 個已選 · 2 GB · 包含 1 個隱藏項目"},
    {zhHant, "X\n\nPreview: Y). Cleanup moves items to Trash only.", "X\n\n預覽：Y)。清理只會將項目移至垃圾桶。"},
    {zhHant, "Finder could not open this item.\n/Users/a/x", "Finder 無法開啟此項目。\n/Users/a/x"},
    {zhHant, "Try Restoring 3 Selected Items", "嘗試復原 3 個所選Items"},
};

}  // namespace

// Runs each row through the built-in tables, so a changed key, pattern or replacement pair shows
// up as a changed text. Some results combine several steps: German "Lichtroom 2 status" keeps
// "Lichtroom 2" as the variable part, gains the ending "-Status", and has "Licht" replaced by
// "Hell" even inside the word, which gives "Hellroom 2-Status".
TEST(TranslationLookup, FixedRowsOfEveryLanguage)
{
    for (const Vector& vector : vectors) {
        // All rows share this one assertion, so the message carries the language and the English
        // text to tell which row failed. EXPECT_EQ does not stop the loop, so one run reports all
        // failing rows.
        EXPECT_EQ(localizedEnglishCopy(vector.language, vector.english), vector.expected)
            << rawValue(vector.language) << ": " << vector.english;
        // A text with no opaque values reads the same through the value-carrying form.
        EXPECT_EQ(EnglishCopy(vector.english).localized(vector.language), vector.expected);
    }
}

// Keys match the whole text with exact case and blanks. "Keeper" has a translation in all six
// languages of the rows above, yet "Keeper " and "keeper" must come back as they went in.
TEST(TranslationLookup, TextsNoTableCoversStayEnglish)
{
    for (AppLanguage language : tableLanguages()) {
        for (const char* text : {" ", "Requested 3", "Keeper ", "keeper"}) {
            EXPECT_EQ(Translations::translate(text, language), text) << rawValue(language) << ": " << text;
        }
    }
    // "Keeper" is a known key elsewhere, so getting it back here shows that English and Korean
    // hand the input through instead of giving an empty text or another language's entry.
    EXPECT_EQ(Translations::translate("Keeper", AppLanguage::english), "Keeper");
    EXPECT_EQ(Translations::translate("Keeper", AppLanguage::korean), "Keeper");
}

// The leading blank is part of the key of these fragments and must survive translation as exactly
// one blank, so that text appended to a sentence neither sticks to it nor leaves a double gap.
TEST(TranslationLookup, FragmentsKeepTheirLeadingBlank)
{
    for (AppLanguage language : tableLanguages()) {
        // Adds the language to every failure in this pass of the loop, since the assertions below
        // do not name it themselves.
        SCOPED_TRACE(std::string(rawValue(language)));
        EXPECT_EQ(Translations::translate(" ", language), " ");
        for (const char* fragment : {" · cancelled", " Based on a cancelled run."}) {
            const std::string translated = Translations::translate(fragment, language);
            // An untranslated fragment also starts with a single blank and would pass the next
            // check, so this line first makes sure that a translation took place.
            EXPECT_NE(translated, fragment);
            EXPECT_TRUE(translated.starts_with(' ') && !translated.starts_with("  ")) << translated;
        }
        EXPECT_EQ(Translations::translate("· cancelled", language), "· cancelled");  // no key without the blank
    }
}

// Several shared patterns can match the same text, and the earliest in the list has to win. "3
// moved to Trash, 1 failed" fits both 42 and 80 and must report 42. Moving a pattern ahead of
// another that matches the same text can therefore change which translation is used, and a pattern
// that repeats an earlier one is never the answer.
TEST(TranslationLookup, FirstMatchingSharedPatternKeepsTheListOrder)
{
    struct Case {
        const char* english;
        // Empty means that no shared pattern matches, which is different from pattern number 0. It
        // does not mean the text stays English: "Keeper" has no pattern here but is translated in
        // the fixed rows.
        std::optional<int> pattern;
    };
    const Case cases[] = {
        {"3 moved to Trash, 1 failed", 42},                      // before 80
        {"2 of 5 requested items recovered, 1 failed · 4 GB.", 42},  // before 87
        {"found across 12 items", 11},                           // before 57
        {"Standard) scan · User caches · respects 3 ignored/snoozed items", 11},  // before 26
        {"3 items · recovered", 86},                             // before 102
        {"a · b) · c", 7},                                       // never its copy 9
        {"Open Memory Analysis)", 56},                           // never its copy 103
        {"Step 2 of 4", 127},
        {"The item no longer exists, so the parent folder was opened.\n/Users/a", 70},
        {"Updated 10:42", std::nullopt},
        {"Keeper", std::nullopt},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(Translations::firstMatchingSharedPattern(testCase.english), testCase.pattern) << testCase.english;
    }
}

// With no replacement pairs, postProcess must return its input unchanged. The samples are not
// Spanish on purpose of the check: the first holds "Licht", which the German rows show turning
// into "Hell", so pairs leaking over from German would alter it.
TEST(TranslationLookup, SpanishHasNoPostProcessing)
{
    // The reference goes through the pointer that tables returns, so this test depends on Spanish
    // having a table of its own.
    const LanguageTranslationTables& spanish = *Translations::tables(es);
    EXPECT_TRUE(spanish.postProcessing.empty());
    for (const char* text : {"Review Licht", "候補項目はいません", " Télécharge les éléments par taille"}) {
        EXPECT_EQ(Translations::postProcess(text, spanish), text);
    }
}

TEST(TranslationLookup, PipelineOrderAndPostProcessing)
{
    // "Licht" is stored with the same text in both exact lists, so the result reveals which list
    // answered: the manual one gives "Licht an", while the other would be post-processed to "Hell
    // an". The pattern with the unclosed group stands before the "items" pattern, so "3 items" is
    // translated only if the lookup carries on past an expression that cannot be compiled.
    const LanguageTranslationTables tables = tablesWith(
        {{"Licht", "Licht an"}}, {{"Licht", "Licht an"}, {"Lichtschalter", "Lichtschalter"}, {"Done", "Licht"}},
        {{"^(.+?) status$", "{0}-Status"}, {"^Finished$", "Licht aus"}, {"^(.+?$", "broken"}, {"^(.+?) items$", "{0} Elemente"}},
        {{"Licht", "Hell"}});
    EXPECT_EQ(Translations::translate("Licht", tables), "Licht an");               // manual exact: as stored
    EXPECT_EQ(Translations::translate("Lichtschalter", tables), "Hellschalter");   // exact: post-processed
    // The capture is "Lichtroom", the filled template reads "Lichtroom-Status", and the pair then
    // turns it into "Hellroom-Status".
    EXPECT_EQ(Translations::translate("Lichtroom status", tables), "Hellroom-Status");  // capture post-processed
    EXPECT_EQ(Translations::translate("Finished", tables), "Hell aus");            // no groups, post-processed
    EXPECT_EQ(Translations::translate("3 items", tables), "3 Elemente");           // broken pattern passed over
    EXPECT_EQ(Translations::translate("Licht ", tables), "Licht ");                // trailing blank: no key, no match
    // The text contains "Licht", so post-processing the fallback would return "Helles". English
    // text that no entry covers has to stay exactly as the caller passed it.
    EXPECT_EQ(Translations::translate("Lichtes", tables), "Lichtes");              // fallback is not post-processed
    // Replacement is case-sensitive and works inside words: the capitalised "Licht" becomes "Hell"
    // and the lower-case "licht" after it stays.
    EXPECT_EQ(Translations::postProcess("Lichtlicht", tables), "Helllicht");
}

// Placeholders count capture groups from zero, so {0} is the first group and not the whole match.
TEST(TranslationLookup, PlaceholderFilling)
{
    const LanguageTranslationTables tables = tablesWith(
        {}, {},
        {{"^(?:(x)|y)(.+?)$", "[{0}|{1}]"},
         {"^(.+?) and (.+?)$", "{0} & {1}"},
         {"^(.+?)\\.(.*?)$", "<{1}{0}>"},
         {"^(.+?) swapped (.+?)$", "{1} {0} {1}"}},
        {});
    // The match takes the "y" branch, so group 0 never takes part and only {1} is filled, with
    // "z". This differs from a group that takes part but captures nothing, as in the "a." case
    // below.
    EXPECT_EQ(Translations::translate("yz", tables), "[{0}|z]");      // a group that took no part stays standing
    EXPECT_EQ(Translations::translate("xz", tables), "[x|z]");
    // The groups are filled one after another over the whole text. The first capture is itself
    // "{1}", so "{0} & {1}" becomes "{1} & {1}", and filling group 1 with "X" then replaces both.
    // A captured text that looks like a placeholder is therefore not protected.
    EXPECT_EQ(Translations::translate("{1} and X", tables), "X & X");  // filled captures are filled again
    EXPECT_EQ(Translations::translate("a.", tables), "<a>");           // an empty group removes its placeholder
    // Every occurrence of a placeholder is filled, not just the first: "{1} {0} {1}" with "a" and
    // "b" gives "b a b".
    EXPECT_EQ(Translations::translate("a swapped b", tables), "b a b");
}

// Fixes the expression rules that the stored patterns rely on. Another expression engine or other
// options could change these results without any change to the tables.
TEST(TranslationLookup, ExpressionSemantics)
{
    const LanguageTranslationTables tables = tablesWith({}, {}, {{"^(.+?) items$", "{0} Elemente"}}, {});
    // The match ends before the line feed, but the filled template stands for the entire text, so
    // the line feed is missing from the result.
    EXPECT_EQ(Translations::translate("3 items\n", tables), "3 Elemente");  // "$" before a final line feed
    // The dot cannot cross the line feed, and "^" matches only at the start of the text, not after
    // a line break. Otherwise the second line "b items" would match by itself.
    EXPECT_EQ(Translations::translate("a\nb items", tables), "a\nb items");  // "." stops at line breaks
    EXPECT_EQ(Translations::translate("3 Items", tables), "3 Items");        // case-sensitive
}

// An accented letter can be one code point, such as U+00E9, or a plain letter followed by the
// combining accent U+0301. Both spellings must find the same entry, whichever of them the table
// uses.
TEST(TranslationLookup, CanonicallyEquivalentTextsHitTheSameKey)
{
    // One key is stored composed and the other decomposed, so the lookups below cover both
    // directions. Normalising only the incoming text or only the keys would miss one of them.
    const LanguageTranslationTables tables =
        tablesWith({{"Caf\u00e9", "composed"}}, {{"Re\u0301sume\u0301", "decomposed key"}}, {}, {{"Télé", "TV"}});
    EXPECT_EQ(Translations::translate("Caf\u00e9", tables), "composed");
    EXPECT_EQ(Translations::translate("Cafe\u0301", tables), "composed");
    EXPECT_EQ(Translations::translate("R\u00e9sum\u00e9", tables), "decomposed key");
    EXPECT_EQ(Translations::postProcess("Te\u0301le\u0301vision", tables), "TVvision");
    // The strings are compared byte by byte, so returning the composed form of "Café" would fail.
    // Normalising serves the matching and must not rewrite a text in which nothing is replaced.
    EXPECT_EQ(Translations::postProcess("Cafe\u0301", tables), "Cafe\u0301");  // untouched when no pair applies
}

// Sixteen threads look up every text of the rows in every table language, including texts listed
// under another language, and must all get the same answers. This checks agreement between threads
// only; whether the answers are right is left to the fixed rows.
TEST(TranslationLookup, ConcurrentFirstLookupsAgree)
{
    std::vector<std::string> texts;
    for (const Vector& vector : vectors) {
        texts.emplace_back(vector.english);
    }
    // Sized before any thread starts and not resized afterwards, so the reference each thread
    // holds to its element stays valid. Each thread appends only to its own element, so no lock is
    // needed.
    std::vector<std::vector<std::string>> results(16);
    std::vector<std::thread> threads;
    for (std::size_t thread = 0; thread < results.size(); ++thread) {
        // The element is bound here, while the index still has this thread's value. Capturing the
        // index by reference instead would let the thread read it after the loop has moved on. The
        // texts are shared but only read.
        threads.emplace_back([&texts, &result = results[thread]] {
            for (AppLanguage language : tableLanguages()) {
                for (const std::string& text : texts) {
                    result.push_back(localizedEnglishCopy(language, text));
                }
            }
        });
    }
    // Joining must come before the results are read, because the threads are still appending until
    // then. A std::thread destroyed while still joinable would also end the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const auto& result : results) {
        // Each thread goes through languages and texts in the same order, so equal positions hold
        // the same lookup and the lists can be compared whole.
        EXPECT_EQ(result, results.front());
    }
}
