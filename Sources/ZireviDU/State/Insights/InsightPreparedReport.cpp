#include "ZireviDU/State/Insights/InsightPreparedReport.h"

namespace ZireviDU {

std::shared_ptr<InsightPreparedReport> InsightPreparedReport::prepare(CleanerCore::MacStorageInsightReport report,
                                                                      const Platform::FileURL& activeHomeDirectory,
                                                                      const Platform::FileSystem& fileSystem,
                                                                      const Platform::PlatformEnvironment& environment,
                                                                      const CleanerCore::KeeperLocationRanks& keeperRanks)
{
    auto prepared = std::make_shared<InsightPreparedReport>();
    prepared->report = std::make_shared<const CleanerCore::MacStorageInsightReport>(std::move(report));
    prepared->index =
        InsightReportIndex::build(*prepared->report, activeHomeDirectory, fileSystem, environment, keeperRanks);
    std::vector<DuplicateReviewGroupPresentation> groups;
    groups.reserve(prepared->report->duplicateGroups.size());
    const auto nothingSelected = [](const std::string&) { return false; };
    for (const auto& group : prepared->report->duplicateGroups)
        groups.push_back(present(group, prepared->index, keeperRanks, nothingSelected));
    prepared->unselectedReview = DuplicateReviewSnapshot(std::move(groups));
    return prepared;
}

DuplicateReviewGroupPresentation InsightPreparedReport::present(
    const CleanerCore::DuplicateFileGroup& group, const InsightReportIndex& index,
    const CleanerCore::KeeperLocationRanks& keeperRanks, const std::function<bool(const std::string&)>& isSelected)
{
    return DuplicateReviewGroupPresentation::make(
        group, group.keeperRecommendation(keeperRanks),
        [&index](const std::string& id) { return index.isSelectable(id) && index.file(id) != nullptr; }, isSelected);
}

}  // namespace ZireviDU
