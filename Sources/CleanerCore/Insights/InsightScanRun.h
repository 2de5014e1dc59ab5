#pragma once

#include "CleanerCore/Insights/BoundedTopN.h"
#include "CleanerCore/Insights/DuplicateCandidates.h"
#include "CleanerCore/Insights/FileRecord.h"
#include "CleanerCore/Insights/InsightFolderWalk.h"
#include "CleanerCore/Insights/InsightFolders.h"
#include "CleanerCore/Insights/InsightScanContext.h"
#include "CleanerCore/Insights/MacStorageInsightReport.h"
#include "CleanerCore/Insights/SecurityFindingSelection.h"
#include "CleanerCore/Model/SkippedItem.h"
#include "CleanerCore/System/SystemResourceSnapshot.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileURL.h"

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace CleanerCore {

// One insight scan's working state: created by the scanner, fed one root walk at a time, dropped
// when the report is built. A walked record is offered to every list as the walk meets it and kept
// only where it may still reach the report: the best few large files, downloads and security
// findings, and the files long enough to be searched for copies. So the scan's memory follows
// those lists, not the number of files walked.
class InsightScanRun {
public:
    using SnapshotSource = std::function<SystemResourceSnapshot()>;

    InsightScanRun(const InsightScanContext& context, const InsightFolders& folders, Platform::Date scannedAt);

    void walk(const Platform::FileURL& root, const std::string& displayName);
    // The report of everything walked; the snapshot is taken after all file work.
    MacStorageInsightReport finish(const SnapshotSource& snapshotSource) &&;

    // How many walked records the run holds on to.
    std::size_t keptRecordCount() const;

private:
    void take(const FileRecord& record, bool isInDownloads);
    bool isRecent(const FileRecord& record) const;
    // A recently modified file met by a review list: a "Recently modified" item the first time
    // its path is met, as long as the scan's cap allows, else the report is marked truncated.
    void meetRecent(const Platform::FileURL& url, std::vector<SkippedItem>& items);
    // Downloads are reviewed after the large files of every root, so their recent files wait;
    // past the cap's number of paths no later one can change the report.
    void holdRecentDownload(const Platform::FileURL& url);
    std::vector<FileInsight> insights(std::vector<FileRecord> records, FileInsightKind kind,
                                      const std::string& detail) const;

    const InsightScanContext& context_;
    const InsightFolders& folders_;
    Platform::Date scannedAt_;
    Platform::Date recentCutoff_;
    std::size_t recentCap_;
    std::vector<SkippedItem> skipped_;
    std::vector<StorageMapItem> heatmapItems_;
    PackageInventoryCache packageCache_;
    std::int64_t packageVisitBudget_;
    BoundedTopN<FileRecord> largeFiles_;
    BoundedTopN<FileRecord> downloads_;
    SecurityFindingSelection securityFindings_;
    DuplicateCandidates duplicateCandidates_;
    std::unordered_set<std::string> recentlySkippedReviewPaths_;  // at most the cap and one more
    std::vector<SkippedItem> recentLargeFileItems_;
    std::vector<Platform::FileURL> recentDownloads_;  // distinct paths, in walk order
    std::unordered_set<std::string> recentDownloadPaths_;
    bool isTruncated_ = false;
};

}  // namespace CleanerCore
