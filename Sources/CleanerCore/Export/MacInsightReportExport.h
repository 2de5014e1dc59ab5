#pragma once

#include "CleanerCore/Export/ReportExportPrivacyMode.h"
#include "CleanerCore/Insights/KeeperLocationRanks.h"
#include "CleanerCore/Insights/MacStorageInsightReport.h"
#include "Platform/Foundation/Date.h"

#include <cstdint>
#include <string>
#include <unordered_set>

// The insight-report forms behind ScanResultExporter: the heat map, the four file lists, the
// duplicate groups, the skipped items and the system snapshot of one insight scan.
namespace CleanerCore::MacInsightReportExport {

using SelectedIDs = std::unordered_set<std::string>;

std::string jsonData(const MacStorageInsightReport& report, const SelectedIDs& selectedIDs,
                     ReportExportPrivacyMode privacyMode, Platform::Date exportedAt,
                     const KeeperLocationRanks& ranks);
std::string csvData(const MacStorageInsightReport& report, const SelectedIDs& selectedIDs,
                    ReportExportPrivacyMode privacyMode);

// How many selected identifiers name a file of the large-file, download, duplicate or security
// lists; each identifier counts once however many lists hold it.
std::int64_t selectedFileCount(const MacStorageInsightReport& report, const SelectedIDs& selectedIDs);

}  // namespace CleanerCore::MacInsightReportExport
