#pragma once

#include "CleanerCore/Insights/KeeperLocationRanks.h"
#include "CleanerCore/Insights/MacStorageInsightReport.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/FileURL.h"
#include "ZireviDU/State/Insights/DuplicateReviewSnapshot.h"
#include "ZireviDU/State/Insights/InsightReportIndex.h"

#include <functional>
#include <memory>
#include <string>

namespace ZireviDU {

// A report made ready to install: its indexes and its duplicate review with nothing selected.
// Preparing walks every file of the report, so it runs on the worker that produced the report; the
// main thread then only swaps it in and re-presents the groups its selection touches.
struct InsightPreparedReport {
    std::shared_ptr<const CleanerCore::MacStorageInsightReport> report;
    InsightReportIndex index;  // points into *report
    DuplicateReviewSnapshot unselectedReview;

    static std::shared_ptr<InsightPreparedReport> prepare(CleanerCore::MacStorageInsightReport report,
                                                          const Platform::FileURL& activeHomeDirectory,
                                                          const Platform::FileSystem& fileSystem,
                                                          const Platform::PlatformEnvironment& environment,
                                                          const CleanerCore::KeeperLocationRanks& keeperRanks);

    // One group's card: selectable by the index's rule, selected by `isSelected`.
    static DuplicateReviewGroupPresentation present(const CleanerCore::DuplicateFileGroup& group,
                                                    const InsightReportIndex& index,
                                                    const CleanerCore::KeeperLocationRanks& keeperRanks,
                                                    const std::function<bool(const std::string&)>& isSelected);
};

}  // namespace ZireviDU
