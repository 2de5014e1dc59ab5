/*
 * Runs a clean behind its record: the opener is tried first, and the clean runs only when that
 * left no refusal. Both ways of failing store their reason in one field, from which the result
 * with every candidate failed is built.
 */
#include "ZireviDU/State/Audit/CleanRecordStart.h"

namespace ZireviDU {

CleanerCore::CleanResult CleanRecordStart::beginAndClean(const CleanRecordOpener& opener,
                                                         const CleanerCore::CleanJournal::Beginning& beginning,
                                                         const std::vector<CleanerCore::CleanupCandidate>& candidates,
                                                         const Clean& clean)
{
    try {
        if (opener && !candidates.empty())
            journal = opener(beginning);
    } catch (const CleanerCore::CleanJournal::NotBegun& failure) {
        refusal = failure.reason();
    } catch (const std::exception& error) {
        refusal = Platform::FailureReason::unexpected(error.what());
    }
    if (refusal)
        return refusedResult(candidates);
    try {
        // The clean gets a bare pointer, which stays valid because the member keeps the record
        // alive during the call.
        return clean(journal.get());
    } catch (const std::exception& error) {
        // Read from the pointer before it is reset. Without a record there is nothing to recover,
        // and the flag stays false.
        isLeftForRecovery = journal != nullptr;
        journal.reset();
        refusal = Platform::FailureReason::unexpected(error.what());
    }
    return refusedResult(candidates);
}

CleanerCore::CleanResult CleanRecordStart::refusedResult(
    const std::vector<CleanerCore::CleanupCandidate>& candidates) const
{
    CleanerCore::CleanResult result;
    for (const auto& candidate : candidates)
        result.failedItems.push_back({candidate, refusal.value_or(Platform::FailureReason()), {}, {}, {}});
    return result;
}

}  // namespace ZireviDU
