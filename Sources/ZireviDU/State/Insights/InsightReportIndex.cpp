#include "ZireviDU/State/Insights/InsightReportIndex.h"

#include "CleanerCore/Insights/MacStorageInsightScanner.h"
#include "CleanerCore/Scanning/StorageScanner.h"
#include "ZireviDU/State/Insights/InsightReportEditing.h"

namespace ZireviDU {

InsightReportIndex InsightReportIndex::build(const CleanerCore::MacStorageInsightReport& report,
                                             const Platform::FileURL& activeHomeDirectory,
                                             const Platform::FileSystem& fileSystem,
                                             const Platform::PlatformEnvironment& environment,
                                             const CleanerCore::KeeperLocationRanks& keeperRanks)
{
    InsightReportIndex index;
    std::vector<const CleanerCore::FileInsight*> files;
    InsightReportEditing::forEachFile(report, [&](const CleanerCore::FileInsight& file) {
        files.push_back(&file);
        index.fileByID.try_emplace(file.id, &file);
    });

    for (const auto& group : report.duplicateGroups) {
        if (group.files.empty())
            continue;
        const auto& keeper = group.files.front();
        index.duplicateKeeperIDs.insert(keeper.id);
        index.blockedCleanupPaths.insert(keeper.url.standardizedPath());
        if (auto recommendation = group.keeperRecommendation(keeperRanks))
            index.duplicateKeeperRecommendationByFileID.try_emplace(recommendation->keeperID,
                                                                   std::move(*recommendation));
    }
    for (const auto& finding : report.securityFindings)
        index.blockedCleanupPaths.insert(finding.url.standardizedPath());

    index.cleanupAllowedLocations =
        CleanerCore::MacStorageInsightScanner::allowedCleanupLocations(activeHomeDirectory, fileSystem, environment);
    index.cleanupEligibilityPolicy = CleanerCore::CleanupEligibilityPolicy(
        index.cleanupAllowedLocations, fileSystem, environment,
        static_cast<int>(CleanerCore::StorageScanner::Configuration::standard().maximumInventoryItemsPerCandidate));

    std::vector<Platform::FileURL> urls;
    urls.reserve(files.size());
    for (const auto* file : files)
        urls.push_back(file->url);
    const auto allowed = index.cleanupEligibilityPolicy.allowedPaths(urls, fileSystem);
    for (const auto* file : files) {
        const auto path = file->url.standardizedPath();
        if (!index.blockedCleanupPaths.contains(path) && allowed.contains(path))
            index.selectableFileIDs.insert(file->id);
    }
    return index;
}

const CleanerCore::FileInsight* InsightReportIndex::file(const std::string& id) const
{
    const auto found = fileByID.find(id);
    return found == fileByID.end() ? nullptr : found->second;
}

}  // namespace ZireviDU
