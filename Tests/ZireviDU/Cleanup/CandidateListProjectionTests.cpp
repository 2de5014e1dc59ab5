/*
 * Tests how cleanup candidates are searched, filtered, grouped into sections and summed by
 * category. One query can be answered in several ways: from the candidates directly, through a
 * prebuilt CandidateSearchIndex, or by CandidateSearchNarrowing, which carries state from one
 * query to the next; the tests demand that the ways agree. Index results are positions in the
 * candidate list, so an index is only meaningful with the list it was built from, and its texts
 * depend on the language of the provider.
 */
#include "ZireviDU/Core/Cleanup/CandidateListProjection.h"
#include "ZireviDU/Core/Cleanup/CleanupCategorySummary.h"
#include "ZireviDU/Core/Cleanup/SearchFolding.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ZireviDU;
using CleanerCore::CleanupCandidate;
using CleanerCore::CleanupCategory;
using CleanerCore::CleanupSafety;

namespace {

// Without a name the candidate shows the last part of its path, which is why the tests below
// expect "app.log" or "old". An empty string is passed on as a given name, not as a missing one.
CleanupCandidate candidate(const std::string& path, CleanupCategory category, CleanupSafety safety,
                           std::int64_t size = 100, const std::optional<std::string>& name = std::nullopt)
{
    return CleanupCandidate::make(Platform::FileURL::fileURLWithPath(path), name, category, size, std::nullopt,
                                  std::nullopt, false, safety, false, std::nullopt);
}

// Built once and shared by reference; a test that needs another list has to copy it first. The
// order matters, because expected names and index positions follow it.
const std::vector<CleanupCandidate>& sample()
{
    static const std::vector<CleanupCandidate> candidates{
        candidate("/h/.cache/Café Data", CleanupCategory::userCaches, CleanupSafety::safe, 300),
        candidate("/h/.cache/thumbnails", CleanupCategory::userCaches, CleanupSafety::caution, 200),
        candidate("/h/.local/state/logs/app.log", CleanupCategory::userLogs, CleanupSafety::safe, 100),
        candidate("/h/Downloads/old", CleanupCategory::customFolder, CleanupSafety::manualReview, 50),
    };
    return candidates;
}

// Flattens the sections in their order, so both the order of sections and the order within them
// are checked. Where one section ends and the next begins is lost; sectionIDs() covers that.
std::vector<std::string> names(const std::vector<CandidateListSection>& sections)
{
    std::vector<std::string> result;
    for (const auto& section : sections)
        for (const auto& member : section.candidates)
            result.push_back(member.displayName);
    return result;
}

std::vector<std::string> sectionIDs(const std::vector<CandidateListSection>& sections)
{
    std::vector<std::string> result;
    for (const auto& section : sections)
        result.push_back(section.id);
    return result;
}

}  // namespace

TEST(CandidateListProjection, SearchMatchesEveryWordIgnoringCaseAndDiacritics)
{
    struct Case {
        const char* search;
        AppLanguage language;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> all{"Café Data", "thumbnails", "app.log", "old"};
    // A search is split at white space and each word must be found, in any order and in any of the
    // candidate's texts. "cache  data" finds only "Café Data": "thumbnails" lies in the same
    // .cache folder but has no "data".
    const Case cases[] = {
        {"", AppLanguage::english, all},
        {" \t\n ", AppLanguage::english, all},
        {"cafe", AppLanguage::english, {"Café Data"}},
        {"CAFÉ", AppLanguage::english, {"Café Data"}},
        {"cache  data", AppLanguage::english, {"Café Data"}},
        {"data\u00A0cafe", AppLanguage::english, {"Café Data"}},  // no-break space separates words
        {"data\u2028cafe", AppLanguage::english, {"Café Data"}},  // so does the line separator
        {"datacafe", AppLanguage::english, {}},                   // no match across texts
        {".cache", AppLanguage::english, {"Café Data", "thumbnails"}},  // the parent folder
        {"caution", AppLanguage::english, {"thumbnails"}},
        {"caution", AppLanguage::german, {}},                // safety names are shown in the language
        {"vorsicht", AppLanguage::german, {"thumbnails"}},
        {"caution", AppLanguage::korean, {}},
        {"주의", AppLanguage::korean, {"thumbnails"}},
    };
    for (const auto& c : cases) {
        // The provider supplies the texts in one language, so it and the index are made anew for
        // each case. That is why "caution" finds "thumbnails" in English but nothing in German.
        const auto provider = candidateListTextProvider(RedozuCopy(c.language));
        const auto plain = CandidateListProjection::sections(sample(), c.search, std::nullopt, std::nullopt,
                                                             CandidateListGroupingMode::flat, provider);
        const auto indexed = CandidateListProjection::sections(sample(), CandidateSearchIndex::make(sample(), provider),
                                                               c.search, std::nullopt, std::nullopt,
                                                               CandidateListGroupingMode::flat, provider);
        EXPECT_EQ(names(plain), c.expected) << c.search;
        // Compares whole sections, so ids and titles must agree too and not just the names.
        EXPECT_EQ(indexed, plain) << c.search;
    }
}

TEST(CandidateListProjection, NarrowedSearchFindsWhatAFreshSearchFinds)
{
    // Typed in order into one search: growing, shrinking, replaced, with case, accents, a letter
    // whose folding adds a mark (U+0130) and a combining mark typed after its letter.
    const char* queries[] = {"c",        "ca",          "caf",      "café",       "CAFÉ D",   "café da",
                             "caf",      "cafe\u0301", "cafe data", "data",       "data caf", "thumbs",
                             "thumb",    "t",           "",         ".cache",     ".cache c", ".cache ca x",
                             "İ",        "i",           "log app",  "app.log  ",  "safe",     "SAFE caution",
                             "caution",  "old",         "zzz",      "zzz old",    "o"};
    for (const AppLanguage language : {AppLanguage::english, AppLanguage::german}) {
        const auto provider = candidateListTextProvider(RedozuCopy(language));
        const auto index = CandidateSearchIndex::make(sample(), provider);
        // One object lives through all queries of a language, so a result may build on earlier
        // ones. It is created inside the loop because its remembered results belong to one index.
        CandidateSearchNarrowing narrowing;
        for (const char* query : queries) {
            // The reference answer, found without any history. The index takes words that are
            // already folded, while narrowing.matches() takes the query as typed.
            const auto fresh = index.matching(SearchFolding::foldedWords(query));
            EXPECT_EQ(narrowing.matches(index, query), fresh) << query;
            // Carries the positions on to the end: grouped by safety and turned back into
            // candidates, they must equal the sections that a direct search yields.
            EXPECT_EQ(CandidateListProjection::materialized(
                          sample(), CandidateListProjection::indexSections(sample(), fresh, std::nullopt, std::nullopt,
                                                                           CandidateListGroupingMode::safety, provider)),
                      CandidateListProjection::sections(sample(), query, std::nullopt, std::nullopt,
                                                        CandidateListGroupingMode::safety, provider))
                << query;
        }
    }
    // Searches kept from one index are not taken for another's after a reset.
    {
        const auto provider = candidateListTextProvider(RedozuCopy(AppLanguage::english));
        const auto index = CandidateSearchIndex::make(sample(), provider);
        auto fewer = sample();
        // Removing the first candidate moves the others down by one: "thumbnails" goes from
        // position 1 to 0, so a result remembered from the old index would point at the wrong
        // candidates.
        fewer.erase(fewer.begin());
        const auto fewerIndex = CandidateSearchIndex::make(fewer, provider);
        CandidateSearchNarrowing narrowing;
        for (const char* query : {"c", "ca", "c", ""}) {
            narrowing.matches(index, query);
        }
        // Has to come before the first query on the other index.
        narrowing.reset();
        for (const char* query : {"ca", "c", ""}) {
            EXPECT_EQ(narrowing.matches(fewerIndex, query), fewerIndex.matching(SearchFolding::foldedWords(query)))
                << query;
        }
    }
    // Which earlier searches a new one may narrow.
    using Words = std::vector<std::string>;
    // The first argument is the earlier search, the second the new one. An empty earlier search
    // matched all candidates, so a new search can start from its result.
    EXPECT_TRUE(CandidateSearchNarrowing::narrows({}, Words{"a"}));
    EXPECT_TRUE(CandidateSearchNarrowing::narrows(Words{"ca"}, Words{"caf"}));
    // Each earlier word must lie within some new word, whatever the order: "ca" is in "cafe" and
    // "d" in "data". A candidate that has the longer words then also has the shorter ones.
    EXPECT_TRUE(CandidateSearchNarrowing::narrows(Words{"ca", "d"}, Words{"data", "cafe"}));
    // Any part of a word will do, not just its beginning.
    EXPECT_TRUE(CandidateSearchNarrowing::narrows(Words{"af"}, Words{"cafe"}));
    // A shorter word can match candidates that the longer one ruled out, so the earlier result may
    // lack some.
    EXPECT_FALSE(CandidateSearchNarrowing::narrows(Words{"caf"}, Words{"ca"}));
    EXPECT_FALSE(CandidateSearchNarrowing::narrows(Words{"a"}, {}));
    // Dropping a word widens the search just as shortening one does: candidates without "x" may
    // come back.
    EXPECT_FALSE(CandidateSearchNarrowing::narrows(Words{"ca", "x"}, Words{"ca"}));
}

TEST(CandidateListProjection, TheIndexFindsWhatTheJoinedTextsFind)
{
    // Names that differ from the file name, odd paths and unusual letters: the index keeps each
    // candidate's own texts and the shared ones apart, and must still match as the joined text.
    const std::vector<CleanupCandidate> candidates{
        candidate("/h/.cache/thumbnails", CleanupCategory::userCaches, CleanupSafety::safe, 1, "Vorschaubilder"),
        candidate("/h/.cache/Straße", CleanupCategory::userCaches, CleanupSafety::caution, 1),
        candidate("/h/dir/", CleanupCategory::temporaryFiles, CleanupSafety::safe, 1),
        candidate("/", CleanupCategory::customFolder, CleanupSafety::manualReview, 1),
        candidate("/h/İstanbul/ÉTÉ", CleanupCategory::customFolder, CleanupSafety::safe, 1, "été"),
        candidate("/h/a b/c d", CleanupCategory::userLogs, CleanupSafety::safe, 1, "x y"),
        candidate("/h/.cache/raw\xff", CleanupCategory::userCaches, CleanupSafety::safe, 1, ""),
    };
    // "thumb" must find the candidate named "Vorschaubilder" through its path. Some queries reach
    // across a folder separator, as "cache/thu" does, and others repeat a word or take words from
    // different texts. The stray byte and the bytes of U+FFFD are both listed because folding
    // turns the first into the second.
    const char* queries[] = {"vorschau", "thumb", "cache/thu", "h/.cache", "/", "//", "strasse", "straße",
                             "dir/", "h/dir", "istanbul", "i\u0307stanbul", "ete", "été/", "a b", "b/c", "y",
                             "x d", "safe", "caution thumb", "\xff", "\xef\xbf\xbd", "cache cache", "zzz"};
    for (const AppLanguage language : {AppLanguage::english, AppLanguage::korean}) {
        const auto provider = candidateListTextProvider(RedozuCopy(language));
        const auto index = CandidateSearchIndex::make(candidates, provider);
        for (const char* query : queries) {
            // The expected result comes from asking matchesSearch() about one candidate at a time.
            // Positions are collected in ascending order, so the index must return them in that
            // order too.
            std::vector<std::size_t> expected;
            for (std::size_t position = 0; position < candidates.size(); ++position) {
                if (CandidateListProjection::matchesSearch(candidates[position], query, provider))
                    expected.push_back(position);
            }
            EXPECT_EQ(index.matching(SearchFolding::foldedWords(query)), expected) << query;
        }
    }
}

TEST(CandidateListProjection, FiltersAndGroups)
{
    const auto provider = candidateListTextProvider(RedozuCopy(AppLanguage::english));
    // nullopt stands for no filter, and the empty default search lets all candidates through.
    auto sections = [&](std::optional<CleanupCategory> category, std::optional<CleanupSafety> safety,
                        CandidateListGroupingMode mode, const char* search = "") {
        return CandidateListProjection::sections(sample(), search, category, safety, mode, provider);
    };
    // Without a match there is no section at all, not an empty one, even in flat mode.
    EXPECT_TRUE(sections(std::nullopt, std::nullopt, CandidateListGroupingMode::flat, "nothing-matches").empty());
    // Only categories that occur among the candidates get a section.
    EXPECT_EQ(sectionIDs(sections(std::nullopt, std::nullopt, CandidateListGroupingMode::category)),
              (std::vector<std::string>{"category.userCaches", "category.userLogs", "category.customFolder"}));
    const auto bySafety = sections(std::nullopt, std::nullopt, CandidateListGroupingMode::safety);
    EXPECT_EQ(sectionIDs(bySafety), (std::vector<std::string>{"safety.safe", "safety.caution", "safety.manualReview"}));
    EXPECT_EQ(bySafety[0].title, "Safe");
    // Within a section the candidates keep their list order. "app.log" comes after "thumbnails" in
    // the sample but moves ahead of it here, as the safe section comes first.
    EXPECT_EQ(names(bySafety), (std::vector<std::string>{"Café Data", "app.log", "thumbnails", "old"}));
    // Both filters must hold: "thumbnails" has the same category but is marked caution.
    EXPECT_EQ(names(sections(CleanupCategory::userCaches, CleanupSafety::safe, CandidateListGroupingMode::flat)),
              std::vector<std::string>{"Café Data"});
    const auto flat = sections(std::nullopt, CleanupSafety::manualReview, CandidateListGroupingMode::flat);
    ASSERT_EQ(flat.size(), 1u);
    // Flat mode still wraps its candidates in one section, with a fixed id and no title.
    EXPECT_EQ(flat[0].id, "flat.all");
    EXPECT_EQ(flat[0].title, "");
}

TEST(SearchFolding, FoldsCaseAndMarksWithoutALocale)
{
    struct Case {
        const char* input;
        const char* folded;
    };
    // Folding can change the length of a text: "ß" becomes "ss", so both spellings of the word
    // meet. "İ" ends as a plain "i" without its dot mark, and "ΐ" loses both of its marks. A byte
    // that is not valid UTF-8 turns into U+FFFD, written here as its three bytes.
    const Case cases[] = {
        {"Café", "cafe"}, {"İstanbul", "istanbul"}, {"STRASSE", "strasse"}, {"Straße", "strasse"},
        {"Ångström", "angstrom"}, {"ΐ", "ι"}, {"\xff", "\xef\xbf\xbd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchFolding::folded(c.input), c.folded) << c.input;
}

TEST(CleanupCategorySummary, LargestFirstOverPresentCategories)
{
    // The logs come first in the input, yet 400 + 300 = 700 puts the temporary files ahead of
    // their 300.
    const auto summaries = CleanupCategorySummary::summaries({
        candidate("/h/a", CleanupCategory::userLogs, CleanupSafety::safe, 300),
        candidate("/h/b", CleanupCategory::temporaryFiles, CleanupSafety::safe, 400),
        candidate("/h/c", CleanupCategory::temporaryFiles, CleanupSafety::safe, 300),
    });
    EXPECT_EQ(summaries, (std::vector<CleanupCategorySummary>{{CleanupCategory::temporaryFiles, 700},
                                                               {CleanupCategory::userLogs, 300}}));
    // A negative size counts as 0.
    EXPECT_EQ(CleanupCategorySummary::make(CleanupCategory::userLogs, -5).bytes, 0);

    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    // Adding the two sizes would overflow a signed 64-bit integer, so the total has to stop at the
    // largest value.
    const auto saturated = CleanupCategorySummary::summaries({
        candidate("/h/d", CleanupCategory::userLogs, CleanupSafety::safe, largest),
        candidate("/h/e", CleanupCategory::userLogs, CleanupSafety::safe, largest),
    });
    EXPECT_EQ(saturated, (std::vector<CleanupCategorySummary>{{CleanupCategory::userLogs, largest}}));
}
