// Rendering check: representative catalogue texts, filled with counts, sizes, dates and paths,
// printed in English and in every table language, so that a reader of each language can judge
// whether the results read naturally with the values in place. Prints text, not timings.
#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/Core/Localization/EnglishCopy.h"
#include "ZireviDU/Core/Localization/TranslationData.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace ZireviDU;

namespace {

using Arg = TranslationArgument;

// Builds the fixed list of filled-in texts that main prints. Placeholders are numbered from zero
// and take the argument at that position, so a template that goes up to {2} needs three arguments,
// as in "{0} selected · {1} · includes {2} hidden items" with 5, bigSize and 2.
std::vector<EnglishCopy> sampleTexts()
{
    // Sizes are passed as finished text with their unit, not as byte numbers, so the output shows
    // how a ready-made size sits in a sentence, not how sizes are rounded.
    const Arg bigSize = Arg::byteSize("4.5 GB");
    const Arg smallSize = Arg::byteSize("820 MB");
    // A folder, and below it a file with a space in its name, let a reader see whether a path
    // still stands apart from the words around it.
    const Arg downloads = Arg::path("/Users/mina/Downloads/Installers");
    const Arg movie = Arg::path("/Users/mina/Movies/Trip 2023.mov");
    // The list mixes texts with no value, one value and several, and short labels with long
    // paragraphs. Long templates are split into adjacent literals that the compiler joins, so the
    // space at the end of a piece belongs to the text. A new entry in the middle shifts the
    // printed number of those after it.
    return {
        EnglishCopy::format("{0} of {1} reviewed", {Arg::count(3), Arg::count(12)}),
        EnglishCopy::format("{0} items", {Arg::count(24)}),
        EnglishCopy("1 item"),
        EnglishCopy::format("{0} selected · {1}", {Arg::count(5), bigSize}),
        EnglishCopy::format("{0} selected · {1} · includes {2} hidden items", {Arg::count(5), bigSize, Arg::count(2)}),
        EnglishCopy::format("{0} recovered", {bigSize}),
        EnglishCopy::format("{0} items · recovered", {Arg::count(7)}),
        EnglishCopy::format("{0} items · pending recovery", {Arg::count(7)}),
        EnglishCopy::format("{0} of {1} requested items recovered, {2} failed · {3}.",
                            {Arg::count(4), Arg::count(5), Arg::count(1), bigSize}),
        EnglishCopy::format("{0} of {1} requested items moved to Trash, {2} failed · {3}. Moved bytes are pending "
                            "recovery; actual free space increases after Trash is emptied, and macOS Storage may "
                            "update later.",
                            {Arg::count(9), Arg::count(10), Arg::count(1), smallSize}),
        EnglishCopy::format("{0} succeeded, {1} failed · {2}", {Arg::count(3), Arg::count(1), smallSize}),
        EnglishCopy::format("This will move {0} selected items ({1}) to Trash. Aggressive, caution, and "
                            "manual-review items can affect running apps or developer tools. Continue only after "
                            "reviewing paths.",
                            {Arg::count(12), bigSize}),
        EnglishCopy::format("This will permanently delete {0} selected items ({1}). The files will not be moved to "
                            "Trash and cannot be restored from this app.",
                            {Arg::count(3), smallSize}),
        EnglishCopy::format("{0} was moved to Trash. It is pending recovery; free space increases after Trash is "
                            "emptied.",
                            {smallSize}),
        EnglishCopy::format("Free space is {0}. Start by reviewing larger candidates in {1}.", {bigSize, downloads}),
        EnglishCopy::format("Found {0} hash-matched groups. Confirm the keeper before selecting extras.",
                            {Arg::count(4)}),
        EnglishCopy::format("{0} duplicate groups · {1} files", {Arg::count(4), Arg::count(11)}),
        EnglishCopy::format("Duplicate group {0} · {1} copies", {Arg::count(2), Arg::count(3)}),
        EnglishCopy::format("Total extra-copy bytes {0} · currently selectable {1}", {bigSize, smallSize}),
        EnglishCopy::format("Partially selected: {0} / {1} selectable · {2} extra copies",
                            {Arg::count(2), Arg::count(6), Arg::count(7)}),
        EnglishCopy::format("Locally hidden from cleanup review until {0}.", {Arg::plain("2025-03-14 09:30")}),
        EnglishCopy::format("{0} · modified {1} ago", {movie, Arg::plain("3 weeks")}),
        EnglishCopy::format("Last changed about {0} days ago. Confirm whether the project is still active.",
                            {Arg::count(62)}),
        EnglishCopy::format("Redozu could not save the scan results: {0}",
                            {Arg::errorMessage("The disk is full. (ENOSPC)")}),
        EnglishCopy::format("The item no longer exists, so the parent folder was opened.\n{0}", {movie}),
        EnglishCopy::format("Finder could not open this item.\n{0}", {downloads}),
        EnglishCopy::format("{0} · Trash location: {1}", {movie, Arg::path("/Users/mina/.Trash/Trip 2023.mov")}),
        EnglishCopy::format("Step {0} of {1}", {Arg::count(2), Arg::count(4)}),
        EnglishCopy::format("{0}% complete", {Arg::count(45)}),
        EnglishCopy::format("Free space {0} ({1}%) · {2} left", {bigSize, Arg::count(10), smallSize}),
        EnglishCopy::format("Estimated memory use: {0}", {Arg::byteSize("11.3 GB")}),
        EnglishCopy::format("{0} processors · {1} active", {Arg::count(10), Arg::count(4)}),
        EnglishCopy::format("{0} / {1} used", {Arg::byteSize("212 GB"), Arg::byteSize("494 GB")}),
        EnglishCopy::format("{0} items need review", {Arg::count(6)}),
        EnglishCopy::format("Review {0} Downloads candidates by size.", {Arg::count(14)}),
        EnglishCopy::format("Shows {0} large files by size. Review what you recognize; nothing is removed "
                            "automatically.",
                            {Arg::count(25)}),
        EnglishCopy::format("{0} items were skipped because of permissions or security scope. Review access status "
                            "in Settings.",
                            {Arg::count(3)}),
        EnglishCopy::format("Sent a normal quit request to {0}.", {Arg::plain("Safari")}),
        EnglishCopy::format("Try Restoring {0} Selected Items", {Arg::count(3)}),
        EnglishCopy::format("{0} items · review opportunity", {Arg::count(8)}),
        EnglishCopy::format("{0} review opportunity in {1}. It is not added to scan estimates as one recovery total.",
                            {bigSize, downloads}),
        EnglishCopy::format("Standard scan · User caches · respects {0} ignored/snoozed items", {Arg::count(3)}),
        EnglishCopy::format("Request Quit ({0})", {Arg::count(2)}),
        EnglishCopy::format("Review before cleanup\n\nPreview: {0} items ({1}). Cleanup moves items to Trash only.",
                            {Arg::count(4), bigSize}),
        EnglishCopy("Move selected items to Trash?"),
        EnglishCopy("Loading cleanup history…"),
    };
}

}  // namespace

// Prints each text in English, then one line per table language, and ends with a count of results
// equal to the English. Judging the wording is left to the reader: the exit code is 0 however many
// are unchanged.
int main()
{
    const std::vector<EnglishCopy> texts = sampleTexts();
    std::printf("Translation rendering check: %zu texts in %zu table languages\n", texts.size(),
                tableLanguages().size());
    // Counts pairs of text and language, not texts: one text that comes back unchanged in three
    // languages adds three.
    int englishResults = 0;
    // Texts form the outer loop so that all versions of one sentence stand together under its
    // English line.
    for (std::size_t index = 0; index < texts.size(); ++index) {
        // Rendered once per text and kept, because it is both printed and compared with the result
        // for each language.
        const std::string english = texts[index].english();
        // Printed numbers start at one, so entry 0 of the list appears as [1]. A text holding a
        // line break, such as the Finder message, continues on the next line without indentation.
        std::printf("\n[%zu] en: %s\n", index + 1, english.c_str());
        for (AppLanguage language : tableLanguages()) {
            const std::string shown = texts[index].localized(language);
            // Compares the finished strings, values included, so a single differing character
            // counts as changed. Equality shows that the result matches the English, not why.
            englishResults += shown == english ? 1 : 0;
            // The language value is padded to seven columns to line up the texts; a longer one is
            // not cut but pushes its text to the right. The std::string supplies the terminator
            // that %s needs.
            std::printf("  %-7s %s%s\n", std::string(rawValue(language)).c_str(), shown.c_str(),
                        shown == english ? "   [unchanged]" : "");
        }
    }
    // The total is one result per text and language, so 40 texts in 5 languages would give 200.
    std::printf("\nResults identical to the English text: %d of %zu\n", englishResults,
                texts.size() * tableLanguages().size());
    return 0;
}
