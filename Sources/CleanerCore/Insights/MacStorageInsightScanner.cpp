#include "CleanerCore/Insights/MacStorageInsightScanner.h"

#include "CleanerCore/Insights/BoundedTopN.h"
#include "CleanerCore/Insights/DuplicateDetector.h"
#include "CleanerCore/Insights/InsightFolderWalk.h"
#include "CleanerCore/Insights/SecurityFindings.h"
#include "CleanerCore/Scanning/StorageScannerSkipReason.h"

#include <algorithm>
#include <unordered_set>

namespace CleanerCore {
namespace {

using Platform::FileURL;

// "~" for `home` itself, "~/…" below it; none for any other path.
std::optional<std::string> tildeForm(const std::string& path, const std::string& home)
{
    if (path == home)
        return std::string("~");
    if (Platform::isPathInside(path, home))
        return "~/" + path.substr(home == "/" ? 1 : home.size() + 1);
    return std::nullopt;
}

// One scan's working state: created by scan(), dropped when the report is built.
class InsightScanRun {
public:
    InsightScanRun(const InsightScanContext& context, const InsightFolders& folders, Platform::Date scannedAt)
        : context_(context), folders_(folders), scannedAt_(scannedAt),
          packageVisitBudget_(context.configuration.maximumVisitedItemsPerRoot)
    {
    }

    void walk(const FileURL& root, const std::string& displayName)
    {
        const auto result = InsightFolderWalk(context_).scanRoot(root, packageCache_, packageVisitBudget_, skipped_);
        pool_.insert(pool_.end(), result.records.begin(), result.records.end());
        heatmapItems_.push_back(
            StorageMapItem::make(root, displayName, result.byteSize, result.itemCount, result.isTruncated));
        if (folders_.downloadsPath && root.standardizedPath() == *folders_.downloadsPath)
            downloadRecords_ = result.records;
        isTruncated_ = isTruncated_ || result.isTruncated;
    }

    MacStorageInsightReport finish(const MacStorageInsightScanner::SnapshotSource& snapshotSource)
    {
        const auto& configuration = context_.configuration;
        auto largeFiles = insights(reviewRecords(pool_,
                                                 [&configuration](const FileRecord& record) {
                                                     return !record.isDirectory && record.allocatedSizeBytes >=
                                                                                       configuration.minimumLargeFileBytes;
                                                 }),
                                   FileInsightKind::largeFile, "Large file");
        auto downloads = insights(
            reviewRecords(downloadRecords_, [](const FileRecord& record) { return !record.isDirectory; }),
            FileInsightKind::download, "Downloads item");
        auto duplicates = DuplicateDetector(context_, folders_.keeperRanks).duplicateGroups(pool_, skipped_);
        isTruncated_ = isTruncated_ || duplicates.isTruncated;
        auto findings = SecurityFindings::securityFindings(pool_, configuration.maximumResultCount, context_.fileSystem);
        return MacStorageInsightReport::make(scannedAt_, std::move(heatmapItems_), std::move(largeFiles),
                                             std::move(downloads), std::move(duplicates.groups), std::move(findings),
                                             std::move(skipped_), isTruncated_, snapshotSource());
    }

private:
    // The best records for one review list; recently modified ones are left out, each path
    // reported once and at most the configured number of times per scan.
    template <typename Qualifies>
    std::vector<FileRecord> reviewRecords(const std::vector<FileRecord>& records, Qualifies qualifies)
    {
        const auto& configuration = context_.configuration;
        const auto cutoff = scannedAt_.addingSeconds(-configuration.minimumReviewFileAge);
        BoundedTopN<FileRecord> best(configuration.maximumResultCount, prefersReviewRecord);
        for (const auto& record : records) {
            if (!qualifies(record))
                continue;
            if (configuration.minimumReviewFileAge > 0 && record.lastModified && *record.lastModified > cutoff) {
                skipRecent(record);
                continue;
            }
            best.insert(record);
        }
        return best.sortedElements();
    }

    void skipRecent(const FileRecord& record)
    {
        if (!recentlySkippedReviewPaths_.insert(record.url.standardizedPath()).second)
            return;
        if (static_cast<std::int64_t>(recentlySkippedReviewPaths_.size()) >
            context_.configuration.maximumRecentReviewSkippedItems) {
            isTruncated_ = true;
            return;
        }
        skipped_.push_back(SkippedItem::make(record.url, std::string(StorageScannerSkipReason::recentlyModified)));
    }

    std::vector<FileInsight> insights(const std::vector<FileRecord>& records, FileInsightKind kind,
                                      const std::string& detail) const
    {
        std::vector<FileInsight> result;
        for (const auto& record : records)
            result.push_back(insightOf(record, kind, detail, CleanupSafety::caution, context_.fileSystem));
        return result;
    }

    const InsightScanContext& context_;
    const InsightFolders& folders_;
    Platform::Date scannedAt_;
    std::vector<SkippedItem> skipped_;
    std::vector<FileRecord> pool_;
    std::vector<FileRecord> downloadRecords_;
    std::vector<StorageMapItem> heatmapItems_;
    PackageInventoryCache packageCache_;
    std::int64_t packageVisitBudget_;
    std::unordered_set<std::string> recentlySkippedReviewPaths_;
    bool isTruncated_ = false;
};

}  // namespace

MacStorageInsightScanner::MacStorageInsightScanner(const FileURL& homeDirectory, const Platform::FileSystem& fileSystem,
                                                   Configuration configuration,
                                                   const Platform::PlatformEnvironment& environment,
                                                   SnapshotSource snapshotSource)
    : homeDirectory_(homeDirectory.standardized()), fileSystem_(fileSystem), configuration_(configuration),
      environment_(environment), folders_(InsightFolders::forEnvironment(homeDirectory_, environment, fileSystem)),
      snapshotSource_(std::move(snapshotSource))
{
}

std::vector<FileURL> MacStorageInsightScanner::existingRoots(bool cleanupRootsOnly) const
{
    std::vector<FileURL> roots;
    for (const auto& root : folders_.roots)
        if ((root.isCleanupRoot || !cleanupRootsOnly) && fileSystem_.directoryExists(root.url.path()))
            roots.push_back(root.url);
    return roots;
}

std::vector<FileURL> MacStorageInsightScanner::existingUserRoots() const
{
    return existingRoots(false);
}

std::vector<FileURL> MacStorageInsightScanner::existingCleanupRoots() const
{
    return existingRoots(true);
}

std::string MacStorageInsightScanner::displayName(const FileURL& url) const
{
    const auto path = url.standardizedPath();
    if (auto name = tildeForm(path, homeDirectory_.path()))
        return *name;
    return tildeForm(path, Platform::standardizePath(environment_.homeDirectory)).value_or(path);
}

MacStorageInsightReport MacStorageInsightScanner::scan(std::stop_token stopToken) const
{
    const InsightScanContext context{homeDirectory_, fileSystem_, configuration_, environment_, std::move(stopToken)};
    InsightScanRun run(context, folders_, Platform::Date::now());
    for (const auto& root : existingUserRoots()) {
        if (context.isCancelled())
            break;
        run.walk(root, displayName(root));
    }
    return run.finish(snapshotSource_);
}

std::vector<ScanLocation> MacStorageInsightScanner::allowedCleanupLocations(
    const FileURL& homeDirectory, const Platform::FileSystem& fileSystem,
    const Platform::PlatformEnvironment& environment)
{
    const MacStorageInsightScanner scanner(homeDirectory, fileSystem, Configuration::standard(), environment);
    std::vector<ScanLocation> locations;
    for (const auto& root : scanner.existingCleanupRoots())
        locations.push_back(ScanLocation::make(root, CleanupCategory::customFolder, scanner.displayName(root),
                                               ScanDepth::immediateChildren, false, CleanupSafety::manualReview, 0,
                                               false, false, std::nullopt));
    return locations;
}

MacStorageInsightCleanupAllowance MacStorageInsightScanner::cleanupAllowance(
    const std::vector<ScanLocation>& allowedLocations, const Platform::FileSystem& fileSystem,
    const Platform::PlatformEnvironment& environment)
{
    return MacStorageInsightCleanupAllowance(allowedLocations, fileSystem, environment);
}

bool MacStorageInsightScanner::isCleanupAllowed(const FileURL& url, const std::vector<ScanLocation>& allowedLocations,
                                                const Platform::FileSystem& fileSystem,
                                                const Platform::PlatformEnvironment& environment)
{
    return cleanupAllowance(allowedLocations, fileSystem, environment).allows(url, fileSystem);
}

bool MacStorageInsightScanner::isCleanupAllowed(const FileURL& url, const FileURL& homeDirectory,
                                                const Platform::FileSystem& fileSystem,
                                                const Platform::PlatformEnvironment& environment)
{
    return isCleanupAllowed(url, allowedCleanupLocations(homeDirectory, fileSystem, environment), fileSystem,
                            environment);
}

}  // namespace CleanerCore
