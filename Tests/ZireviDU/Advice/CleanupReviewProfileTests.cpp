/*
 * Pins down the built-in review profiles, their JSON form and the sentence that sums one up. The
 * profiles are compared field by field with literal values, so a change to what a profile covers
 * has to be made here as well. The JSON test starts from a valid object and spoils one thing at a
 * time. The summary test uses a recording translator to show in which order the pieces of the
 * sentence are requested.
 */
#include "ZireviDU/Core/Advice/CleanupReviewProfile.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include "Support/JsonRoundTrip.h"

#include <gtest/gtest.h>

using namespace ZireviDU;
using CleanerCore::CleanupCategory;
using CleanerCore::CleanupScanMode;

namespace {

TEST(CleanupReviewProfile, BuiltInProfiles)
{
    const auto profiles = CleanupReviewProfile::builtIn();
    // The size is asserted, not just expected, because the indexing below would run past the end
    // of a shorter list.
    ASSERT_EQ(profiles.size(), 3U);
    // The position in the list is checked as well as the content. The last two values are
    // includesCustomFolders and respectsIgnoreAndSnoozeRules, so no built-in profile brings in
    // custom folders and all of them respect the user's ignore rules.
    EXPECT_EQ(profiles[0], (CleanupReviewProfile{CleanupReviewProfileID::balanced,
                                                 CleanupReviewProfileScope::standardSafeRoots,
                                                 CleanupScanMode::standard,
                                                 {CleanupCategory::userCaches, CleanupCategory::userLogs,
                                                  CleanupCategory::temporaryFiles},
                                                 false,
                                                 true}));
    EXPECT_EQ(profiles[1], (CleanupReviewProfile{CleanupReviewProfileID::downloads,
                                                 CleanupReviewProfileScope::downloadsInsights,
                                                 CleanupScanMode::standard,
                                                 {CleanupCategory::temporaryFiles},
                                                 false,
                                                 true}));
    EXPECT_EQ(profiles[2], (CleanupReviewProfile{CleanupReviewProfileID::developerCaches,
                                                 CleanupReviewProfileScope::developerCacheReview,
                                                 CleanupScanMode::aggressive,
                                                 {CleanupCategory::xcodeDerivedData, CleanupCategory::simulatorCaches,
                                                  CleanupCategory::xcodeDeviceSupport},
                                                 false,
                                                 true}));
    // Goes through the listed ids, so an id added without a matching profile shows up here.
    for (auto id : CleanerCore::allCases<CleanupReviewProfileID>()) {
        EXPECT_EQ(CleanupReviewProfile::profile(id).id, id);
    }
    // These limits belong to the type and not to a single profile, and they are checked at compile
    // time. Loosening one stops the build before a test can run.
    static_assert(!CleanupReviewProfile::allowsAutomaticCleanup && !CleanupReviewProfile::allowsPermanentDelete &&
                  CleanupReviewProfile::requiresUserConfirmation && CleanupReviewProfile::isDescriptiveOnly &&
                  !CleanupReviewProfile::canAlterScannerRoots && !CleanupReviewProfile::canAlterCleanupSelection &&
                  !CleanupReviewProfile::canAlterProtectedPathPolicy && !CleanupReviewProfile::canAlterCleanupMode &&
                  !CleanupReviewProfile::canAlterIgnoreSafetyPolicy);
}

TEST(CleanupReviewProfile, JSONForm)
{
    const auto& profile = CleanupReviewProfile::profile(CleanupReviewProfileID::developerCaches);
    const nlohmann::json json = profile;
    // Objects are compared without regard to key order, but the categories are an array, so their
    // order is part of the stored form.
    EXPECT_EQ(json, nlohmann::json::parse(R"({"id":"developerCaches","scope":"developerCacheReview",
        "scanMode":"aggressive","categories":["xcodeDerivedData","simulatorCaches","xcodeDeviceSupport"],
        "includesCustomFolders":false,"respectsIgnoreAndSnoozeRules":true})"));
    EXPECT_EQ(TestSupport::throughJsonText(profile), profile);

    // No key has a default when reading. Each pass erases from a new copy, so exactly one key is
    // missing at a time.
    for (const char* key : {"id", "scope", "scanMode", "categories", "includesCustomFolders",
                            "respectsIgnoreAndSnoozeRules"}) {
        nlohmann::json missing = json;
        missing.erase(key);
        EXPECT_ANY_THROW(missing.get<CleanupReviewProfile>()) << key;
    }
    nlohmann::json badCategory = json;
    // One unknown category rejects the whole profile. Dropping it quietly would change what the
    // profile covers.
    badCategory["categories"].push_back("Downloads");
    EXPECT_ANY_THROW(badCategory.get<CleanupReviewProfile>());
    nlohmann::json wrongCase = json;
    // Ids are matched with case, as with the other stored names.
    wrongCase["id"] = "DeveloperCaches";
    EXPECT_ANY_THROW(wrongCase.get<CleanupReviewProfile>());
    nlohmann::json extra = json;
    // Unknown keys are skipped, so a profile that carries additional fields can still be read.
    extra["note"] = "ignored";
    EXPECT_EQ(extra.get<CleanupReviewProfile>(), profile);
}

TEST(CleanupReviewProfile, SummaryNamesModeCategoriesAndCount)
{
    const RedozuCopy english(AppLanguage::english);
    const RedozuCopy korean(AppLanguage::korean);
    const auto& developer = CleanupReviewProfile::profile(CleanupReviewProfileID::developerCaches);
    // The Linux scan finds none of the profile's Xcode and simulator categories: the summary names
    // what the aggressive scan walks instead.
    EXPECT_EQ(english.cleanupReviewProfileSummary(developer, 3),
              "Aggressive scan · User Caches · App Container Caches · respects 3 ignored/snoozed items");
    // A count of 0 is still written out, not left off.
    EXPECT_EQ(korean.cleanupReviewProfileSummary(developer, 0),
              "확장 스캔 · 사용자 캐시 · 앱 컨테이너 캐시 · 제외·숨김 0개 반영");

    // The category names and the mode word are translated on their own before the sentence that
    // holds them.
    std::vector<std::string> requests;
    const RedozuCopy french(AppLanguage::french, [&](AppLanguage, std::string_view text) {
        requests.emplace_back(text);
        return "«" + std::string(text) + "»";
    });
    // The returned sentence is dropped because the requests are what matters here.
    french.cleanupReviewProfileSummary(CleanupReviewProfile::profile(CleanupReviewProfileID::downloads), 2);
    // The category comes first, then the mode, then the sentence. The marks inside the third
    // request prove that both words were translated before being put in, and the 2 shows that the
    // count is filled in before the sentence is translated.
    EXPECT_EQ(requests, (std::vector<std::string>{"Temporary Files", "Standard",
                                                  "«Standard» scan · «Temporary Files» · respects 2 "
                                                  "ignored/snoozed items"}));
}

}  // namespace
