/*
 * Pins the sentence that explains why one duplicate is suggested as the keeper. A helper builds a
 * recommendation from a list of reasons, and the tests hand it to RedozuCopy with either the real
 * translation tables or an injected lookup function. An identity lookup isolates the list
 * punctuation; a recording lookup that wraps each text in guillemets reveals the order and nesting
 * of the lookups.
 */
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include <gtest/gtest.h>

using namespace ZireviDU;
using CleanerCore::DuplicateKeeperRecommendation;
using Reason = CleanerCore::DuplicateKeeperRecommendationReason;

namespace {

// Only the reasons are set and the other fields keep their defaults, since the summary is checked
// against the reasons alone.
DuplicateKeeperRecommendation recommendation(std::vector<Reason> reasons)
{
    DuplicateKeeperRecommendation result;
    result.reasons = std::move(reasons);
    return result;
}

const DuplicateKeeperRecommendation allReasons =
    recommendation({Reason::preferredLocation, Reason::olderModificationDate, Reason::deterministicPathTieBreak});

// Each language joins the names in its own list form, in the recommendation's order. The table
// languages are shown untranslated here, so that only the list form is compared.
TEST(RedozuCopyDuplicates, KeeperSummaryIsTheLanguagesOwnList)
{
    struct Case {
        AppLanguage language;
        const char* summary;
    };
    const Case cases[] = {
        {AppLanguage::english, "Keeper recommendation: preferred folder, older copy, and stable path order"},
        {AppLanguage::korean, "남겨 둘 이유: 권장 위치, 더 오래된 파일 및 경로 기준 선택"},
        {AppLanguage::german, "Keeper recommendation: preferred folder, older copy und stable path order"},
        {AppLanguage::spanish, "Keeper recommendation: preferred folder, older copy y stable path order"},
        {AppLanguage::japanese, "Keeper recommendation: preferred folder、older copy、stable path order"},
        {AppLanguage::simplifiedChinese, "Keeper recommendation: preferred folder、older copy和stable path order"},
    };
    for (const Case& c : cases) {
        // Returning the text as it came leaves the names in English, while the conjunction still
        // follows the language: German joins the last two with und. The Korean row is Korean even
        // so, which means its wording does not depend on this lookup.
        const RedozuCopy copy(c.language, [](AppLanguage, std::string_view text) { return std::string(text); });
        EXPECT_EQ(copy.duplicateKeeperRecommendationSummary(allReasons), c.summary) << rawValue(c.language);
    }
    // Through the real tables the sentence around the list is translated too.
    const std::string german = RedozuCopy(AppLanguage::german).duplicateKeeperRecommendationSummary(allReasons);
    EXPECT_TRUE(german.starts_with("Empfehlung für die zu behaltende Kopie: ")) << german;
    const RedozuCopy english(AppLanguage::english);
    // The reasons are neither sorted nor made unique: the tie-break given first and last is named
    // twice.
    EXPECT_EQ(english.duplicateKeeperRecommendationSummary(
                  recommendation({Reason::deterministicPathTieBreak, Reason::olderModificationDate,
                                  Reason::deterministicPathTieBreak})),
              "Keeper recommendation: stable path order, older copy, and stable path order");
    EXPECT_EQ(english.duplicateKeeperRecommendationSummary(recommendation({Reason::olderModificationDate})),
              "Keeper recommendation: older copy");
    // With no reasons the prefix stays, with its trailing space and nothing after it.
    EXPECT_EQ(english.duplicateKeeperRecommendationSummary(recommendation({})), "Keeper recommendation: ");
}

// Each name is looked up on its own, then the sentence with the formatted list.
TEST(RedozuCopyDuplicates, NamesAreTranslatedBeforeTheSentence)
{
    std::vector<std::string> requests;
    const RedozuCopy french(AppLanguage::french, [&](AppLanguage, std::string_view text) {
        requests.emplace_back(text);
        return "«" + std::string(text) + "»";
    });
    EXPECT_EQ(french.duplicateKeeperRecommendationSummary(allReasons),
              "«Keeper recommendation: «preferred folder», «older copy» et «stable path order»»");
    // Exactly four lookups for three reasons: the conjunction et is not requested, and the
    // sentence arrives with the already wrapped names inside it.
    EXPECT_EQ(requests, (std::vector<std::string>{"preferred folder", "older copy", "stable path order",
                                                  "Keeper recommendation: «preferred folder», «older copy» et "
                                                  "«stable path order»"}));
}

}  // namespace
