/*
 * Builds sentences that carry a file, folder or app name and checks that control characters in the
 * name cannot reorder or split them. A table pairs a label with a function that makes one sentence
 * from a language and a name. The loop runs each function on the tricky name, then on a plain one
 * that serves as the baseline for line breaks. The result must hold no raw control, no additional
 * line break, and the name in its escaped spelling.
 */
#include "ZireviDU/Core/Cleanup/CleanFailureCopy.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Core/Dashboard/SettingsProblemCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

namespace ZireviDU {
namespace {

// A name read from disk may hold bidirectional controls (an override turns "invoice\u202Efdp.exe"
// into "invoiceexe.pdf", and everything after it on the line backwards) or a line break (a second
// line that reads like the program's own words). Every sentence that carries a name shows it in
// the rows' display-safe form.
const std::string trickyName = "invoice\u202Efdp\u200F.exe \u2066a\u2067b\u2068c\u2069\nRemoved safely.txt";

// Knows only the controls that occur in the tricky name above. A control added to that name needs
// an entry in this list, or its raw form would go unnoticed.
bool holdsBidiControl(std::string_view text)
{
    for (std::string_view raw : {"\u202E", "\u200F", "\u2066", "\u2067", "\u2068", "\u2069"}) {
        if (text.find(raw) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

TEST(ShownNames, EverySentenceCarryingANameShowsItsControlsEscaped)
{
    // Puts the name at the end of a path for the functions that take one. The functions below
    // refer to this local by reference, so they must not outlive the test.
    const auto inCache = [](const std::string& name) { return "/fixture/home/.cache/" + name; };
    struct Case {
        const char* text;
        // A std::function lets functions with and without captures stand in one table.
        std::function<std::string(AppLanguage, const std::string& name)> build;
    };
    const Case cases[] = {
        {"move confirmation",
         [](AppLanguage language, const std::string& name) {
             CleanerCore::CleanupSelectionPreview preview;
             preview.count = 2;
             // The breakdown adds up to the count of 2 above it.
             preview.safetyBreakdown = {2, 0, 0};
             return CleanupScreenCopy(language).confirmMovePreviewMessage(preview, "2 MB", 0, {name, "pip"});
         }},
        {"names of the files moved from an insight list",
         [](AppLanguage language, const std::string& name) {
             return CleanupScreenCopy(language).confirmMoveNames({"pip", name}, 5);
         }},
        {"why an item was not moved",
         [&](AppLanguage language, const std::string& name) {
             return CleanFailureCopy::reason(
                 RedozuCopy(language),
                 Platform::FailureReason::at(Platform::FailureReason::Code::protectedUserData, inCache(name)),
                 "/fixture/home/.cache");
         }},
        {"Trash folder a move failed in",
         [&](AppLanguage language, const std::string& name) {
             // The name is given both as the item and as the folder, so it is covered whichever of
             // them the sentence shows.
             return CleanFailureCopy::reason(RedozuCopy(language),
                                             Platform::FailureReason::inFolder(
                                                 Platform::FailureReason::Code::trashFolderUnreadable, inCache(name),
                                                 inCache(name)),
                                             inCache(name));
         }},
        {"restore center item",
         [&](AppLanguage language, const std::string& name) {
             return RedozuCopy(language).restoreCenterItemSubtitle("2 MB", inCache(name));
         }},
        {"export notice",
         [&](AppLanguage language, const std::string& name) {
             return RedozuCopy(language).exportSavedMessage(inCache(name));
         }},
        {"export failure",
         [&](AppLanguage language, const std::string& name) {
             // Here the name sits inside a longer message, so escaping has to work on the whole
             // message and not just on a bare path.
             return RedozuCopy(language).scanExportFailedMessage("cannot write " + inCache(name));
         }},
        {"settings problem",
         [&](AppLanguage language, const std::string& name) {
             return settingsProblemNotice(language, SettingsProblemKind::notARegularFile, inCache(name)).message;
         }},
        {"app quit result",
         [](AppLanguage language, const std::string& name) {
             CleanerCore::ResourceReliefActionResult result;
             result.displayName = name;
             return RedozuCopy(language).resourceReliefResultText(result);
         }},
    };
    const auto lineBreaks = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    // English is the source text, Korean is written out, and French goes through the lookup, so
    // each of the three ways to a sentence is covered.
    for (const AppLanguage language : {AppLanguage::english, AppLanguage::korean, AppLanguage::french}) {
        for (const Case& c : cases) {
            const std::string shown = c.build(language, trickyName);
            EXPECT_FALSE(holdsBidiControl(shown)) << c.text << ": " << shown;
            // The text's own paragraphs stay; the name adds none.
            EXPECT_EQ(lineBreaks(shown), lineBreaks(c.build(language, "plain.txt"))) << c.text << ": " << shown;
            // The two checks above would also pass if the name were dropped, so its escaped
            // spelling must be found as well.
            EXPECT_NE(shown.find("invoice\\u{202E}fdp\\u{200F}.exe"), std::string::npos) << c.text << ": " << shown;
        }
    }
}

}  // namespace
}  // namespace ZireviDU
