/*
 * Fixes the words and rules that the cleanup model shares: raw values, display texts, default
 * review flags and the manual review policy. A template helper runs the same JSON and lookup
 * checks over each enumeration, with the expected raw values spelled out by the caller. Those
 * texts are the stored form, so renaming an enumerator's raw value breaks both the test and JSON
 * written earlier. The later tests go through tables that pair inputs with the expected text,
 * reason or decision.
 */
#include "CleanerCore/Model/AppCacheContext.h"
#include "CleanerCore/Model/CleanupCategory.h"
#include "CleanerCore/Model/CleanupManualReviewPolicy.h"
#include "CleanerCore/Model/CleanupRecommendationReason.h"
#include "CleanerCore/Model/CleanupSafety.h"
#include "CleanerCore/Scanning/ScanLocation.h"
#include "Support/JsonRoundTrip.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace CleanerCore;

namespace {

// Every case survives JSON as its raw value text, raw values are distinct, and near-misses of a
// raw value (other letter case, a blank in front) decode to nothing and fail as JSON.
template <typename Enum>
void expectRawValuesRoundTrip(const std::vector<std::string>& expectedRawValues)
{
    std::vector<std::string> raws;
    // Depends on allCases giving the values in declaration order; the collected texts are compared
    // as a sequence further down.
    for (auto value : allCases<Enum>()) {
        const auto raw = std::string(rawValue(value));
        raws.push_back(raw);
        EXPECT_EQ(fromRawValue<Enum>(raw), value);
        EXPECT_EQ(nlohmann::json(value), raw);
        EXPECT_EQ(TestSupport::throughJsonText(value), value);
        // Works only for raw values that begin with a lowercase letter. One that began with a
        // capital would stay the same here, be found, and fail the next check.
        auto capitalised = raw;
        capitalised[0] = static_cast<char>(std::toupper(capitalised[0]));
        EXPECT_FALSE(fromRawValue<Enum>(capitalised)) << capitalised;
        EXPECT_FALSE(fromRawValue<Enum>(" " + raw));
    }
    // Comparing whole lists catches an added, removed or reordered case as well as a changed text.
    EXPECT_EQ(raws, expectedRawValues);
    // Unknown text and a value of the wrong JSON type must both throw; there is no fallback to a
    // default case, and 0 is not taken as the first enumerator.
    EXPECT_THROW(nlohmann::json("nonsense").get<Enum>(), Platform::Json::DecodingError);
    EXPECT_THROW(nlohmann::json(0).get<Enum>(), Platform::Json::DecodingError);
}

}  // namespace

TEST(CleanupVocabularyTests, EveryEnumerationRoundTripsInDeclarationOrder)
{
    // A new enumerator has to be added to its list here, at the same position as in its
    // declaration.
    expectRawValuesRoundTrip<CleanupCategory>({"userCaches", "userLogs", "xcodeDerivedData", "simulatorCaches",
                                               "appSandboxCaches", "appContainerCaches", "groupContainerCaches",
                                               "xcodeDeviceSupport", "developerToolCaches", "packageManagerCaches",
                                               "buildArchives", "temporaryFiles", "customFolder"});
    expectRawValuesRoundTrip<CleanupSafety>({"safe", "caution", "manualReview"});
    expectRawValuesRoundTrip<CleanupRecommendationReason>(
        {"regenerableUserCache", "diagnosticLog", "xcodeBuildArtifact", "simulatorCache", "appSandboxCache",
         "appContainerCache", "sharedContainerCache", "xcodeDeviceSupport", "developerToolCache",
         "packageManagerCache", "buildArchive", "temporaryItem", "userSelectedFolder"});
    expectRawValuesRoundTrip<ScanDepth>({"immediateChildren", "directoryItself"});
    expectRawValuesRoundTrip<AppCacheContainerKind>({"appContainer", "groupContainer"});
    // "unknown" occurs in this enumeration and in the next one. The template argument decides
    // which is meant, so the shared text is no conflict.
    expectRawValuesRoundTrip<AppCacheRunningState>({"running", "notRunning", "unknown"});
    expectRawValuesRoundTrip<AppCacheIdentitySource>(
        {"appContainerPath", "groupContainerPossibleMatch", "runningAppExactMatch", "unknown"});
}

TEST(CleanupVocabularyTests, CategoryTextsAndDefaults)
{
    // One row per category, joining the three lookups that must stay in step when a category is
    // added.
    struct Case {
        CleanupCategory category;
        const char* displayName;
        bool manualByDefault;
        CleanupRecommendationReason reason;
    };
    // Four categories ask for manual review by default: developer tool caches, package manager
    // caches, build archives and custom folders. The reasons are close to the category names but
    // not identical, so neither can be derived from the other's text.
    const Case cases[] = {
        {CleanupCategory::userCaches, "User Caches", false, CleanupRecommendationReason::regenerableUserCache},
        {CleanupCategory::userLogs, "User Logs", false, CleanupRecommendationReason::diagnosticLog},
        {CleanupCategory::xcodeDerivedData, "Xcode DerivedData", false, CleanupRecommendationReason::xcodeBuildArtifact},
        {CleanupCategory::simulatorCaches, "Simulator Caches", false, CleanupRecommendationReason::simulatorCache},
        {CleanupCategory::appSandboxCaches, "This App's Caches", false, CleanupRecommendationReason::appSandboxCache},
        {CleanupCategory::appContainerCaches, "App Container Caches", false,
         CleanupRecommendationReason::appContainerCache},
        {CleanupCategory::groupContainerCaches, "Group Container Caches", false,
         CleanupRecommendationReason::sharedContainerCache},
        {CleanupCategory::xcodeDeviceSupport, "Xcode DeviceSupport", false,
         CleanupRecommendationReason::xcodeDeviceSupport},
        {CleanupCategory::developerToolCaches, "Developer Tool Caches", true,
         CleanupRecommendationReason::developerToolCache},
        {CleanupCategory::packageManagerCaches, "Package Manager Caches", true,
         CleanupRecommendationReason::packageManagerCache},
        {CleanupCategory::buildArchives, "Build Archives", true, CleanupRecommendationReason::buildArchive},
        {CleanupCategory::temporaryFiles, "Temporary Files", false, CleanupRecommendationReason::temporaryItem},
        {CleanupCategory::customFolder, "Custom Folder", true, CleanupRecommendationReason::userSelectedFolder},
    };
    // Stops the test when a category has no row, which the loop below could not notice.
    ASSERT_EQ(std::size(cases), allCases<CleanupCategory>().size());
    for (const auto& c : cases) {
        EXPECT_EQ(displayName(c.category), c.displayName);
        EXPECT_EQ(requiresManualReviewByDefault(c.category), c.manualByDefault) << c.displayName;
        EXPECT_EQ(recommendationReason(c.category), c.reason) << c.displayName;
    }
    // Same raw text, different enumerations.
    EXPECT_EQ(rawValue(CleanupRecommendationReason::xcodeDeviceSupport), rawValue(CleanupCategory::xcodeDeviceSupport));

    EXPECT_EQ(explanation(CleanupCategory::userCaches),
              "Regenerable files stored by apps in the current user's cache folder.");
    EXPECT_EQ(explanation(CleanupCategory::xcodeDeviceSupport),
              "DeviceSupport files used by Xcode for physical-device debugging. They can often be regenerated or "
              "re-downloaded, but removal may slow the next device debugging setup.");
    EXPECT_EQ(explanation(CleanupCategory::customFolder),
              "A user-selected folder. Review contents carefully before cleaning.");
    // Each of the 13 categories needs its own wording; a text used for two of them would leave
    // only 12 entries in the set.
    std::set<std::string_view> explanations;
    for (auto category : allCases<CleanupCategory>())
        explanations.insert(explanation(category));
    EXPECT_EQ(explanations.size(), 13u);
}

TEST(CleanupVocabularyTests, SafetyOrderAndNames)
{
    EXPECT_EQ(displayName(CleanupSafety::safe), "Safe");
    EXPECT_EQ(displayName(CleanupSafety::caution), "Caution");
    EXPECT_EQ(displayName(CleanupSafety::manualReview), "Manual Review");
    // A lower number means an earlier place, with safe ahead of caution and manual review at 2.
    EXPECT_LT(sortPriority(CleanupSafety::safe), sortPriority(CleanupSafety::caution));
    EXPECT_EQ(sortPriority(CleanupSafety::manualReview), 2);
}

TEST(CleanupVocabularyTests, ManualReviewRule)
{
    // bySource is the flag a candidate carries from its origin, independent of category and
    // safety.
    struct Case {
        CleanupCategory category;
        CleanupSafety safety;
        bool bySource;
        bool expected;
    };
    // Any one of three conditions is enough: the category's default, a safety of manualReview, or
    // the source flag. The first four rows each have exactly one of them set, so dropping a
    // condition from the policy fails at least one row. The last two have none, and show that
    // caution by itself does not require review.
    const Case cases[] = {
        {CleanupCategory::customFolder, CleanupSafety::safe, false, true},
        {CleanupCategory::userCaches, CleanupSafety::manualReview, false, true},
        {CleanupCategory::userCaches, CleanupSafety::safe, true, true},
        {CleanupCategory::packageManagerCaches, CleanupSafety::safe, false, true},
        {CleanupCategory::userCaches, CleanupSafety::caution, false, false},
        {CleanupCategory::temporaryFiles, CleanupSafety::safe, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanupManualReviewPolicy::requiresManualReview(c.category, c.safety, c.bySource), c.expected)
            << rawValue(c.category) << " " << rawValue(c.safety) << " " << c.bySource;
}
