#include "ZireviDU/Localization/RedozuEnglishCopyTranslations.h"
#include "ZireviDU/Localization/TranslationData.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(status));
    return matcher->groupCount();
}

// The highest placeholder number a replacement uses, or -1.
int highestPlaceholder(const std::string& replacement)
{
    int highest = -1;
    for (std::size_t open = replacement.find('{'); open != std::string::npos; open = replacement.find('{', open + 1)) {
        const std::size_t close = replacement.find('}', open);
        const std::string inside = replacement.substr(open + 1, close - open - 1);
        if (!inside.empty() && std::all_of(inside.begin(), inside.end(), ::isdigit)) {
            highest = std::max(highest, std::stoi(inside));
        }
    }
    return highest;
}

// A pattern that spells a line feed as "\n" matches the same texts as one holding an escaped
// line-feed character.
bool samePattern(const std::string& manual, const std::string& shared)
{
    std::string spelled = shared;
    for (std::size_t at = spelled.find("\\\n"); at != std::string::npos; at = spelled.find("\\\n", at + 2)) {
        spelled.replace(at, 2, "\\n");
    }
    return manual == shared || manual == spelled;
}

std::uint64_t fingerprint(std::uint64_t hash, std::string_view text)
{
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ULL;
    }
    return (hash ^ 0x1f) * 1099511628211ULL;
}

// Every quoted row of a language, in file order, folded into one number.
std::uint64_t quotedRowsFingerprint(const LanguageTranslationData& data)
{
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

struct LanguageFacts {
    AppLanguage language;
    int manualExactKeys;
    int manualKeysAlsoExact;
    int exactTableSize;
    int manualTemplates;
    // Rows whose texts are fixed: manual exact, exact, manual templates, shared templates, pairs.
    std::array<int, 5> quotedRows;
    std::uint64_t quotedFingerprint;
};

const LanguageFacts languageFacts[] = {
    {AppLanguage::japanese, 92, 63, 644, 28, {19, 17, 28, 44, 2}, 8206988936021512909ULL},
    {AppLanguage::simplifiedChinese, 98, 69, 646, 28, {22, 23, 28, 45, 1}, 13899302928501347457ULL},
    {AppLanguage::traditionalChinese, 107, 78, 646, 29, {20, 9, 29, 39, 2}, 6394591041762481727ULL},
    {AppLanguage::spanish, 85, 54, 641, 22, {18, 8, 22, 30, 0}, 9159048541048064767ULL},
    {AppLanguage::french, 96, 67, 646, 24, {21, 21, 24, 33, 2}, 12042974642638982686ULL},
    {AppLanguage::german, 100, 67, 629, 25, {22, 20, 25, 34, 1}, 7299814228897294880ULL},
};

}  // namespace

TEST(SharedTranslationData, KeysAndPatternsWithTheirGroupCounts)
{
    const SharedTranslationData& shared = sharedTranslationData();
    ASSERT_EQ(shared.keys.size(), 648u);
    ASSERT_EQ(shared.patterns.size(), 143u);

    std::set<std::string> distinct;
    for (const SharedTranslationKey& key : shared.keys) {
        distinct.insert(key.english);
    }
    EXPECT_EQ(distinct.size(), 648u);
    EXPECT_EQ(std::count_if(shared.keys.begin(), shared.keys.end(), [](auto& key) { return key.absentIn.empty(); }), 626);
    for (const char* fragment : {" · cancelled", " Based on a cancelled run.", " "}) {
        EXPECT_TRUE(distinct.contains(fragment)) << '"' << fragment << '"';
    }

    std::map<int, int> patternsByGroupCount;
    for (const SharedTranslationPattern& pattern : shared.patterns) {
        EXPECT_EQ(compiledGroupCount(pattern.pattern), pattern.groupCount) << pattern.pattern;
        ++patternsByGroupCount[pattern.groupCount];
    }
    EXPECT_EQ(patternsByGroupCount, (std::map<int, int>{{1, 94}, {2, 32}, {3, 10}, {4, 1}, {5, 3}, {6, 1}, {7, 1}, {12, 1}}));

    EXPECT_EQ(shared.patterns[8].pattern, shared.patterns[6].pattern);
    EXPECT_EQ(shared.patterns[102].pattern, shared.patterns[55].pattern);
    for (int spanning : {10, 70, 71}) {
        EXPECT_NE(shared.patterns[static_cast<std::size_t>(spanning - 1)].pattern.find("\\\n"), std::string::npos);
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
    auto inExactTable = [&](const std::string& english, AppLanguage language) {
        auto found = sharedKeys.find(english);
        return found != sharedKeys.end() &&
               std::find(found->second->absentIn.begin(), found->second->absentIn.end(), language) ==
                   found->second->absentIn.end();
    };

    for (AppLanguage language : tableLanguages()) {
        SCOPED_TRACE(std::string(rawValue(language)));
        const LanguageTranslationData& data = languageTranslationData(language);
        std::set<std::string> exactKeys;
        for (const ExactTranslationRow& row : data.manualExact) {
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
            ASSERT_TRUE(row.row >= 1 && row.row <= 143);
            const SharedTranslationPattern& pattern = shared.patterns[static_cast<std::size_t>(row.row - 1)];
            EXPECT_LT(highestPlaceholder(row.text), pattern.groupCount) << "row " << row.row;
            sharedReplacements[row.row] = row.text;
        }
        // Rows that repeat another row carry the same translation.
        for (auto [copy, original] : {std::pair{9, 7}, std::pair{103, 56}}) {
            if (sharedReplacements.contains(copy) && sharedReplacements.contains(original)) {
                EXPECT_EQ(sharedReplacements[copy], sharedReplacements[original]);
            }
        }
        for (const TemplateTranslationRow& row : data.manualTemplates) {
            const std::optional<int> groups = compiledGroupCount(row.pattern);
            ASSERT_TRUE(groups.has_value()) << row.pattern;
            EXPECT_LT(highestPlaceholder(row.text), *groups) << row.pattern;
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
