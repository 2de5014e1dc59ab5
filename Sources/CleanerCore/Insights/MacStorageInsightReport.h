#pragma once

#include "CleanerCore/Insights/DuplicateFileGroup.h"
#include "CleanerCore/Insights/FileInsight.h"
#include "CleanerCore/Insights/StorageMapItem.h"
#include "CleanerCore/Model/RecordFields.h"
#include "CleanerCore/Model/SkippedItem.h"
#include "CleanerCore/System/SystemResourceSnapshot.h"
#include "Platform/Foundation/Date.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace CleanerCore {

// The result of one insight scan. Building one puts every list in its fixed order, so every
// holder of a report sees the same order whatever order the lists were built in.
struct MacStorageInsightReport {
    Platform::Date scannedAt;
    std::vector<StorageMapItem> heatmapItems;    // largest first
    std::vector<FileInsight> largeFiles;         // review order
    std::vector<FileInsight> downloadFiles;      // review order
    std::vector<DuplicateFileGroup> duplicateGroups;  // most wasted bytes first
    std::vector<FileInsight> securityFindings;   // largest first
    std::vector<SkippedItem> skippedItems;       // the caller's order
    // The scan left something unexamined: a folder walk stopped at its limits, the recently
    // modified items outgrew their cap, or duplicate detection stopped early (a sampled length, a
    // file over the per-file limit, a spent hash budget).
    bool isTruncated = false;
    SystemResourceSnapshot systemSnapshot;
    // More copies may exist than the groups show: duplicate detection stopped early, or found more
    // groups than the list holds. The list's cut alone sets this flag and not isTruncated. Both
    // are read as stored: a report written before this flag existed has none (false), and its
    // isTruncated may stand for the duplicates' list as well.
    bool duplicatesTruncated = false;

    // Sorts each list stably: equal elements keep the order they were passed in.
    static MacStorageInsightReport make(Platform::Date scannedAt, std::vector<StorageMapItem> heatmapItems,
                                        std::vector<FileInsight> largeFiles, std::vector<FileInsight> downloadFiles,
                                        std::vector<DuplicateFileGroup> duplicateGroups,
                                        std::vector<FileInsight> securityFindings,
                                        std::vector<SkippedItem> skippedItems, bool isTruncated,
                                        SystemResourceSnapshot systemSnapshot);
    // Dated now, with no items and a fresh system sample taken after the date is read.
    static MacStorageInsightReport empty();

    // The same report with another snapshot; no list is sorted again.
    MacStorageInsightReport replacingSystemSnapshot(SystemResourceSnapshot snapshot) const;

    // Every group's extra copies, group after group; keepers never appear.
    std::vector<FileInsight> duplicateFiles() const;
    std::int64_t duplicateWastedBytes() const;

    // Larger first; then older first, undated last; then the path in code-point order.
    static bool prefersReviewInsight(const FileInsight& a, const FileInsight& b);

    auto fields() const
    {
        return std::tie(scannedAt, heatmapItems, largeFiles, downloadFiles, duplicateGroups, securityFindings,
                        skippedItems, isTruncated, systemSnapshot, duplicatesTruncated);
    }
    friend bool operator==(const MacStorageInsightReport& a, const MacStorageInsightReport& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }
};

void to_json(nlohmann::json& json, const MacStorageInsightReport& report);
// Every key is required; every list keeps its stored order.
void from_json(const nlohmann::json& json, MacStorageInsightReport& report);

}  // namespace CleanerCore
