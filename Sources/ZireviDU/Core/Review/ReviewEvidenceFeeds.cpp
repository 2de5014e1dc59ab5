/*
 * Derives what the review section shows from disk capacity, scan reports, impact reports and
 * stored preferences. Small builders each return a timeline point or nothing, and
 * storageTrendTimeline() collects those that exist before adding audit history. The other
 * functions date the last review, combine byte totals from two reports and summarize project
 * advice. The current time is passed in by the caller, so this code does not read the clock
 * itself.
 */
#include "ZireviDU/Core/Review/ReviewEvidenceFeeds.h"

#include "ZireviDU/Core/Advice/DeveloperProjectAdvisoryAnalyzer.h"
#include "ZireviDU/Core/Appearance/DashboardStyle.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ZireviDU::ReviewEvidenceFeeds {

namespace {

using CleanerCore::CleanupStorageImpactReport;
using Point = StorageTrendTimeline::Point;

// Inclusive: 12 free of 100 still gives the point. It is a separate limit from the menu bar
// policy's default of 0.1, so at 11 percent free the timeline shows low disk while the default
// policy raises no reminder.
constexpr double lowFreeShare = 0.12;
constexpr int auditPointLimit = 3;

// A missing report counts as 0. The addition goes through saturatingByteSum() and not a plain +,
// whose signed overflow would be undefined behavior.
template <typename Figure>
std::int64_t sumOf(const std::optional<CleanupStorageImpactReport>& a, const std::optional<CleanupStorageImpactReport>& b,
                   Figure figure)
{
    return DashboardStyle::saturatingByteSum(a ? figure(*a) : 0, b ? figure(*b) : 0);
}

std::optional<Point> currentStoragePoint(const DiskCapacitySnapshot& disk, Platform::Date now)
{
    if (disk.totalBytes < 1) {
        return std::nullopt;
    }
    // The second byte figure is used space, floored at 0 in case free exceeds total: 100 total
    // with 120 free gives 0, not -20.
    return Point{"current-storage", Point::Kind::currentStorage, disk.freeBytes,
                 std::max<std::int64_t>(disk.totalBytes - disk.freeBytes, 0), now, std::nullopt, 0, std::nullopt};
}

std::optional<Point> lowDiskPoint(const DiskCapacitySnapshot& disk, const CleanerCore::ScanReport& cleanupReport,
                                  const CleanerCore::MacStorageInsightReport& insightReport, Platform::Date now)
{
    // The total is tested first, so the division cannot see a zero.
    if (disk.totalBytes < 1 ||
        static_cast<double>(disk.freeBytes) / static_cast<double>(disk.totalBytes) > lowFreeShare) {
        return std::nullopt;
    }
    // Without a review target the point is still raised, but with 0 bytes to review and no action
    // to offer.
    const auto target = StorageTrendTimeline::largestReviewTarget(cleanupReport, insightReport);
    std::optional<StorageTrendTimeline::Action> action;
    if (target) {
        action = StorageTrendTimeline::Action{target->destination};
    }
    return Point{"low-disk-reminder", Point::Kind::lowDiskReminder, disk.freeBytes, target ? target->bytes : 0, now,
                 std::nullopt, 0, action};
}

std::optional<Point> scanEstimatePoint(const CleanerCore::ScanReport& cleanupReport)
{
    const std::int64_t reclaimable = cleanupReport.reclaimableBytes();
    if (reclaimable <= 0) {
        return std::nullopt;
    }
    // Dated with the scan's own time and not the present, so an old estimate does not look fresh.
    return Point{"cleanup-scan-estimate", Point::Kind::cleanupScanEstimate, reclaimable, 0, cleanupReport.scannedAt,
                 CleanerCore::CleanupAuditSource::cleanupDashboard,
                 static_cast<std::int64_t>(cleanupReport.candidates.size()),
                 StorageTrendTimeline::Action{MacDashboardSection::cleanup}};
}

std::optional<Point> insightPoint(const CleanerCore::MacStorageInsightReport& insightReport)
{
    const auto opportunity = StorageTrendTimeline::largestInsightOpportunity(insightReport);
    if (!opportunity || opportunity->bytes <= 0) {
        return std::nullopt;
    }
    // The id includes the destination, so it changes when another section becomes the largest
    // opportunity.
    return Point{"insight-review-" + std::string(CleanerCore::rawValue(opportunity->destination)),
                 Point::Kind::insightReviewOpportunity,
                 opportunity->bytes,
                 0,
                 insightReport.scannedAt,
                 CleanerCore::CleanupAuditSource::macInsights,
                 opportunity->itemCount,
                 StorageTrendTimeline::Action{opportunity->destination}};
}

}  // namespace

MacDashboardSection destination(DeveloperProjectAdvisoryAction action)
{
    // Any action other than openCleanupReview leads to settings, including one added later.
    return action == DeveloperProjectAdvisoryAction::openCleanupReview ? MacDashboardSection::cleanup
                                                                       : MacDashboardSection::settings;
}

std::optional<Platform::Date> lastReviewedAt(double storedSeconds, Platform::Date now)
{
    // Zero, negative and non-finite values count as no review at all.
    if (!std::isfinite(storedSeconds) || storedSeconds <= 0) {
        return std::nullopt;
    }
    const Platform::Date stored = Platform::Date::fromUnixSeconds(storedSeconds);
    // A stored time ahead of the clock is pulled back to now, so the cadence is not counted from a
    // day that has not come yet.
    return stored.secondsSinceReferenceDate > now.secondsSinceReferenceDate ? now : stored;
}

CleanupReviewCadenceStatus reviewStatus(CleanupReviewCadence cadence, double storedLastReviewedSeconds,
                                        Platform::Date now)
{
    return status(cadence, lastReviewedAt(storedLastReviewedSeconds, now), now);
}

std::int64_t movedToTrashBytes(const std::optional<CleanupStorageImpactReport>& cleanupReport,
                               const std::optional<CleanupStorageImpactReport>& insightReport,
                               std::int64_t restoreCenterTrashMovedBytes)
{
    const std::int64_t logged =
        sumOf(cleanupReport, insightReport, [](const CleanupStorageImpactReport& r) { return r.movedToTrashBytes(); });
    // Takes the larger figure and not the sum: 300 logged and 500 from the restore center give
    // 500, not 800. The last entry keeps the result from going below zero.
    return std::max({logged, restoreCenterTrashMovedBytes, std::int64_t{0}});
}

std::int64_t actuallyRecoveredBytes(const std::optional<CleanupStorageImpactReport>& cleanupReport,
                                    const std::optional<CleanupStorageImpactReport>& insightReport,
                                    std::int64_t movedBytes)
{
    const std::int64_t recovered = sumOf(cleanupReport, insightReport,
                                         [](const CleanupStorageImpactReport& r) { return r.actualRecoveredBytes(); });
    // Limits the recovered figure to what was moved: 700 recovered against 500 moved shows 500.
    // Obtain movedBytes first, normally from movedToTrashBytes() with the same reports.
    return std::min(recovered, movedBytes);
}

DeveloperProjectAdvisorySummary projectAdvisorySummary(const CleanerCore::ScanReport& cleanupReport)
{
    // The reference time passed is that of the scan, not the current time.
    return DeveloperProjectAdvisoryAnalyzer::summary(cleanupReport.candidates, cleanupReport.scannedAt);
}

StorageTrendTimeline storageTrendTimeline(const DiskCapacitySnapshot& disk, const CleanerCore::ScanReport& cleanupReport,
                                          const CleanerCore::MacStorageInsightReport& insightReport,
                                          std::span<const CleanerCore::CleanupAuditEntry> combinedAuditEntries,
                                          Platform::Date now)
{
    StorageTrendTimeline timeline;
    // The loop takes each point by value because initializer list elements are const; through a
    // reference, the std::move below would only copy. The order in the braces is the order of the
    // points in the result.
    for (auto point : {currentStoragePoint(disk, now), lowDiskPoint(disk, cleanupReport, insightReport, now),
                       scanEstimatePoint(cleanupReport), insightPoint(insightReport)}) {
        if (point) {
            timeline.points.push_back(std::move(*point));
        }
    }
    // Audit points follow the current ones, and the combined list is not sorted by date here.
    for (Point& point : StorageTrendTimeline::auditTimelinePoints(combinedAuditEntries, auditPointLimit)) {
        timeline.points.push_back(std::move(point));
    }
    return timeline;
}

}  // namespace ZireviDU::ReviewEvidenceFeeds
