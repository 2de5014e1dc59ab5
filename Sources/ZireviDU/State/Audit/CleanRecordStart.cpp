#include "ZireviDU/State/Audit/CleanRecordStart.h"

namespace ZireviDU {

CleanRecordStart CleanRecordStart::begin(const CleanRecordOpener& opener,
                                         const CleanerCore::CleanJournal::Beginning& beginning)
{
    if (!opener)
        return {};
    try {
        return {opener(beginning), std::nullopt};
    } catch (const CleanerCore::CleanJournal::NotBegun& failure) {
        return {nullptr, std::string(failure.what())};
    }
}

CleanerCore::CleanResult CleanRecordStart::refusedResult(
    const std::vector<CleanerCore::CleanupCandidate>& candidates) const
{
    CleanerCore::CleanResult result;
    for (const auto& candidate : candidates)
        result.failedItems.push_back({candidate, refusal.value_or(std::string()), {}, {}, {}});
    return result;
}

}  // namespace ZireviDU
