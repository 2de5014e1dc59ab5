#pragma once

#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "CleanerCore/Audit/CleanupAuditSource.h"
#include "CleanerCore/Audit/CleanupStorageImpactReport.h"
#include "CleanerCore/Insights/FileInsight.h"
#include "CleanerCore/Insights/MacStorageInsightReport.h"
#include "CleanerCore/Model/RawValueEnum.h"
#include "CleanerCore/Model/ScanReport.h"
#include "Platform/Foundation/Date.h"
#include "CleanerCore/Foundation/UUID.h"
#include "ZireviDU/Core/Dashboard/MacDashboardSection.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ZireviDU {

// The storage evidence timeline: what the figures of free space, scans, Trash moves and
// recovered space say, each point with an optional way to act on it. Nothing here is stored.
struct StorageTrendTimeline {
    // Where the dashboard goes when the user acts on a point.
    struct Action {
        MacDashboardSection destination = MacDashboardSection::dashboard;
        friend bool operator==(const Action&, const Action&) = default;
    };

    struct Point {
        enum class Kind {
            currentStorage,
            lowDiskReminder,
            cleanupScanEstimate,
            insightReviewOpportunity,
            movedToTrashPending,
            recoveredSpace,
        };

        std::string id;
        Kind kind = Kind::currentStorage;
        std::int64_t bytes = 0;
        std::int64_t secondaryBytes = 0;
        // Absent for current figures.
        std::optional<Platform::Date> occurredAt;
        // The screen that performed an audited operation.
        std::optional<CleanerCore::CleanupAuditSource> source;
        std::int64_t itemCount = 0;
        std::optional<Action> action;

        friend bool operator==(const Point&, const Point&) = default;
    };

    // One recorded clean on its way to becoming a point.
    struct AuditReport {
        CleanerCore::UUID id;  // the audit entry's
        CleanerCore::CleanupStorageImpactReport report;
        std::vector<std::string> samplePaths;

        friend bool operator==(const AuditReport&, const AuditReport&) = default;
    };

    struct ReviewTarget {
        MacDashboardSection destination = MacDashboardSection::cleanup;
        std::int64_t bytes = 0;
        friend bool operator==(const ReviewTarget&, const ReviewTarget&) = default;
    };

    struct InsightOpportunity {
        MacDashboardSection destination = MacDashboardSection::largeFiles;
        std::int64_t bytes = 0;
        std::int64_t itemCount = 0;
        friend bool operator==(const InsightOpportunity&, const InsightOpportunity&) = default;
    };

    std::vector<Point> points;  // in display order

    // The point a summary of the timeline tells: the first the user can act on, else the first
    // recorded event (a Trash move or recovered space); none when the timeline holds only
    // current figures.
    const Point* summaryPoint() const;

    // At most `limit` points of recent cleans, newest first: bytes still in the Trash, or space
    // actually freed. A Trash move is left out once a later successful restore of the same source
    // shares a path with it, or when either side has no usable paths to compare.
    static std::vector<Point> auditTimelinePoints(std::span<const CleanerCore::CleanupAuditEntry> entries, int limit);
    // None for a clean without a mode or that affected no bytes.
    static std::optional<Point> auditTimelinePoint(const AuditReport& report);
    // Later first; then source, then mode (missing first) by raw value; then more succeeded items;
    // then the entry id's text.
    static bool prefersRecentAuditPoint(const AuditReport& a, const AuditReport& b);

    // The larger of the cleanup scan's reclaimable bytes and the insight scan's large-file and
    // download bytes, with the section that holds it (an insight section wins a tie); none when
    // there is nothing.
    static std::optional<ReviewTarget> largestReviewTarget(const CleanerCore::ScanReport& cleanupReport,
                                                           const CleanerCore::MacStorageInsightReport& insightReport);
    // The insight section (large files, downloads or duplicate extras) with the most bytes; ties
    // go to the section whose raw value sorts first.
    static std::optional<InsightOpportunity> largestInsightOpportunity(
        const CleanerCore::MacStorageInsightReport& insightReport);
    // The files' sizes, each standardized path counted once.
    static std::int64_t uniqueBytes(std::span<const CleanerCore::FileInsight> files);

    friend bool operator==(const StorageTrendTimeline&, const StorageTrendTimeline&) = default;
};

}  // namespace ZireviDU

template <>
struct CleanerCore::RawValues<ZireviDU::StorageTrendTimeline::Point::Kind> {
    static constexpr std::array<std::string_view, 6> names{
        "currentStorage",           "lowDiskReminder",     "cleanupScanEstimate",
        "insightReviewOpportunity", "movedToTrashPending", "recoveredSpace",
    };
};
