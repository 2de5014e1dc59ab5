#pragma once

#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "CleanerCore/Audit/CleanupStorageImpactReport.h"
#include "CleanerCore/Insights/MacStorageInsightReport.h"
#include "CleanerCore/Model/ScanReport.h"
#include "Platform/Foundation/Date.h"
#include "ZireviDU/Core/Advice/CleanupReviewCadence.h"
#include "ZireviDU/Core/Advice/CleanupReviewCadenceStatus.h"
#include "ZireviDU/Core/Advice/DeveloperProjectAdvisorySummary.h"
#include "ZireviDU/Core/Advice/StorageTrendTimeline.h"
#include "ZireviDU/Core/Dashboard/MacDashboardSection.h"
#include "ZireviDU/Core/Insights/DiskCapacitySnapshot.h"

#include <cstdint>
#include <optional>
#include <span>

// The figures the review and evidence screens show, derived afresh at every render from the
// scans, the audit history, the disk snapshot and the review preferences. Nothing here stores,
// caches or changes anything.
namespace ZireviDU::ReviewEvidenceFeeds {

// The two buttons of the project advisory.
enum class DeveloperProjectAdvisoryAction { openCleanupReview, openProjectFolderSettings };
// Cleanup, or Settings.
MacDashboardSection destination(DeveloperProjectAdvisoryAction action);

// The last review as stored (seconds since 1970). 0 or less, NaN or infinite means never; a time
// after `now` (a clock set back, a damaged value) counts as reviewed now, so the next review is
// never pushed into the far future.
std::optional<Platform::Date> lastReviewedAt(double storedSeconds, Platform::Date now);
CleanupReviewCadenceStatus reviewStatus(CleanupReviewCadence cadence, double storedLastReviewedSeconds,
                                        Platform::Date now);

// What the newest clean of each screen moved to the Trash, added, or what the Restore Center
// lists as moved when that is more. Sums hold at the largest value instead of wrapping.
std::int64_t movedToTrashBytes(const std::optional<CleanerCore::CleanupStorageImpactReport>& cleanupReport,
                               const std::optional<CleanerCore::CleanupStorageImpactReport>& insightReport,
                               std::int64_t restoreCenterTrashMovedBytes);
// Space freed by permanent deletion in the same two cleans, never more than `movedBytes`.
std::int64_t actuallyRecoveredBytes(const std::optional<CleanerCore::CleanupStorageImpactReport>& cleanupReport,
                                    const std::optional<CleanerCore::CleanupStorageImpactReport>& insightReport,
                                    std::int64_t movedBytes);

// The project build and cache findings of the cleanup scan, graded against the scan's own time.
DeveloperProjectAdvisorySummary projectAdvisorySummary(const CleanerCore::ScanReport& cleanupReport);

// Current storage, a low-space reminder (free at most 12% of total), the cleanup scan's
// estimate, the largest insight opportunity and up to three audit points, in that order.
StorageTrendTimeline storageTrendTimeline(const DiskCapacitySnapshot& disk, const CleanerCore::ScanReport& cleanupReport,
                                          const CleanerCore::MacStorageInsightReport& insightReport,
                                          std::span<const CleanerCore::CleanupAuditEntry> combinedAuditEntries,
                                          Platform::Date now);

}  // namespace ZireviDU::ReviewEvidenceFeeds
