#include "ZireviDU/State/Insights/InsightReportEditing.h"

#include <algorithm>

namespace ZireviDU::InsightReportEditing {

using CleanerCore::DuplicateFileGroup;
using CleanerCore::FileInsight;
using CleanerCore::MacStorageInsightReport;
using CleanerCore::StorageMapItem;

namespace {

std::vector<FileInsight> keeping(const std::vector<FileInsight>& files, const std::unordered_set<std::string>& paths)
{
    std::vector<FileInsight> kept;
    kept.reserve(files.size());
    for (const auto& file : files)
        if (!paths.contains(file.url.standardizedPath()))
            kept.push_back(file);
    return kept;
}

StorageMapItem shrunk(const StorageMapItem& item, const std::vector<const FileInsight*>& removed)
{
    const auto root = item.url.standardizedPath();
    std::int64_t bytes = 0;
    std::int64_t count = 0;
    for (const auto* file : removed) {
        if (!Platform::isPathInside(file->url.standardizedPath(), root))
            continue;
        bytes += file->sizeBytes;
        ++count;
    }
    return StorageMapItem::make(item.url, item.displayName, std::max<std::int64_t>(item.sizeBytes - bytes, 0),
                                std::max<std::int64_t>(item.itemCount - count, 0), item.isTruncated);
}

}  // namespace

void forEachFile(const MacStorageInsightReport& report, const std::function<void(const FileInsight&)>& visit)
{
    for (const auto& file : report.largeFiles)
        visit(file);
    for (const auto& file : report.downloadFiles)
        visit(file);
    for (const auto& group : report.duplicateGroups)
        for (const auto& file : group.files)
            visit(file);
    for (const auto& file : report.securityFindings)
        visit(file);
}

MacStorageInsightReport removingFiles(const MacStorageInsightReport& report,
                                      const std::unordered_set<std::string>& paths,
                                      const CleanerCore::KeeperLocationRanks& keeperRanks)
{
    if (paths.empty())
        return report;

    std::vector<DuplicateFileGroup> groups;
    for (const auto& group : report.duplicateGroups) {
        auto kept = keeping(group.files, paths);
        if (kept.size() < group.files.size())
            for (auto& file : kept)
                file.detail = DuplicateFileGroup::setDetail(kept.size());
        if (kept.size() >= 2)
            groups.push_back(DuplicateFileGroup::make(group.id, group.sizeBytes, std::move(kept), keeperRanks));
    }

    // One file per path: a file listed in two lists was still one file on disk.
    std::vector<const FileInsight*> removed;
    std::unordered_set<std::string> seen;
    forEachFile(report, [&](const FileInsight& file) {
        const auto path = file.url.standardizedPath();
        if (paths.contains(path) && seen.insert(path).second)
            removed.push_back(&file);
    });

    std::vector<StorageMapItem> heatmap;
    heatmap.reserve(report.heatmapItems.size());
    for (const auto& item : report.heatmapItems)
        heatmap.push_back(shrunk(item, removed));

    auto edited = MacStorageInsightReport::make(report.scannedAt, std::move(heatmap), keeping(report.largeFiles, paths),
                                                keeping(report.downloadFiles, paths), std::move(groups),
                                                keeping(report.securityFindings, paths), report.skippedItems,
                                                report.isTruncated, report.systemSnapshot);
    edited.duplicatesTruncated = report.duplicatesTruncated;
    return edited;
}

}  // namespace ZireviDU::InsightReportEditing
