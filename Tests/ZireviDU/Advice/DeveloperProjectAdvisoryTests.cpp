/*
 * Checks which cleanup candidates are reported as leftovers of a developer project, how their age
 * is rated, and how the findings are sorted, counted and worded. The candidate helper builds
 * inputs relative to a fixed clock, opportunity judges one candidate, and summary judges a list
 * and orders what remains. Path exclusion is tested both directly and through opportunity. The
 * last test bypasses the analyzer and gives a hand-filled finding to the copy class, so that only
 * the sentence is under test.
 */
#include "ZireviDU/Core/Advice/DeveloperProjectAdvisoryAnalyzer.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace ZireviDU;
using namespace ZireviDU::DeveloperProjectAdvisoryAnalyzer;
using CleanerCore::CleanupCandidate;
using CleanerCore::CleanupCategory;
using Platform::Date;
using Level = DeveloperProjectActivityLevel;

namespace {

// A fixed instant handed to the analyzer as the present, so ages and day counts come out the same
// on each run.
const Date now = Date::fromUnixSeconds(1700000000);
constexpr double day = 86400;

// Builds a folder candidate whose modification date lies ageSeconds before now. A negative age
// puts the date in the future, and an empty one leaves the candidate without a date. By default
// the folder has 100 bytes, is 100 days old and belongs to the custom folder category, so a test
// names only what it varies.
CleanupCandidate candidate(const std::string& path, std::int64_t size = 100,
                           std::optional<double> ageSeconds = 100 * day,
                           CleanupCategory category = CleanupCategory::customFolder)
{
    const auto modified = ageSeconds ? std::optional(now.addingSeconds(-*ageSeconds)) : std::nullopt;
    return CleanupCandidate::make(Platform::FileURL::fileURLWithPath(path, true), std::nullopt, category, size, modified,
                                  std::nullopt, false, CleanerCore::CleanupSafety::manualReview, false, std::nullopt);
}

TEST(DeveloperProjectAdvisory, FindingsOfCustomFolderCandidates)
{
    // An empty artifact means that no finding is expected; projectPath is then not compared.
    struct Case {
        std::string path;
        CleanupCategory category;
        std::optional<DeveloperProjectArtifact> artifact;
        std::string projectPath;
    };
    // In "/home/u/code/./tool/../crate/target" the dot goes, then tool together with its dot-dot,
    // which leaves "/home/u/code/crate/target" and its parent as the project. ".NEXT" and
    // "LIBRARY/caches" show that case does not matter. ".cargo-tools" and "Caches2" must still
    // give findings, because a marker has to match a whole path component and not just its
    // beginning. The same node_modules path gives nothing in the two cache categories.
    const Case cases[] = {
        {"/Users/u/Projects/app/node_modules", CleanupCategory::customFolder, DeveloperProjectArtifact::dependencyFolder,
         "/Users/u/Projects/app"},
        {"/Users/u/Projects/app/Pods", CleanupCategory::customFolder, DeveloperProjectArtifact::podsFolder,
         "/Users/u/Projects/app"},
        {"/home/u/code/site/.NEXT", CleanupCategory::customFolder, DeveloperProjectArtifact::webFrameworkFolder,
         "/home/u/code/site"},
        {"/home/u/code/./tool/../crate/target", CleanupCategory::customFolder, DeveloperProjectArtifact::genericTargetFolder,
         "/home/u/code/crate"},
        {"/Users/u/Projects/app/src", CleanupCategory::customFolder, std::nullopt, ""},
        {"/Users/u/Projects/app/node_modules", CleanupCategory::userCaches, std::nullopt, ""},
        {"/Users/u/Projects/app/node_modules", CleanupCategory::developerToolCaches, std::nullopt, ""},
        {"/Users/u/.cache/tool/build", CleanupCategory::customFolder, std::nullopt, ""},
        {"/Users/u/Library/Developer/Xcode/DerivedData/App/Build", CleanupCategory::customFolder, std::nullopt, ""},
        {"/Users/u/LIBRARY/caches/x/dist", CleanupCategory::customFolder, std::nullopt, ""},
        {"/Users/u/Library/Group Containers/x/build", CleanupCategory::customFolder, std::nullopt, ""},
        {"/home/u/.local/share/app/build", CleanupCategory::customFolder, std::nullopt, ""},
        {"/home/u/deep/.cargo/registry/x/target", CleanupCategory::customFolder, std::nullopt, ""},
        {"/Users/u/.cargo-tools/app/target", CleanupCategory::customFolder, DeveloperProjectArtifact::genericTargetFolder,
         "/Users/u/.cargo-tools/app"},
        {"/Users/u/Library/Caches2/app/dist", CleanupCategory::customFolder,
         DeveloperProjectArtifact::genericDistributionFolder, "/Users/u/Library/Caches2/app"},
    };
    for (const Case& c : cases) {
        const auto finding = opportunity(candidate(c.path, 100, 100 * day, c.category), now);
        // Ends the test on a mismatch, so c.artifact is known to hold a value when it is
        // dereferenced below.
        ASSERT_EQ(finding.has_value(), c.artifact.has_value()) << c.path;
        if (finding) {
            EXPECT_EQ(finding->artifact, *c.artifact) << c.path;
            EXPECT_EQ(finding->projectPath, c.projectPath) << c.path;
        }
    }

    // The doubled and the trailing slash must be gone from both the path and the id, or one folder
    // in two spellings would get two ids.
    const auto finding = opportunity(candidate("/Users/u/Projects/app//node_modules/", 4096, 120 * day), now);
    ASSERT_TRUE(finding);
    EXPECT_EQ(finding->candidatePath, "/Users/u/Projects/app/node_modules");
    EXPECT_EQ(finding->id, "customFolder:/Users/u/Projects/app/node_modules");
    EXPECT_EQ(finding->displayName, "node_modules");
    EXPECT_EQ(finding->sizeBytes, 4096);
    EXPECT_EQ(finding->activityLevel, Level::inactive);
    EXPECT_EQ(finding->ageInDays, 120);
}

TEST(DeveloperProjectAdvisory, ExcludedPathsMatchWholeComponents)
{
    EXPECT_TRUE(isExcludedPath("/Users/u/work/.cache/x"));
    // Backslashes count as separators too, so this has the same components as the path above.
    EXPECT_TRUE(isExcludedPath("\\Users\\u\\work\\.cache\\x"));
    EXPECT_TRUE(isExcludedPath("/home/u/go/pkg/mod/x"));
    EXPECT_TRUE(isExcludedPath("/var/lib/docker"));
    // The components go, pkg and mod must follow one another directly; here other stands between
    // the last two.
    EXPECT_FALSE(isExcludedPath("/home/u/go/pkg/other/mod"));
    EXPECT_FALSE(isExcludedPath("/home/u/.npmrc/x"));
    EXPECT_FALSE(isExcludedPath("/"));
    EXPECT_FALSE(isExcludedPath(""));
    // These sizes pin the marker tables, so adding or removing a marker means changing the number
    // here as well.
    EXPECT_EQ(excludedGlobalCachePathMarkers().size(), 21U);
    EXPECT_EQ(globalDeveloperPathMarkers().size(), 5U);
}

TEST(DeveloperProjectAdvisory, ActivityLevelsAndDayCounts)
{
    struct Case {
        std::optional<double> ageSeconds;
        Level level;
        std::optional<std::int64_t> days;
    };
    // The limits are inclusive: 30 days are 30 * 86400 = 2592000 seconds and already stale, 90
    // days are 7776000 and already inactive. One second less gives the lower level and, as days
    // are rounded down, 29 or 89. A date one hour in the future counts as 0 days, and 1e300
    // seconds, far beyond the integer range, must stop at INT64_MAX.
    const Case cases[] = {
        {2592000, Level::stale, 30},         {2591999, Level::recent, 29},  {7776000, Level::inactive, 90},
        {7775999, Level::stale, 89},         {-3600, Level::recent, 0},     {std::nullopt, Level::unknown, std::nullopt},
        {1e300, Level::inactive, INT64_MAX}, {0, Level::recent, 0},
    };
    for (const Case& c : cases) {
        // An empty age is passed on as such and does not fall back to the helper's default of 100
        // days.
        const auto finding = opportunity(candidate("/p/app/build", 1, c.ageSeconds), now);
        ASSERT_TRUE(finding);
        EXPECT_EQ(finding->activityLevel, c.level) << c.ageSeconds.value_or(-1);
        EXPECT_EQ(finding->ageInDays, c.days) << c.ageSeconds.value_or(-1);
    }
}

TEST(DeveloperProjectAdvisory, SummaryOrderAndCounts)
{
    // In the C locale a plain comparison would put app10 before app2, since '1' sorts before '2'.
    // The order expected below therefore has to come from comparing the digits as numbers.
    std::setlocale(LC_ALL, "C");
    // Level outranks size: the 1 MB target folder is inactive and comes before 10 GB that is
    // merely stale. Within a level the larger folder leads, and the two 5 GB folders are settled
    // by path. The undated .turbo folder ranks last, and src yields no finding despite its 400
    // days.
    const std::vector<CleanupCandidate> candidates{
        candidate("/p/app10/dist", 5'000'000'000, 40 * day),
        candidate("/p/big/node_modules", 10'000'000'000, 40 * day),
        candidate("/p/app2/dist", 5'000'000'000, 40 * day),
        candidate("/p/old/target", 1'000'000, 100 * day),
        candidate("/p/big/.turbo", 1, std::nullopt),
        candidate("/p/big/src", 1, 400 * day),
        candidate("/p/new/build", 7, 1 * day),
    };
    const auto result = summary(candidates, now);
    std::vector<std::string> paths;
    for (const auto& finding : result.opportunities) {
        paths.push_back(finding.candidatePath);
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"/p/old/target", "/p/big/node_modules", "/p/app2/dist", "/p/app10/dist",
                                               "/p/new/build", "/p/big/.turbo"}));
    // Six findings but five projects, because node_modules and .turbo share /p/big. One inactive
    // and three stale findings make the four counted next.
    EXPECT_EQ(result.projectCount(), 5);
    EXPECT_EQ(result.inactiveOrStaleCount(), 4);
    ASSERT_EQ(result.topOpportunities().size(), 3U);
    EXPECT_EQ(result.topOpportunities().back().candidatePath, "/p/app2/dist");

    const auto empty = summary({}, now);
    EXPECT_TRUE(empty.opportunities.empty());
    EXPECT_EQ(empty.projectCount(), 0);
    EXPECT_TRUE(empty.topOpportunities().empty());
}

TEST(DeveloperProjectAdvisory, ActivitySentences)
{
    const RedozuCopy english(AppLanguage::english);
    const RedozuCopy korean(AppLanguage::korean);
    DeveloperProjectAdvisoryOpportunity finding;
    finding.activityLevel = Level::inactive;
    finding.ageInDays = 120;
    EXPECT_EQ(english.developerProjectAdvisoryActivity(finding),
              "Last changed about 120 days ago. Confirm whether the project is still active.");
    // Without a day count the sentence falls back to the lower limit of the level: 90 days for
    // inactive and, since the count stays empty, 30 days for stale below.
    finding.ageInDays.reset();
    EXPECT_EQ(english.developerProjectAdvisoryActivity(finding),
              "Last changed about 90 days ago. Confirm whether the project is still active.");
    finding.activityLevel = Level::stale;
    EXPECT_EQ(korean.developerProjectAdvisoryActivity(finding),
              "최근 수정이 약 30일 전입니다. 현재 작업 중인 프로젝트인지 확인하세요.");
}

}  // namespace
