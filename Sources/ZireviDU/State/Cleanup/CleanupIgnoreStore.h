#pragma once

#include "CleanerCore/Model/CleanupCandidate.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Preferences/Preferences.h"
#include "ZireviDU/Core/Cleanup/CleanupIgnoreDuration.h"
#include "ZireviDU/Core/Cleanup/IgnoredCleanupItem.h"
#include "ZireviDU/Core/Copy/StoredValueFault.h"

#include "ZireviDU/State/Preferences/PreferenceStore.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ZireviDU {

// The snooze list: candidates the user hid from review for a day, a week or until shown again,
// kept as a JSON array under one preference key. Every change is published first and saved at
// once; a save that fails publishes the previous list again and reports false. Stored data that
// cannot be read (or a value of another kind under the key) is set aside under the backup key
// once, and the list starts empty; its message names what was lost and where the copy is. Main
// thread only.
class CleanupIgnoreStore final : public PreferenceStore {
    Q_OBJECT

public:
    static constexpr std::string_view defaultStorageKey = "redozu.cleanupIgnoreItems.v1";
    using Clock = std::function<Platform::Date()>;

    // Loads the list, then prunes what expired by the clock's now. `defaults` must outlive the
    // store; without a clock the system time is used.
    explicit CleanupIgnoreStore(Platform::Preferences& defaults, std::string storageKey = std::string(defaultStorageKey),
                                Clock clock = {}, QObject* parent = nullptr);

    // Every stored snooze, expired ones included until pruned: newer first, then by path in the
    // file manager's order.
    const std::vector<IgnoredCleanupItem>& items() const { return items_; }
    // The stored list this run found damaged and set aside, for as long as the run lasts (the
    // message clears with the next save; the notice in the window stays until it is seen).
    const std::optional<StoredValueFault>& loadFault() const { return loadFault_; }

    // Candidates that need a person's judgement may only be snoozed for a while.
    static std::vector<CleanupIgnoreDuration> availableDurations(const CleanerCore::CleanupCandidate& candidate);
    static CleanupIgnoreDuration defaultDuration(const CleanerCore::CleanupCandidate& candidate);

    // Snoozes the candidate, replacing an earlier snooze of it and dropping expired ones; true
    // when the stored list changed. A duration the candidate may not get changes nothing.
    bool ignore(const CleanerCore::CleanupCandidate& candidate, CleanupIgnoreDuration duration, Platform::Date now);
    bool ignore(const CleanerCore::CleanupCandidate& candidate);
    bool remove(const std::string& id);
    bool removeAll();
    bool pruneExpired(Platform::Date now);

    std::vector<IgnoredCleanupItem> activeItems(Platform::Date now) const;
    std::unordered_set<std::string> activeIgnoredIDs(Platform::Date now) const;
    std::unordered_set<std::string> ignoredIDs() const;
    bool isIgnored(const CleanerCore::CleanupCandidate& candidate, Platform::Date now) const;

signals:
    void itemsChanged();

private:
    static void sortItems(std::vector<IgnoredCleanupItem>& items);
    // Publishes `items`, saves, and on failure publishes the previous list again.
    bool change(std::vector<IgnoredCleanupItem> items);
    bool save();
    void publishItems(std::vector<IgnoredCleanupItem> items);

    Clock clock_;
    std::vector<IgnoredCleanupItem> items_;
    std::optional<StoredValueFault> loadFault_;
};

}  // namespace ZireviDU
