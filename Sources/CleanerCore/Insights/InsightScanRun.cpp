/*
 * Collects the results of one insight scan while its folders are walked, then assembles the
 * report. Each walk streams its records into the bounded review lists, the security findings and
 * the duplicate candidates, so one pass serves them all. The walks share the package cache, the
 * package visit budget, the skipped items and the truncation flag. All walks have to come before
 * the finish, which moves the collected data out and so can run only once.
 */
#include "CleanerCore/Insights/InsightScanRun.h"

#include "CleanerCore/Insights/DuplicateDetector.h"
#include "CleanerCore/Scanning/StorageScannerSkipReason.h"

#include <algorithm>

namespace CleanerCore {

// With a scan time of 1000 s and a minimum age of 300 s the cutoff is 700 s. A negative cap
// becomes 0 before the cast, which would otherwise turn it into a huge unsigned number. The
// package budget starts at the limit for one root but is drawn on by all of them.
InsightScanRun::InsightScanRun(const InsightScanContext& context, const InsightFolders& folders,
                               Platform::Date scannedAt)
    : context_(context),
      folders_(folders),
      scannedAt_(scannedAt),
      recentCutoff_(scannedAt.addingSeconds(-context.configuration.minimumReviewFileAge)),
      recentCap_(static_cast<std::size_t>(std::max<std::int64_t>(context.configuration.maximumRecentReviewSkippedItems, 0))),
      packageVisitBudget_(context.configuration.maximumVisitedItemsPerRoot),
      largeFiles_(context.configuration.maximumResultCount, prefersReviewRecord),
      downloads_(context.configuration.maximumResultCount, prefersReviewRecord),
      securityFindings_(context.configuration.maximumResultCount),
      duplicateCandidates_(context.configuration.minimumDuplicateFileBytes)
{
}

void InsightScanRun::walk(const Platform::FileURL& root, const std::string& displayName)
{
    // When two user folders are one, the downloads list is that of its last walk.
    const bool isDownloads = folders_.downloadsPath && root.standardizedPath() == *folders_.downloadsPath;
    // The recent downloads belong to the same list, so they are dropped with it. The other
    // collections are not reset here.
    if (isDownloads) {
        downloads_ = BoundedTopN<FileRecord>(context_.configuration.maximumResultCount, prefersReviewRecord);
        recentDownloads_.clear();
        recentDownloadPaths_.clear();
    }
    // A package already sized under an earlier root comes from the cache and takes nothing more
    // from the budget.
    const auto result = InsightFolderWalk(context_).walkRoot(
        root, packageCache_, packageVisitBudget_, skipped_,
        [this, isDownloads](FileRecord&& record) { take(record, isDownloads); });
    // A root that was refused or could not be opened still gets its map item, with zero bytes and
    // zero items.
    heatmapItems_.push_back(
        StorageMapItem::make(root, displayName, result.byteSize, result.itemCount, result.isTruncated));
    isTruncated_ = isTruncated_ || result.isTruncated;
}

// One record can enter several collections. Being recent keeps a file out of the two review lists
// only; it is still offered as a security finding and a duplicate candidate. Folders sized whole
// skip the review lists as well.
void InsightScanRun::take(const FileRecord& record, bool isInDownloads)
{
    if (!record.isDirectory && record.allocatedSizeBytes >= context_.configuration.minimumLargeFileBytes) {
        if (isRecent(record))
            meetRecent(record.url, recentLargeFileItems_);
        else
            largeFiles_.insert(record);
    }
    if (isInDownloads && !record.isDirectory) {
        if (isRecent(record))
            holdRecentDownload(record.url);
        else
            downloads_.insert(record);
    }
    securityFindings_.offer(record);
    duplicateCandidates_.offer(record);
}

// A file without a date is never recent, nor is one dated exactly at the cutoff. A minimum age of
// 0 or less turns the check off.
bool InsightScanRun::isRecent(const FileRecord& record) const
{
    return context_.configuration.minimumReviewFileAge > 0 && record.lastModified &&
           *record.lastModified > recentCutoff_;
}

void InsightScanRun::meetRecent(const Platform::FileURL& url, std::vector<SkippedItem>& items)
{
    // Once over the cap the report is truncated and no later path can add an item.
    if (recentlySkippedReviewPaths_.size() > recentCap_)
        return;
    // With a cap of 2, the first two distinct paths add an item each. The third is still inserted,
    // which raises the set to 3, marks the report truncated and makes later calls return at the
    // top. A path met before changes nothing.
    if (!recentlySkippedReviewPaths_.insert(url.standardizedPath()).second)
        return;
    if (recentlySkippedReviewPaths_.size() > recentCap_) {
        isTruncated_ = true;
        return;
    }
    items.push_back(SkippedItem::make(url, std::string(StorageScannerSkipReason::recentlyModified)));
}

// Recent downloads wait here until the finish because a later walk of the same folder may discard
// them, whereas an item already reported would stay.
void InsightScanRun::holdRecentDownload(const Platform::FileURL& url)
{
    // The first cap-and-one distinct paths overflow the cap whatever the large files left in the
    // set, so later ones never matter.
    if (recentDownloadPaths_.size() > recentCap_)
        return;
    if (recentDownloadPaths_.insert(url.standardizedPath()).second)
        recentDownloads_.push_back(url);
}

// Runs on the finished lists, so an identity is captured for the files that made a list and not
// for every file walked.
std::vector<FileInsight> InsightScanRun::insights(std::vector<FileRecord> records, FileInsightKind kind,
                                                  const std::string& detail) const
{
    std::vector<FileInsight> result;
    result.reserve(records.size());
    for (const auto& record : records)
        result.push_back(insightOf(record, kind, detail, CleanupSafety::caution, context_.fileSystem));
    return result;
}

MacStorageInsightReport InsightScanRun::finish(const SnapshotSource& snapshotSource) &&
{
    // The large files were counted against the cap as they were met, so their items are simply
    // moved. The downloads are counted only now, and a path already reported as a large file is
    // not reported twice.
    std::move(recentLargeFileItems_.begin(), recentLargeFileItems_.end(), std::back_inserter(skipped_));
    for (const auto& url : recentDownloads_)
        meetRecent(url, skipped_);
    auto largeFiles = insights(std::move(largeFiles_).sortedElements(), FileInsightKind::largeFile, "Large file");
    auto downloads = insights(std::move(downloads_).sortedElements(), FileInsightKind::download, "Downloads item");
    auto duplicates =
        DuplicateDetector(context_, folders_.keeperRanks).duplicateGroups(duplicateCandidates_, skipped_);
    // A search that stopped early left copies unlooked-for, as a walk cut short leaves files
    // unread: the report says so. A list cut to its length is the duplicates' own flag alone.
    isTruncated_ = isTruncated_ || duplicates.stoppedEarly;
    auto findings = std::move(securityFindings_).findings(context_.fileSystem);
    // The skipped items and the truncation flag are handed over here, so every stage that can
    // change them has to run before this call.
    auto report = MacStorageInsightReport::make(scannedAt_, std::move(heatmapItems_), std::move(largeFiles),
                                                std::move(downloads), std::move(duplicates.groups),
                                                std::move(findings), std::move(skipped_), isTruncated_,
                                                snapshotSource());
    report.duplicatesTruncated = duplicates.isTruncated;
    return report;
}

// Adds up the collections, so a record held by three of them counts three times. The items for
// recent large files are not included.
std::size_t InsightScanRun::keptRecordCount() const
{
    return largeFiles_.size() + downloads_.size() + securityFindings_.keptCount() + duplicateCandidates_.size() +
           recentDownloads_.size();
}

}  // namespace CleanerCore
