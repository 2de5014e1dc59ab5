/*
 * Checks the functions that turn stored review times, cleanup reports and scan results into the
 * figures and timeline points of the review evidence, and then the sentences that present them.
 * The feed tests pass in a fixed current time and hand-made reports, so results do not depend on
 * the clock or the disk. Trash figures are worked out in two steps, the second taking the first
 * one's result as its ceiling. The copy tests cover plurals and the choice of home scan text.
 */
#include "../Advice/AdviceFixtures.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Core/Review/ReviewEvidenceFeeds.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace ZireviDU;
using namespace ZireviDU::ReviewEvidenceFeeds;
using CleanerCore::CleaningMode;
using CleanerCore::CleanupStorageImpactReport;
using Kind = CleanupReviewCadenceStatus::Kind;

namespace {

// A fixed time makes the day counts below exact.
const Platform::Date now = Platform::Date::fromUnixSeconds(1'800'000'000);
constexpr double day = 86400;

TEST(ReviewEvidenceFeeds, ReviewStatusReadsDamagedOrFutureTimesSafely)
{
    struct Case {
        const char* name;
        CleanupReviewCadence cadence;
        double stored;
        Kind kind;
        std::optional<std::int64_t> days;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // A stored time of 0 or less, or one that is not finite, means no review has happened. A
    // finite time in the future is read as now, so 1e300 leaves the full 7 days of a weekly
    // cadence. One day after a weekly review 6 days remain, and after eight days it is due. A
    // cadence of off wins over a usable time.
    const std::vector<Case> cases{
        {"never", CleanupReviewCadence::weekly, 0, Kind::notStarted, std::nullopt},
        {"negative", CleanupReviewCadence::monthly, -5, Kind::notStarted, std::nullopt},
        {"off wins", CleanupReviewCadence::off, now.unixSeconds() - day, Kind::disabled, std::nullopt},
        {"infinite", CleanupReviewCadence::weekly, inf, Kind::notStarted, std::nullopt},
        {"not a number", CleanupReviewCadence::weekly, std::numeric_limits<double>::quiet_NaN(), Kind::notStarted,
         std::nullopt},
        {"far future reads as now", CleanupReviewCadence::weekly, 1e300, Kind::upcoming, 7},
        {"just reviewed, monthly", CleanupReviewCadence::monthly, now.unixSeconds(), Kind::upcoming, 30},
        {"a day ago, weekly", CleanupReviewCadence::weekly, now.unixSeconds() - day, Kind::upcoming, 6},
        {"eight days ago", CleanupReviewCadence::weekly, now.unixSeconds() - 8 * day, Kind::due, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CleanupReviewCadenceStatus status = reviewStatus(c.cadence, c.stored, now);
        EXPECT_EQ(status.kind, c.kind);
        // A day count has a meaning for upcoming reviews, so it is compared for that kind alone.
        if (c.kind == Kind::upcoming) {
            EXPECT_EQ(status.daysUntilNextReview, c.days);
        }
    }
}

// Makes a report that carries a mode and a byte count and leaves all else at its default, so the
// trash figures can depend on nothing more.
CleanupStorageImpactReport impact(std::optional<CleaningMode> mode, std::int64_t bytes)
{
    CleanupStorageImpactReport report;
    report.mode = mode;
    report.affectedBytes = bytes;
    return report;
}

TEST(ReviewEvidenceFeeds, TrashFiguresTakeTheLargerMoveAndNeverExceedIt)
{
    constexpr std::int64_t MB = 1'000'000;
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* name;
        std::optional<CleanupStorageImpactReport> cleanup, insight;
        std::int64_t restore;
        std::int64_t moved, recovered;
    };
    // Moved bytes are the larger of two figures: the sum of the reports that moved items to the
    // trash, and what the restore center lists. So 300 and 200 MB give 500, and 300 against a
    // listed 700 gives 700. A report without a mode counts for nothing. Permanently deleted bytes
    // count as recovered, but at most as many as were moved: 300 deleted with 100 moved gives 100.
    // Two maximal reports stay at the maximum, since the plain sum would overflow a signed
    // integer.
    const std::vector<Case> cases{
        {"nothing recorded", std::nullopt, std::nullopt, 0, 0, 0},
        {"both sources add", impact(CleaningMode::moveToTrash, 300 * MB), impact(CleaningMode::moveToTrash, 200 * MB), 0,
         500 * MB, 0},
        {"restore center lists more", impact(CleaningMode::moveToTrash, 300 * MB), std::nullopt, 700 * MB, 700 * MB, 0},
        {"no mode adds nothing", impact(std::nullopt, 300 * MB), std::nullopt, 0, 0, 0},
        {"deleted is at most moved", impact(CleaningMode::deletePermanently, 300 * MB),
         impact(CleaningMode::moveToTrash, 100 * MB), 0, 100 * MB, 100 * MB},
        {"sums saturate", impact(CleaningMode::moveToTrash, max), impact(CleaningMode::moveToTrash, max), 0, max, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The moved figure must be computed first because the recovered figure is capped by it.
        const std::int64_t moved = movedToTrashBytes(c.cleanup, c.insight, c.restore);
        EXPECT_EQ(moved, c.moved);
        EXPECT_EQ(actuallyRecoveredBytes(c.cleanup, c.insight, moved), c.recovered);
    }
}

// Reduces a timeline to its point ids, so one comparison checks which points exist and in what
// order.
std::vector<std::string> ids(const StorageTrendTimeline& timeline)
{
    std::vector<std::string> result;
    for (const auto& point : timeline.points) {
        result.push_back(point.id);
    }
    return result;
}

TEST(ReviewEvidenceFeeds, TimelinePointsInOrderWithTheLowSpaceLimit)
{
    const CleanerCore::ScanReport noScan;
    const CleanerCore::MacStorageInsightReport noInsights;
    // Without a known capacity there is no storage point and no reminder either.
    EXPECT_TRUE(storageTrendTimeline({0, 0}, noScan, noInsights, {}, now).points.empty());
    // The limit is inclusive: with a capacity of 1000, 120 free still adds the reminder and 121
    // does not.
    EXPECT_EQ(ids(storageTrendTimeline({1000, 120}, noScan, noInsights, {}, now)),
              (std::vector<std::string>{"current-storage", "low-disk-reminder"}));
    EXPECT_EQ(ids(storageTrendTimeline({1000, 121}, noScan, noInsights, {}, now)),
              (std::vector<std::string>{"current-storage"}));

    // The first point carries the used bytes, 1000 less 100 free. The reminder carries what could
    // be reclaimed, which is 0 with empty reports, and so it offers no action.
    const auto low = storageTrendTimeline({1000, 100}, noScan, noInsights, {}, now).points;
    EXPECT_EQ(low[0].secondaryBytes, 900);
    EXPECT_FALSE(low[0].action);
    EXPECT_EQ(low[1].secondaryBytes, 0);  // nothing to review
    EXPECT_FALSE(low[1].action);

    using namespace AdviceFixtures;
    // The scan offers 3 + 1 GiB and the large files 2 GiB. The reminder points to the larger
    // source, hence cleanup with 4 GiB, while both sources still get points of their own further
    // down.
    const auto scan = cleanupReport({3 * GiB, 1 * GiB});
    const auto insights = insightReport(files("/home/u/Movies", {2 * GiB}, CleanerCore::FileInsightKind::largeFile), {});
    const auto full = storageTrendTimeline({100 * GiB, 5 * GiB}, scan, insights, {}, now).points;
    // The lines below index up to the fourth point, so the test has to stop here if one is absent.
    ASSERT_EQ(full.size(), 4u);
    EXPECT_EQ(full[1].action->destination, MacDashboardSection::cleanup);  // 4 GiB reclaimable is the largest
    EXPECT_EQ(full[1].secondaryBytes, 4 * GiB);
    EXPECT_EQ(full[2].id, "cleanup-scan-estimate");
    EXPECT_EQ(full[2].itemCount, 2);
    EXPECT_EQ(full[2].source, CleanerCore::CleanupAuditSource::cleanupDashboard);
    EXPECT_EQ(full[3].id, "insight-review-largeFiles");
    EXPECT_EQ(full[3].action->destination, MacDashboardSection::largeFiles);

    // Candidates that add up to zero bytes produce no scan point, so a finished scan alone does
    // not fill the timeline.
    const auto empty = cleanupReport({0, 0});
    EXPECT_EQ(ids(storageTrendTimeline({0, 0}, empty, noInsights, {}, now)), std::vector<std::string>{});
}

TEST(ReviewEvidenceFeeds, ProjectActionsOpenCleanupOrSettings)
{
    EXPECT_EQ(destination(DeveloperProjectAdvisoryAction::openCleanupReview), MacDashboardSection::cleanup);
    EXPECT_EQ(destination(DeveloperProjectAdvisoryAction::openProjectFolderSettings), MacDashboardSection::settings);
    // An empty scan gives an empty summary, not a placeholder entry.
    EXPECT_TRUE(projectAdvisorySummary(CleanerCore::ScanReport{}).opportunities.empty());
}

TEST(ReviewEvidenceCopy, ProjectSentencePluralsAndHomeScanBody)
{
    const RedozuCopy english(AppLanguage::english);
    const RedozuCopy korean(AppLanguage::korean);
    struct Case {
        std::int64_t projects, stale;
        const char* expected;
    };
    // The two nouns are chosen separately, and the singular is for exactly 1: 2 projects with 1
    // hint, 1 project with 0 hints. Counts are written without a thousands separator, as 1234
    // shows, and the size text is inserted as given.
    const std::vector<Case> cases{
        {2, 1, "1.2 GB in project build/cache candidates across 2 projects. Review 1 older hint first."},
        {1, 0, "1.2 GB in project build/cache candidates across 1 project. Review 0 older hints first."},
        {0, 2, "1.2 GB in project build/cache candidates across 0 projects. Review 2 older hints first."},
        {1234, 1, "1.2 GB in project build/cache candidates across 1234 projects. Review 1 older hint first."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(english.dashboardReviewEvidenceProjectSummary("1.2 GB", c.projects, c.stale), c.expected);
    }
    EXPECT_EQ(korean.dashboardReviewEvidenceProjectSummary("1.2GB", 2, 1),
              "1.2GB 규모의 프로젝트 빌드/캐시 항목이 2개 프로젝트에서 보입니다. 오래된 항목 1개를 먼저 확인하세요.");

    // The first argument says whether a scan result exists. If it does, the text explains where
    // the details are; if not, the policy's first flag decides between a direct scan and a request
    // for home folder access.
    EXPECT_EQ(english.dashboardHomeScanSummaryBody(true, {true, true, false}),
              "Home shows only the numbers. Review per-item reasons and paths in Cleanup Review.");
    EXPECT_EQ(english.dashboardHomeScanSummaryBody(false, {true, false, false}),
              "System status is already visible. The direct app can scan without a home-folder picker; "
              "access-limited paths are reported in the scan results.");
    EXPECT_EQ(korean.dashboardHomeScanSummaryBody(false, {false, true, true}),
              "시스템 상태는 이미 표시 중입니다. 정리할 항목을 찾으려면 홈 폴더 접근을 허용한 뒤 스캔을 시작하세요.");
}

TEST(ReviewEvidenceFeeds, EveryHomeScanSummaryBodyIsTranslated)
{
    const RedozuCopy english(AppLanguage::english);
    for (const AppLanguage language : allAppLanguages()) {
        // English is the text compared against, so it would always fail the inequality below.
        if (language == AppLanguage::english)
            continue;
        for (const bool result : {false, true}) {
            for (const bool direct : {false, true}) {
                // The other two flags stay false; the loops cover the four combinations of result
                // and direct access for each remaining language.
                const MacAccessPolicy policy{direct, false, false};
                EXPECT_NE(RedozuCopy(language).dashboardHomeScanSummaryBody(result, policy),
                          english.dashboardHomeScanSummaryBody(result, policy))
                    << rawValue(language) << " result " << result << " direct " << direct;
            }
        }
    }
}

}  // namespace
