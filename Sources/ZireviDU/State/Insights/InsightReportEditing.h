#pragma once

#include "CleanerCore/Insights/KeeperLocationRanks.h"
#include "CleanerCore/Insights/MacStorageInsightReport.h"

#include <functional>
#include <string>
#include <unordered_set>

namespace ZireviDU::InsightReportEditing {

// Every file of the report: large files, downloads, the files of each duplicate group in group
// order (keepers included), then security findings.
void forEachFile(const CleanerCore::MacStorageInsightReport& report,
                 const std::function<void(const CleanerCore::FileInsight&)>& visit);

// The report without the files at `paths` (standardized): they leave every list, a duplicate
// group left with fewer than two files leaves with them, and each storage-map item below which a
// removed file lay shrinks by that file once, never below 0.
CleanerCore::MacStorageInsightReport removingFiles(const CleanerCore::MacStorageInsightReport& report,
                                                   const std::unordered_set<std::string>& paths,
                                                   const CleanerCore::KeeperLocationRanks& keeperRanks);

}  // namespace ZireviDU::InsightReportEditing
