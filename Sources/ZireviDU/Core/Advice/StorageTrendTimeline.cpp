/*
 * Turns recorded cleans into timeline points and picks the biggest space opportunity from scan
 * figures. For the timeline, successful restores are first grouped by source, Trash moves that a
 * later restore undid are dropped, and the remaining reports are sorted before they become points,
 * up to the limit. The scan side sums file sizes once per path and compares the sections by bytes.
 * The functions keep no state between calls, and `summaryPoint` depends on the order in which
 * `points` is stored.
 */
#include "ZireviDU/Core/Advice/StorageTrendTimeline.h"

#include "CleanerCore/Model/RecordFields.h"
#include "Platform/Foundation/FileURL.h"
#include "Platform/Foundation/Text.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace ZireviDU {
namespace {

using CleanerCore::CleaningMode;
using CleanerCore::CleanupAuditEntry;
using CleanerCore::CleanupAuditSource;
using PathSet = std::unordered_set<std::string>;

// The standardized paths among sample paths; blank ones say nothing and are skipped, the others
// are taken as written.
PathSet pathSet(const std::vector<std::string>& samplePaths)
{
    PathSet paths;
    for (const std::string& path : samplePaths) {
        if (!Platform::Text::isBlank(path)) {
            paths.insert(Platform::FileURL::fileURLWithPath(path).standardizedPath());
        }
    }
    return paths;
}

// Iterates one set and probes the other, so a single common path is enough and an empty set on
// either side gives false. `isUndoneByRestore` therefore tests for empty sets separately.
bool sharesPath(const PathSet& a, const PathSet& b)
{
    return std::any_of(a.begin(), a.end(), [&](const std::string& path) { return b.count(path) > 0; });
}

// One successful restore, as evidence that earlier Trash moves of its source are no longer there.
struct RestoreEvidence {
    Platform::Date occurredAt;
    PathSet paths;
};

std::map<CleanupAuditSource, std::vector<RestoreEvidence>> restoreEvidence(std::span<const CleanupAuditEntry> entries)
{
    std::map<CleanupAuditSource, std::vector<RestoreEvidence>> evidence;
    for (const CleanupAuditEntry& entry : entries) {
        // A restore that put nothing back proves nothing, so it must not hide a Trash move.
        if (entry.operation == CleanerCore::CleanupAuditOperation::restore && entry.succeededItemCount >= 1) {
            evidence[entry.source].push_back({entry.occurredAt, pathSet(entry.samplePaths)});
        }
    }
    return evidence;
}

// A Trash move some of whose items a later restore of the same source has put back, or may have
// put back when there are no paths to tell.
bool isUndoneByRestore(const StorageTrendTimeline::AuditReport& audit,
                       const std::map<CleanupAuditSource, std::vector<RestoreEvidence>>& evidence)
{
    // Only Trash moves can be undone. A report without a mode also returns false here and is
    // dropped later by `auditTimelinePoint`.
    if (audit.report.mode != CleaningMode::moveToTrash) {
        return false;
    }
    const auto sourceEvidence = evidence.find(audit.report.source);
    if (sourceEvidence == evidence.end()) {
        return false;
    }
    const PathSet reportPaths = pathSet(audit.samplePaths);
    // The restore must be strictly later than the move; one with the same time does not count. One
    // match hides the whole move: if a move sampled /a and /b and a later restore sampled only /b,
    // no point remains for /a either.
    return std::any_of(sourceEvidence->second.begin(), sourceEvidence->second.end(), [&](const RestoreEvidence& restore) {
        return restore.occurredAt > audit.report.occurredAt &&
               (restore.paths.empty() || reportPaths.empty() || sharesPath(restore.paths, reportPaths));
    });
}

std::string_view modeText(const std::optional<CleaningMode>& mode)
{
    return mode ? CleanerCore::rawValue(*mode) : std::string_view();
}

}  // namespace

const StorageTrendTimeline::Point* StorageTrendTimeline::summaryPoint() const
{
    // Two passes, so an actionable point further down the list wins over a recorded one nearer the
    // top. The returned pointer refers into `points` and is invalid once that vector is changed or
    // destroyed.
    const auto actionable = std::find_if(points.begin(), points.end(), [](const Point& point) { return point.action; });
    if (actionable != points.end()) {
        return &*actionable;
    }
    const auto recorded =
        std::find_if(points.begin(), points.end(), [](const Point& point) { return point.occurredAt.has_value(); });
    return recorded != points.end() ? &*recorded : nullptr;
}

std::vector<StorageTrendTimeline::Point> StorageTrendTimeline::auditTimelinePoints(
    std::span<const CleanupAuditEntry> entries, int limit)
{
    std::vector<Point> points;
    // Must come before the cast to `std::size_t` below, where a negative limit would become a huge
    // one.
    if (limit < 1) {
        return points;
    }
    // Collected from all entries before any report is judged, so the result does not depend on
    // whether a restore stands before or after its Trash move in the input.
    const auto evidence = restoreEvidence(entries);
    std::vector<AuditReport> reports;
    for (const CleanupAuditEntry& entry : entries) {
        if (auto report = CleanerCore::CleanupStorageImpactReport::make(entry)) {
            AuditReport audit{entry.id, std::move(*report), entry.samplePaths};
            if (!isUndoneByRestore(audit, evidence)) {
                reports.push_back(std::move(audit));
            }
        }
    }
    std::stable_sort(reports.begin(), reports.end(), prefersRecentAuditPoint);
    for (const AuditReport& report : reports) {
        // The limit counts finished points, not reports. With limit 2 and a newest report that
        // affected 0 bytes, the second and third reports are still shown.
        if (points.size() >= static_cast<std::size_t>(limit)) {
            break;
        }
        if (auto point = auditTimelinePoint(report)) {
            points.push_back(std::move(*point));
        }
    }
    return points;
}

std::optional<StorageTrendTimeline::Point> StorageTrendTimeline::auditTimelinePoint(const AuditReport& audit)
{
    const auto& report = audit.report;
    // Past this check the mode is present, which the dereference of `report.mode` below relies on.
    if (!report.mode || report.affectedBytes < 1) {
        return std::nullopt;
    }
    Point point;
    point.bytes = report.affectedBytes;
    point.occurredAt = report.occurredAt;
    point.source = report.source;
    point.itemCount = report.succeededItemCount;
    if (*report.mode == CleaningMode::moveToTrash) {
        point.id = "audit-trash-" + audit.id.uuidString();
        point.kind = Point::Kind::movedToTrashPending;
        // Only the cleanup screens can take the user back to what they moved.
        if (report.source == CleanupAuditSource::cleanupDashboard) {
            point.action = Action{MacDashboardSection::cleanup};
        }
    } else {
        point.id = "audit-recovered-" + audit.id.uuidString();
        point.kind = Point::Kind::recoveredSpace;
        // The part of the expected bytes that was not freed: 1000 expected and 800 affected give
        // 200. When more was freed than expected, the difference is negative and is held at 0.
        point.secondaryBytes = std::max<std::int64_t>(0, report.expectedBytes - report.affectedBytes);
    }
    return point;
}

// Each field is compared only when the ones before it are equal, which keeps this a valid strict
// ordering for the sort. A new criterion needs the same "differs, then decide" form.
bool StorageTrendTimeline::prefersRecentAuditPoint(const AuditReport& a, const AuditReport& b)
{
    if (a.report.occurredAt != b.report.occurredAt) {
        return a.report.occurredAt > b.report.occurredAt;
    }
    if (a.report.source != b.report.source) {
        return CleanerCore::rawValue(a.report.source) < CleanerCore::rawValue(b.report.source);
    }
    if (modeText(a.report.mode) != modeText(b.report.mode)) {
        return modeText(a.report.mode) < modeText(b.report.mode);
    }
    if (a.report.succeededItemCount != b.report.succeededItemCount) {
        return a.report.succeededItemCount > b.report.succeededItemCount;
    }
    return a.id.uuidString() < b.id.uuidString();
}

std::int64_t StorageTrendTimeline::uniqueBytes(std::span<const CleanerCore::FileInsight> files)
{
    std::unordered_set<std::string> seen;
    std::int64_t total = 0;
    for (const auto& file : files) {
        // `insert` reports false for a path already seen, so the first entry's size counts: the
        // same path listed with 5 and then 7 bytes adds 5.
        if (seen.insert(file.url.standardizedPath()).second) {
            total = CleanerCore::addingBytes(total, file.sizeBytes);
        }
    }
    return total;
}

std::optional<StorageTrendTimeline::ReviewTarget> StorageTrendTimeline::largestReviewTarget(
    const CleanerCore::ScanReport& cleanupReport, const CleanerCore::MacStorageInsightReport& insightReport)
{
    const std::int64_t reclaimable = cleanupReport.reclaimableBytes();
    const std::int64_t large = uniqueBytes(insightReport.largeFiles);
    const std::int64_t downloads = uniqueBytes(insightReport.downloadFiles);
    // The larger of the two sums, not their total, because a big file in the downloads folder can
    // be in both lists and would be counted twice.
    const std::int64_t insight = std::max(large, downloads);
    const std::int64_t top = std::max(insight, reclaimable);
    if (top <= 0) {
        return std::nullopt;
    }
    // Strictly greater, so a tie goes to the insight side. With 500 reclaimable, 500 large and 300
    // download bytes, the target is large files with 500.
    if (reclaimable > insight) {
        return ReviewTarget{MacDashboardSection::cleanup, top};
    }
    return ReviewTarget{large >= downloads ? MacDashboardSection::largeFiles : MacDashboardSection::downloads, top};
}

std::optional<StorageTrendTimeline::InsightOpportunity> StorageTrendTimeline::largestInsightOpportunity(
    const CleanerCore::MacStorageInsightReport& insightReport)
{
    // Item counts are the lengths of the lists, while the large-file and download bytes count each
    // path once.
    const InsightOpportunity candidates[] = {
        {MacDashboardSection::largeFiles, uniqueBytes(insightReport.largeFiles),
         static_cast<std::int64_t>(insightReport.largeFiles.size())},
        {MacDashboardSection::downloads, uniqueBytes(insightReport.downloadFiles),
         static_cast<std::int64_t>(insightReport.downloadFiles.size())},
        {MacDashboardSection::duplicates, insightReport.duplicateWastedBytes(),
         static_cast<std::int64_t>(insightReport.duplicateFiles().size())},
    };
    std::optional<InsightOpportunity> best;
    for (const InsightOpportunity& candidate : candidates) {
        if (candidate.bytes < 1) {
            continue;
        }
        // The comparison of ids makes the winner independent of the order of the candidates array
        // when two sections hold equal bytes.
        if (!best || candidate.bytes > best->bytes ||
            (candidate.bytes == best->bytes && id(candidate.destination) < id(best->destination))) {
            best = candidate;
        }
    }
    return best;
}

}  // namespace ZireviDU
