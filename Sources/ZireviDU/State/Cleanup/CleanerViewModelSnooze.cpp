// Snoozing candidates and ending snoozes.
#include "ZireviDU/State/Cleanup/CleanerViewModelPublication.h"

#include "ZireviDU/State/Cleanup/CleanupIgnoreStore.h"

namespace ZireviDU {

using namespace CleanerCore;

// Hides candidates for a while and ends such snoozes, keeping three things in step: the ignore
// store, the published list of snoozed items, and the ids hidden from the current report with
// their count. Snoozing also applies a report without the candidate, while ending a snooze updates
// the items and the count and leaves the report as it is. Store errors are passed on after each
// change to the store.
void CleanerViewModel::publishIgnoredCandidateIDs(std::unordered_set<std::string> ids)
{
    // Read before the move, after which the size of ids can no longer be relied on.
    const auto count = static_cast<std::int64_t>(ids.size());
    ignoredCandidateIDsInCurrentReport_ = std::move(ids);
    publish(ignoredCandidateCount_, count, &CleanerViewModel::ignoredCandidateCountChanged);
}

void CleanerViewModel::snoozeCandidate(const CleanupCandidate& candidateToSnooze, CleanupIgnoreDuration duration)
{
    if (!candidate(candidateToSnooze.id))
        return;
    // A copy: the caller's reference may point into the report this replaces.
    const CleanupCandidate member = candidateToSnooze;
    // Holds the signals back until the items, the hidden count and the shortened report are all in
    // place.
    Publication publication(*this);
    const bool changed = ignoreStore_.ignore(member, duration, services_.now());
    applyIgnoreStoreError(ignoreStore_.lastErrorMessage());
    publish(ignoredItems_, ignoreStore_.activeItems(services_.now()), &CleanerViewModel::ignoredItemsChanged);
    // Stops only if the store neither changed nor holds an active snooze for this id; the
    // candidate then stays listed. One that was already snoozed is still taken out of the report
    // below.
    if (!changed && !ignoreStore_.activeIgnoredIDs(services_.now()).contains(member.id))
        return;
    auto hidden = ignoredCandidateIDsInCurrentReport_;
    hidden.insert(member.id);
    publishIgnoredCandidateIDs(std::move(hidden));
    std::vector<CleanupCandidate> remaining;
    for (const auto& other : report_->candidates) {
        if (other.id != member.id)
            remaining.push_back(other);
    }
    // The skipped items are carried over, so only the candidate disappears from the report.
    apply(report_->remaking(std::move(remaining), report_->skippedItems), false);
}

void CleanerViewModel::ignoreCandidate(const CleanupCandidate& member)
{
    snoozeCandidate(member, CleanupIgnoreStore::defaultDuration(member));
}

std::vector<CleanupIgnoreDuration> CleanerViewModel::availableIgnoreDurations(const CleanupCandidate& member) const
{
    return CleanupIgnoreStore::availableDurations(member);
}

bool CleanerViewModel::removeIgnoredItem(const std::string& idToRemove)
{
    // A copy: the caller's reference may point into the list this replaces.
    const std::string id = idToRemove;
    Publication publication(*this);
    const bool removed = ignoreStore_.remove(id);
    applyIgnoreStoreError(ignoreStore_.lastErrorMessage());
    if (removed) {
        publish(ignoredItems_, ignoreStore_.activeItems(services_.now()), &CleanerViewModel::ignoredItemsChanged);
        // The snooze may belong to a candidate the last scan did not find; erasing its id then
        // does nothing and the count stays the same.
        auto hidden = ignoredCandidateIDsInCurrentReport_;
        hidden.erase(id);
        publishIgnoredCandidateIDs(std::move(hidden));
    }
    return removed;
}

void CleanerViewModel::clearIgnoredItems()
{
    Publication publication(*this);
    ignoreStore_.removeAll();
    applyIgnoreStoreError(ignoreStore_.lastErrorMessage());
    // One time for both queries below, so a snooze expiring between them cannot be in the
    // published items yet missing from the active ids.
    const auto now = services_.now();
    publish(ignoredItems_, ignoreStore_.activeItems(now), &CleanerViewModel::ignoredItemsChanged);
    // The scanned candidates that are still snoozed stay hidden and counted; the current report
    // holds none of them, so they are looked for among the hidden ones.
    const auto active = ignoreStore_.activeIgnoredIDs(now);
    // Keeps the overlap of hidden and active ids: with a and b hidden and only b still active, b
    // remains and the count becomes 1. If the store was emptied, the count drops to 0.
    std::unordered_set<std::string> stillHidden;
    for (const auto& id : ignoredCandidateIDsInCurrentReport_) {
        if (active.contains(id))
            stillHidden.insert(id);
    }
    publishIgnoredCandidateIDs(std::move(stillHidden));
}

}  // namespace ZireviDU
