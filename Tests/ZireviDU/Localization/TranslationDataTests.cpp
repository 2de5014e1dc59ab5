/*
 * Holds the translation data to its rules, from the raw rows up to the tables built from them. The
 * shared data lists English keys and patterns once; each language's data gives texts for them by
 * key or by row number, beside hand-written rows of its own. Row numbers start at 1, so row n is
 * found at index n - 1. The tests take the shared data first, then each language's counts and its
 * agreement with that data, then the built tables, and last the use of captured groups and the
 * punctuation. The expected figures in languageFacts must move together with the data.
 */
#include "ZireviDU/Core/Localization/PluralForms.h"
#include "ZireviDU/Core/Localization/RedozuEnglishCopyTranslations.h"
#include "ZireviDU/Core/Localization/TranslationData.h"

#include "Platform/Foundation/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <map>
#include <set>

#include <unicode/regex.h>

using namespace ZireviDU;

namespace {

// Number of capture groups of a pattern as ICU compiles it; nothing when it does not compile.
std::optional<int> compiledGroupCount(const std::string& pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), 0, parseError, status));
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    // The group count is asked of a matcher, so one is made without any input. It refers to the
    // compiled pattern, which is declared first and therefore destroyed last.
    std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(status));
    return matcher->groupCount();
}

// The highest placeholder number a replacement uses, or -1.
std::map<int, int> placeholderUses(const std::string& replacement);

int highestPlaceholder(const std::string& replacement)
{
    const std::map<int, int> uses = placeholderUses(replacement);
    // The map is sorted, so its last key is the highest: "{0} of {2}" gives 2. Without
    // placeholders, -1 stays below every group count.
    return uses.empty() ? -1 : uses.rbegin()->first;
}

// A pattern that spells a line feed as "\n" matches the same texts as one holding an escaped
// line-feed character.
bool samePattern(const std::string& manual, const std::string& shared)
{
    std::string spelled = shared;
    // The search text is two characters, a backslash and a line feed, and the replacement is a
    // backslash and the letter n. Both have the same length, so at + 2 continues right behind the
    // replacement.
    for (std::size_t at = spelled.find("\\\n"); at != std::string::npos; at = spelled.find("\\\n", at + 2)) {
        spelled.replace(at, 2, "\\n");
    }
    return manual == shared || manual == spelled;
}

// One FNV-1a pass that starts from the hash so far, so calls can be chained. The bytes are read as
// unsigned, because sign extension of bytes above 0x7F would change the result.
std::uint64_t fingerprint(std::uint64_t hash, std::string_view text)
{
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ULL;
    }
    // The extra step marks the end of the text. Without it "ab" followed by "c" would give the
    // same number as "a" followed by "bc".
    return (hash ^ 0x1f) * 1099511628211ULL;
}

// Every quoted row of a language, in file order, folded into one number.
std::uint64_t quotedRowsFingerprint(const LanguageTranslationData& data)
{
    // The order counts: swapping two quoted rows changes the number just as an edit does. A quoted
    // row without a text is folded in like one with an empty text.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const auto* rows : {&data.manualExact, &data.exact}) {
        for (const ExactTranslationRow& row : *rows) {
            if (row.quoted) {
                hash = fingerprint(fingerprint(hash, row.english), row.text.value_or(""));
            }
        }
    }
    for (const TemplateTranslationRow& row : data.manualTemplates) {
        if (row.quoted) {
            hash = fingerprint(fingerprint(hash, row.pattern), row.text);
        }
    }
    for (const SharedTemplateTranslationRow& row : data.templates) {
        if (row.quoted) {
            // A shared template row carries no pattern of its own, so its row number stands in for
            // it.
            hash = fingerprint(fingerprint(hash, std::to_string(row.row)), row.text);
        }
    }
    for (const PostProcessingPair& pair : data.postProcessing) {
        if (pair.quoted) {
            hash = fingerprint(fingerprint(hash, pair.from), pair.to);
        }
    }
    return hash;
}

template <typename Rows>
int quotedCount(const Rows& rows)
{
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row.quoted; }));
}

// The stated figures for one language, against which both the raw data and the built tables are
// checked.
struct LanguageFacts {
    AppLanguage language;
    int manualExactKeys;
    // Hand-written keys that belong to the exact table too: 62 of the 303 in Japanese.
    int manualKeysAlsoExact;
    // Shared keys not marked absent for the language. Japanese has 609 of 613, so four are absent
    // there.
    int exactTableSize;
    int manualTemplates;
    // Rows whose texts are fixed: manual exact, exact, manual templates, shared templates, pairs.
    std::array<int, 5> quotedRows;
    // Guards the wording and order of the quoted rows, which the counts alone would not notice.
    std::uint64_t quotedFingerprint;
};

const LanguageFacts languageFacts[] = {
    {AppLanguage::japanese, 303, 62, 609, 113, {19, 15, 28, 44, 2}, 16358502375789147684ULL},
    {AppLanguage::simplifiedChinese, 310, 69, 611, 114, {21, 23, 28, 45, 1}, 17777177546826506549ULL},
    {AppLanguage::traditionalChinese, 317, 76, 611, 114, {19, 8, 29, 39, 2}, 3226263843704197587ULL},
    {AppLanguage::spanish, 294, 54, 606, 148, {18, 7, 22, 30, 0}, 12990233738631306754ULL},
    {AppLanguage::french, 305, 67, 611, 148, {21, 19, 24, 33, 2}, 16978673005057853642ULL},
    {AppLanguage::german, 311, 67, 596, 149, {21, 19, 25, 34, 1}, 8013563102051459394ULL},
};

// Languages whose tables are written out in full: every stated row carries its text.
const AppLanguage completeLanguages[] = {AppLanguage::japanese, AppLanguage::simplifiedChinese,
                                         AppLanguage::traditionalChinese, AppLanguage::spanish,
                                         AppLanguage::french, AppLanguage::german};

// How a language's replacements may use their pattern's groups: every group exactly once (but in
// the rows listed, which may leave some out), and for some languages in ascending order.
struct GroupUseRule {
    AppLanguage language;
    // When set, "{0} … {1}" is accepted and "{1} … {0}" is not.
    bool ascending;
    // Row numbers of shared templates, counted from 1. Hand-written templates have no such
    // exemption.
    std::set<int> sharedRowsLeavingGroupsOut;
};

// The French rows named here are the ones whose patterns span a line feed, as the test of the
// shared patterns shows.
const GroupUseRule groupUseRules[] = {
    {AppLanguage::traditionalChinese, false, {}},
    {AppLanguage::spanish, false, {}},
    {AppLanguage::french, true, {10, 70, 71}},
    {AppLanguage::german, true, {134}},
};

// The language must have an entry in languageFacts, because the search result is dereferenced
// directly. The six in completeLanguages all have one.
const LanguageFacts& factsOf(AppLanguage language)
{
    return *std::find_if(std::begin(languageFacts), std::end(languageFacts),
                         [&](const LanguageFacts& facts) { return facts.language == language; });
}

// How often each placeholder number occurs in a replacement.
std::map<int, int> placeholderUses(const std::string& replacement)
{
    std::map<int, int> uses;
    // The search resumes one character after each opening brace, so placeholders nested in a
    // plural choice are found as well. "{0,plural,one{{0} file}other{{0} files}}" counts {0}
    // twice, once per form; the outer brace is passed over because the text up to the next closing
    // brace is not all digits.
    for (std::size_t open = replacement.find('{'); open != std::string::npos; open = replacement.find('{', open + 1)) {
        const std::size_t close = replacement.find('}', open);
        const std::string inside = replacement.substr(open + 1, close - open - 1);
        if (!inside.empty() && std::all_of(inside.begin(), inside.end(), ::isdigit)) {
            ++uses[std::stoi(inside)];
        }
    }
    return uses;
}

}  // namespace

TEST(SharedTranslationData, KeysAndPatternsWithTheirGroupCounts)
{
    const SharedTranslationData& shared = sharedTranslationData();
    ASSERT_EQ(shared.keys.size(), 613u);
    ASSERT_EQ(shared.patterns.size(), 143u);

    std::set<std::string> distinct;
    for (const SharedTranslationKey& key : shared.keys) {
        distinct.insert(key.english);
    }
    // As many distinct keys as rows, so no key is listed twice.
    EXPECT_EQ(distinct.size(), 613u);
    // The other 20 keys are absent in at least one language.
    EXPECT_EQ(std::count_if(shared.keys.begin(), shared.keys.end(), [](auto& key) { return key.absentIn.empty(); }), 593);
    // Pieces of longer texts whose outer blanks belong to the key, so trimming the keys would lose
    // them.
    for (const char* fragment : {" · cancelled", " Based on a cancelled run.", " "}) {
        EXPECT_TRUE(distinct.contains(fragment)) << '"' << fragment << '"';
    }

    std::map<int, int> patternsByGroupCount;
    for (const SharedTranslationPattern& pattern : shared.patterns) {
        // A pattern that does not compile has no count and fails here as well.
        EXPECT_EQ(compiledGroupCount(pattern.pattern), pattern.groupCount) << pattern.pattern;
        ++patternsByGroupCount[pattern.groupCount];
    }
    // These add up to the 143 patterns, and none of them is without a group.
    EXPECT_EQ(patternsByGroupCount, (std::map<int, int>{{1, 94}, {2, 32}, {3, 10}, {4, 1}, {5, 3}, {6, 1}, {7, 1}, {12, 1}}));

    // Index 8 is row 9, which repeats row 7, and index 102 is row 103, which repeats row 56. A
    // test below requires equal translations within both pairs.
    EXPECT_EQ(shared.patterns[8].pattern, shared.patterns[6].pattern);
    EXPECT_EQ(shared.patterns[102].pattern, shared.patterns[55].pattern);
    for (int spanning : {10, 70, 71}) {
        EXPECT_NE(shared.patterns[static_cast<std::size_t>(spanning - 1)].pattern.find("\\\n"), std::string::npos);
    }
}

// Numbers out of their range are refused as wrong input; converting them would be undefined.
TEST(SharedTranslationData, RefusesNumbersOutsideTheirRange)
{
    // 4294967296 is 2^32, which would wrap to 0 in 32 bits, and 18446744073709551615 is 2^64 - 1,
    // which would turn into -1. The last two have the wrong type, a text and a truth value.
    for (const char* groups : {"1e300", "-1e300", "4294967296", "18446744073709551615", "-1", "2.5", "\"2\"", "true"}) {
        const std::string text =
            std::string(R"({"keys":[],"patterns":[{"pattern":"^(.+?)$","groups":)") + groups + "}]}";
        EXPECT_THROW(SharedTranslationData::parse(text), std::invalid_argument) << groups;
    }
    // The largest signed 32-bit value is still accepted. The pattern has a single group, so
    // parsing does not compare the number with the pattern; the test above does that for the real
    // data.
    const auto parsed = SharedTranslationData::parse(R"({"keys":[],"patterns":[{"pattern":"^(.+?)$","groups":2147483647}]})");
    EXPECT_EQ(parsed.patterns.at(0).groupCount, 2147483647);

    // The last value is 2^63, one more than a signed 64-bit number can hold.
    for (const char* row : {"1e300", "-3", "9223372036854775808"}) {
        const std::string text = std::string(R"({"language":"de","manualExact":[],"exact":[],"manualTemplates":[],)") +
                                 R"("templates":[{"row":)" + row + R"(,"text":"x"}],"postProcessing":[]})";
        EXPECT_THROW(LanguageTranslationData::parse(text), std::invalid_argument) << row;
    }
}

TEST(LanguageTranslationData, SizesAndQuotedRowsPerLanguage)
{
    const SharedTranslationData& shared = sharedTranslationData();
    for (const LanguageFacts& facts : languageFacts) {
        SCOPED_TRACE(std::string(rawValue(facts.language)));
        const LanguageTranslationData& data = languageTranslationData(facts.language);
        EXPECT_EQ(data.language, facts.language);
        EXPECT_EQ(static_cast<int>(data.manualExact.size()), facts.manualExactKeys);
        EXPECT_EQ(std::count_if(data.manualExact.begin(), data.manualExact.end(), [](auto& row) { return row.alsoExact; }),
                  facts.manualKeysAlsoExact);
        // Counted from the shared keys alone, so this tests the absentIn marks and not the
        // language's own rows.
        EXPECT_EQ(std::count_if(shared.keys.begin(), shared.keys.end(),
                                [&](const SharedTranslationKey& key) {
                                    return std::find(key.absentIn.begin(), key.absentIn.end(), facts.language) ==
                                           key.absentIn.end();
                                }),
                  facts.exactTableSize);
        EXPECT_EQ(static_cast<int>(data.manualTemplates.size()), facts.manualTemplates);
        EXPECT_EQ((std::array<int, 5>{quotedCount(data.manualExact), quotedCount(data.exact),
                                      quotedCount(data.manualTemplates), quotedCount(data.templates),
                                      quotedCount(data.postProcessing)}),
                  facts.quotedRows);
        EXPECT_EQ(quotedRowsFingerprint(data), facts.quotedFingerprint)
            << "a quoted row changed; quoted texts are fixed and must not be edited";
    }
}

TEST(LanguageTranslationData, RowsAgreeWithTheSharedKeysAndPatterns)
{
    const SharedTranslationData& shared = sharedTranslationData();
    std::map<std::string, const SharedTranslationKey*> sharedKeys;
    for (const SharedTranslationKey& key : shared.keys) {
        sharedKeys[key.english] = &key;
    }
    // A key belongs to a language's exact table when it is shared and not marked absent for that
    // language.
    auto inExactTable = [&](const std::string& english, AppLanguage language) {
        auto found = sharedKeys.find(english);
        return found != sharedKeys.end() &&
               std::find(found->second->absentIn.begin(), found->second->absentIn.end(), language) ==
                   found->second->absentIn.end();
    };

    for (AppLanguage language : tableLanguages()) {
        SCOPED_TRACE(std::string(rawValue(language)));
        const LanguageTranslationData& data = languageTranslationData(language);
        // Starts with the hand-written keys that belong to the exact table too, so an exact row
        // repeating one of them is reported as written twice.
        std::set<std::string> exactKeys;
        for (const ExactTranslationRow& row : data.manualExact) {
            // Fails for a flag set without need as well as for one forgotten.
            EXPECT_EQ(inExactTable(row.english, language), row.alsoExact) << row.english;
            if (row.alsoExact) {
                exactKeys.insert(row.english);
            }
        }
        for (const ExactTranslationRow& row : data.exact) {
            EXPECT_TRUE(inExactTable(row.english, language)) << row.english;
            EXPECT_TRUE(exactKeys.insert(row.english).second) << "written twice: " << row.english;
            EXPECT_TRUE(row.text.has_value()) << row.english;
        }

        std::map<int, std::string> sharedReplacements;
        for (const SharedTemplateTranslationRow& row : data.templates) {
            // Fatal, since the row number becomes an index on the next line.
            ASSERT_TRUE(row.row >= 1 && row.row <= 143);
            const SharedTranslationPattern& pattern = shared.patterns[static_cast<std::size_t>(row.row - 1)];
            // Placeholders count from 0, so a pattern with two groups allows only {0} and {1}.
            EXPECT_LT(highestPlaceholder(row.text), pattern.groupCount) << "row " << row.row;
            sharedReplacements[row.row] = row.text;
        }
        // Rows that repeat another row carry the same translation.
        for (auto [copy, original] : {std::pair{9, 7}, std::pair{103, 56}}) {
            // Both rows must be present, as completeness is not required in this test. The
            // condition also keeps operator[] from adding an empty text for a missing row.
            if (sharedReplacements.contains(copy) && sharedReplacements.contains(original)) {
                EXPECT_EQ(sharedReplacements[copy], sharedReplacements[original]);
            }
        }
        for (const TemplateTranslationRow& row : data.manualTemplates) {
            const std::optional<int> groups = compiledGroupCount(row.pattern);
            ASSERT_TRUE(groups.has_value()) << row.pattern;
            EXPECT_LT(highestPlaceholder(row.text), *groups) << row.pattern;
            // A hand-written template may name the shared row it covers. It must then have the
            // same pattern, and where the language translates that shared row as well, both texts
            // must be equal.
            if (row.sharedRow) {
                EXPECT_TRUE(samePattern(row.pattern, shared.patterns[static_cast<std::size_t>(*row.sharedRow - 1)].pattern))
                    << row.pattern;
                if (sharedReplacements.contains(*row.sharedRow)) {
                    EXPECT_EQ(sharedReplacements[*row.sharedRow], row.text) << "row " << *row.sharedRow;
                }
            }
        }
        EXPECT_NE(RedozuEnglishCopyTranslations::tables(language), nullptr);
    }
}

TEST(LanguageTranslationData, CompleteTablesHoldExactlyTheStatedRows)
{
    const SharedTranslationData& shared = sharedTranslationData();
    for (AppLanguage language : completeLanguages) {
        SCOPED_TRACE(std::string(rawValue(language)));
        const LanguageFacts& facts = factsOf(language);
        const LanguageTranslationData& data = languageTranslationData(language);
        const LanguageTranslationTables& tables = *RedozuEnglishCopyTranslations::tables(language);

        EXPECT_EQ(static_cast<int>(tables.manualExact.size()), facts.manualExactKeys);
        EXPECT_EQ(static_cast<int>(tables.exact.size()), facts.exactTableSize);
        EXPECT_EQ(static_cast<int>(tables.manualTemplates.size()), facts.manualTemplates);
        EXPECT_EQ(tables.templates.size(), shared.patterns.size());
        // The quoted manual templates lead the list, in their stated order, preceded only by the
        // mends that replace them; rows added later follow them, so a new row never shadows a
        // quoted one by accident. Every mend replaces a quoted row of its pattern.
        const auto firstQuoted = std::find_if(data.manualTemplates.begin(), data.manualTemplates.end(),
                                              [](const TemplateTranslationRow& row) { return !row.mends; });
        EXPECT_TRUE(std::all_of(data.manualTemplates.begin(), firstQuoted, [&](const TemplateTranslationRow& mend) {
            return std::any_of(firstQuoted, data.manualTemplates.end(), [&](const TemplateTranslationRow& row) {
                return row.quoted && row.pattern == mend.pattern;
            });
        }));
        const auto firstAdded = std::find_if(firstQuoted, data.manualTemplates.end(),
                                             [](const TemplateTranslationRow& row) { return !row.quoted; });
        EXPECT_EQ(std::count_if(firstAdded, data.manualTemplates.end(), [](auto& row) { return row.quoted || row.mends; }),
                  0);
        // The unbroken run of quoted rows must be as long as the stated count, 28 in Japanese.
        // That count covers all quoted rows of the list, so none can stand outside the run.
        EXPECT_EQ(static_cast<int>(firstAdded - firstQuoted), facts.quotedRows[2]);

        for (const SharedTranslationKey& key : shared.keys) {
            const bool absent =
                std::find(key.absentIn.begin(), key.absentIn.end(), language) != key.absentIn.end();
            // Present and absent are opposites, so one comparison catches both a missing key and
            // one that should not be there. The key is looked up in the form composed gives it,
            // not as the data spells it.
            EXPECT_NE(tables.exact.contains(Platform::Text::composed(key.english)), absent) << key.english;
        }
        for (const auto* map : {&tables.manualExact, &tables.exact}) {
            for (const auto& [english, text] : *map) {
                EXPECT_FALSE(text.empty()) << english;
            }
        }
        for (std::size_t row = 0; row < data.templates.size(); ++row) {
            // Row numbers must run 1, 2, 3 without a gap or repeat, so a row's position tells its
            // number.
            EXPECT_EQ(data.templates[row].row, static_cast<int>(row) + 1);
        }
        // A hand-written key that the exact table holds too reads the same from both.
        for (const ExactTranslationRow& row : data.manualExact) {
            if (row.alsoExact) {
                const std::string key = Platform::Text::composed(row.english);
                EXPECT_EQ(tables.exact.at(key), tables.manualExact.at(key)) << row.english;
            }
        }
        for (const auto* list : {&tables.manualTemplates, &tables.templates}) {
            for (const RedozuCopyTranslationTemplate& entry : *list) {
                EXPECT_TRUE(entry.regex != nullptr) << entry.pattern;
                EXPECT_FALSE(entry.replacement.empty()) << entry.pattern;
            }
        }
    }
}

TEST(LanguageTranslationData, ReplacementsUseTheirGroupsAsTheLanguageRequires)
{
    const SharedTranslationData& shared = sharedTranslationData();
    for (const GroupUseRule& rule : groupUseRules) {
        SCOPED_TRACE(std::string(rawValue(rule.language)));
        const LanguageTranslationData& data = languageTranslationData(rule.language);
        // Expects a text whose plural choices are already resolved. No number may occur twice, and
        // there must be as many different numbers as groups. As another test keeps the numbers
        // below the group count, this means that each group is used.
        auto expectResolvedGroupUse = [&](const std::string& replacement, int groupCount, bool mayLeaveGroupsOut) {
            const std::map<int, int> uses = placeholderUses(replacement);
            for (const auto& [group, count] : uses) {
                EXPECT_EQ(count, 1) << replacement;
            }
            if (!mayLeaveGroupsOut) {
                EXPECT_EQ(static_cast<int>(uses.size()), groupCount) << replacement;
            }
            if (rule.ascending) {
                std::vector<int> order;
                for (std::size_t open = replacement.find('{'); open != std::string::npos;
                     open = replacement.find('{', open + 1)) {
                    // atoi stops at the closing brace, so "{12}" gives 12. The order is taken from
                    // the text again because the sorted map in uses has lost it.
                    order.push_back(std::atoi(replacement.c_str() + open + 1));
                }
                EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << replacement;
            }
        };
        // A plural choice holds one form per number; each form, once chosen, follows the rules.
        auto expectGroupUse = [&](const std::string& replacement, int groupCount, bool mayLeaveGroupsOut) {
            // In Spanish, French and German 1 takes the singular form and 5 the plural. All groups
            // get the same number, so a text with two choices is tried with both singular and then
            // with both plural.
            for (const char* number : {"1", "5"}) {
                const std::vector<std::optional<std::string>> groups(static_cast<std::size_t>(groupCount), number);
                // Resolving comes first because an open choice names its group once per form,
                // which would fail the check for a single use.
                expectResolvedGroupUse(PluralForms::resolvingChoices(replacement, groups, rule.language), groupCount,
                                       mayLeaveGroupsOut);
            }
        };
        for (const SharedTemplateTranslationRow& row : data.templates) {
            expectGroupUse(row.text, shared.patterns[static_cast<std::size_t>(row.row - 1)].groupCount,
                           rule.sharedRowsLeavingGroupsOut.contains(row.row));
        }
        for (const TemplateTranslationRow& row : data.manualTemplates) {
            expectGroupUse(row.text, *compiledGroupCount(row.pattern), false);
        }
    }
}

// French and German post-processing mends English words that a capture carries into a result;
// the tables' own texts never hold what the pairs look for.
TEST(LanguageTranslationData, PostProcessingFindsNothingInTheTablesOwnTexts)
{
    for (AppLanguage language : {AppLanguage::french, AppLanguage::german}) {
        SCOPED_TRACE(std::string(rawValue(language)));
        const LanguageTranslationTables& tables = *RedozuEnglishCopyTranslations::tables(language);
        // Without pairs the loops below would check nothing.
        ASSERT_FALSE(tables.postProcessing.empty());
        std::vector<std::string> texts;
        for (const auto* map : {&tables.manualExact, &tables.exact}) {
            for (const auto& [english, text] : *map) {
                texts.push_back(text);
            }
        }
        for (const auto* list : {&tables.manualTemplates, &tables.templates}) {
            for (const RedozuCopyTranslationTemplate& entry : *list) {
                texts.push_back(entry.replacement);
            }
        }
        for (const std::string& text : texts) {
            // A match would mean that post-processing alters a text already written in the target
            // language.
            for (const auto& [from, to] : tables.postProcessing) {
                EXPECT_EQ(text.find(from), std::string::npos) << text;
            }
        }
    }
}

// Typography each language's texts keep: French sets a no-break space before ":", ";" and "?"
// only outside its hand-written tables, and writes the typographic apostrophe everywhere; German has no
// space before those marks and no em dash; every Spanish question opens with "¿".
TEST(LanguageTranslationData, TypographyOfTheEuropeanTables)
{
    const std::string noBreakSpace = "\u00a0";
    // Hand-written rows come from manualExact and manualTemplates, the others from exact and the
    // shared templates. A row without a text yields an empty one, which passes the checks below.
    auto rowsOf = [](AppLanguage language, bool handWritten) {
        const LanguageTranslationData& data = languageTranslationData(language);
        std::vector<std::string> texts;
        for (const ExactTranslationRow& row : handWritten ? data.manualExact : data.exact) {
            texts.push_back(row.text.value_or(""));
        }
        if (handWritten) {
            for (const TemplateTranslationRow& row : data.manualTemplates) {
                texts.push_back(row.text);
            }
        } else {
            for (const SharedTemplateTranslationRow& row : data.templates) {
                texts.push_back(row.text);
            }
        }
        return texts;
    };

    int frenchNoBreakMarks = 0;
    for (const std::string& text : rowsOf(AppLanguage::french, true)) {
        EXPECT_EQ(text.find(noBreakSpace), std::string::npos) << text;
    }
    // Every French text writes the typographic apostrophe, the glossary's, never the straight one.
    for (bool handWritten : {true, false}) {
        for (const std::string& text : rowsOf(AppLanguage::french, handWritten)) {
            EXPECT_EQ(text.find('\''), std::string::npos) << text;
        }
    }
    for (const std::string& text : rowsOf(AppLanguage::french, false)) {
        for (const char* mark : {":", ";", "?"}) {
            // A text counts once for each kind of mark, so one with a no-break space before both
            // ":" and "?" adds two.
            frenchNoBreakMarks += text.find(noBreakSpace + mark) != std::string::npos ? 1 : 0;
        }
    }
    // A lower bound and not an exact count, so single texts may change while a general loss of the
    // no-break spaces still fails.
    EXPECT_GT(frenchNoBreakMarks, 40);

    for (bool handWritten : {true, false}) {
        for (const std::string& text : rowsOf(AppLanguage::german, handWritten)) {
            EXPECT_EQ(text.find(noBreakSpace), std::string::npos) << text;
            EXPECT_EQ(text.find("\u2014"), std::string::npos) << text;
            for (const char* spaced : {" :", " ;", " ?"}) {
                EXPECT_EQ(text.find(spaced), std::string::npos) << text;
            }
        }
        for (const std::string& text : rowsOf(AppLanguage::spanish, handWritten)) {
            if (text.find('?') != std::string::npos) {
                // Only the presence of an opening mark is checked, not one for each question in
                // the text.
                EXPECT_NE(text.find("\u00bf"), std::string::npos) << text;
            }
        }
    }
}
