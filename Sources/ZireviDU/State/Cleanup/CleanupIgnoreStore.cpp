/*
 * Keeps the snooze list in memory and in the preferences in step. ignore, remove, removeAll and
 * pruneExpired each build a new list and hand it to change, which shows it, saves it and goes back
 * to the old one when the save fails. The queries that take a time or read the clock leave out
 * expired entries by themselves, so their answers do not depend on pruning.
 */
#include "ZireviDU/State/Cleanup/CleanupIgnoreStore.h"

#include "CleanerCore/Foundation/LocalizedComparison.h"
#include "ZireviDU/Core/Copy/StoredDataFaultCopy.h"
#include "ZireviDU/State/Preferences/StoredPreferenceData.h"

#include <algorithm>

namespace ZireviDU {

using CleanerCore::CleanupCandidate;
using CleanerCore::CleanupCategory;
namespace Stored = StoredPreferenceData;

namespace {

bool isRestricted(const CleanupCandidate& candidate)
{
    if (candidate.requiresManualReviewBySource || candidate.safety == CleanerCore::CleanupSafety::manualReview)
        return true;
    switch (candidate.category) {
    case CleanupCategory::developerToolCaches:
    case CleanupCategory::packageManagerCaches:
    case CleanupCategory::buildArchives:
    case CleanupCategory::customFolder:
        return true;
    // A category not named above, a newly added one included, may be snoozed until shown again
    // unless the source or safety check caught the candidate.
    default:
        return false;
    }
}

}  // namespace

CleanupIgnoreStore::CleanupIgnoreStore(Platform::Preferences& defaults, std::string storageKey, Clock clock,
                                       QObject* parent)
    : PreferenceStore(defaults, std::move(storageKey), parent),
      clock_(clock ? std::move(clock) : Clock(&Platform::Date::now))
{
    // The parameter was moved into the base class, so the key is read back through the accessor; a
    // plain storageKey would name the moved-from parameter.
    auto loaded = Stored::load<std::vector<IgnoredCleanupItem>>(defaults, this->storageKey(),
                                                                 Stored::BackupRecovery::ignoreBackup);
    if (loaded.value) {
        items_ = std::move(*loaded.value);
        sortItems(items_);
    }
    if (loaded.fault) {
        loadFault_ = std::move(loaded.fault);
        publishError(StoredDataFaultCopy::snoozeListSetAsideNotice(copy(), *loadFault_));
    }
    // With an empty list this returns before any save, so a load message published above is not
    // cleared by save's success path.
    pruneExpired(clock_());
}

std::vector<CleanupIgnoreDuration> CleanupIgnoreStore::availableDurations(const CleanupCandidate& candidate)
{
    if (isRestricted(candidate))
        return {CleanupIgnoreDuration::oneDay, CleanupIgnoreDuration::oneWeek};
    return {CleanupIgnoreDuration::oneDay, CleanupIgnoreDuration::oneWeek, CleanupIgnoreDuration::untilShownAgain};
}

CleanupIgnoreDuration CleanupIgnoreStore::defaultDuration(const CleanupCandidate& candidate)
{
    // The default has to be one of availableDurations for the same candidate, or the short form of
    // ignore would refuse it.
    return isRestricted(candidate) ? CleanupIgnoreDuration::oneWeek : CleanupIgnoreDuration::untilShownAgain;
}

void CleanupIgnoreStore::sortItems(std::vector<IgnoredCleanupItem>& items)
{
    std::stable_sort(items.begin(), items.end(), [](const IgnoredCleanupItem& a, const IgnoredCleanupItem& b) {
        if (a.ignoredAt != b.ignoredAt)
            return a.ignoredAt > b.ignoredAt;
        return CleanerCore::localizedStandardCompare(a.path, b.path) < 0;
    });
}

bool CleanupIgnoreStore::ignore(const CleanupCandidate& candidate, CleanupIgnoreDuration duration, Platform::Date now)
{
    const auto allowed = availableDurations(candidate);
    if (std::find(allowed.begin(), allowed.end(), duration) == allowed.end())
        return false;
    auto item = IgnoredCleanupItem::make(candidate, now, duration);
    std::vector<IgnoredCleanupItem> next;
    for (const auto& existing : items_) {
        // Snoozing B again in a list of expired A, active B and active C leaves C and the new B: A
        // fails the time check and the old B the id check.
        if (existing.isActive(now) && existing.id != item.id)
            next.push_back(existing);
    }
    next.push_back(std::move(item));
    sortItems(next);
    // Compared before the move, while items_ still holds the old list; change alone would report
    // true for an equal list that was saved.
    const bool differs = next != items_;
    return change(std::move(next)) && differs;
}

bool CleanupIgnoreStore::ignore(const CleanupCandidate& candidate)
{
    return ignore(candidate, defaultDuration(candidate), clock_());
}

bool CleanupIgnoreStore::remove(const std::string& id)
{
    auto next = items_;
    // An unknown id ends here, without a write or a signal.
    if (std::erase_if(next, [&](const IgnoredCleanupItem& item) { return item.id == id; }) == 0)
        return false;
    return change(std::move(next));
}

bool CleanupIgnoreStore::removeAll()
{
    if (items_.empty())
        return false;
    return change({});
}

bool CleanupIgnoreStore::pruneExpired(Platform::Date now)
{
    auto next = items_;
    if (std::erase_if(next, [&](const IgnoredCleanupItem& item) { return !item.isActive(now); }) == 0)
        return false;
    return change(std::move(next));
}

std::vector<IgnoredCleanupItem> CleanupIgnoreStore::activeItems(Platform::Date now) const
{
    std::vector<IgnoredCleanupItem> active;
    std::copy_if(items_.begin(), items_.end(), std::back_inserter(active),
                 [&](const IgnoredCleanupItem& item) { return item.isActive(now); });
    return active;
}

std::unordered_set<std::string> CleanupIgnoreStore::activeIgnoredIDs(Platform::Date now) const
{
    std::unordered_set<std::string> ids;
    for (const auto& item : items_) {
        if (item.isActive(now))
            ids.insert(item.id);
    }
    return ids;
}

std::unordered_set<std::string> CleanupIgnoreStore::ignoredIDs() const
{
    return activeIgnoredIDs(clock_());
}

bool CleanupIgnoreStore::isIgnored(const CleanupCandidate& candidate, Platform::Date now) const
{
    return std::any_of(items_.begin(), items_.end(), [&](const IgnoredCleanupItem& item) {
        return item.id == candidate.id && item.isActive(now);
    });
}

bool CleanupIgnoreStore::change(std::vector<IgnoredCleanupItem> items)
{
    auto previous = items_;
    // Has to come before save, which encodes items_ and takes no list of its own. After a failed
    // save of a changed list the listeners therefore get a second itemsChanged, with the old list.
    publishItems(std::move(items));
    if (save())
        return true;
    publishItems(std::move(previous));
    return false;
}

bool CleanupIgnoreStore::save()
{
    if (const auto failure = Stored::encodeAndSave(defaults(), storageKey(), items_)) {
        publishError(copy().cleanupIgnoreSaveFailedMessage(*failure));
        return false;
    }
    // A successful save also takes down the message of an earlier failed save or load.
    publishError(std::nullopt);
    return true;
}

void CleanupIgnoreStore::publishItems(std::vector<IgnoredCleanupItem> items)
{
    if (items == items_)
        return;
    items_ = std::move(items);
    emit itemsChanged();
}

}  // namespace ZireviDU
