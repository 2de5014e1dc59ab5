#pragma once

#include "Platform/Foundation/Date.h"
#include "Platform/Preferences/Preferences.h"
#include "ZireviDU/Core/Advice/CleanupReviewCadence.h"
#include "ZireviDU/Core/Advice/CleanupReviewProfile.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace ZireviDU {

// The user's recurring-review choices: cadence, profile and the time of the last review. Reads
// its three keys once when created; afterwards each operation publishes the new value to the
// observers and then writes its key at once. It never follows changes other code makes to the
// same keys. Main thread only.
class CleanupReviewPreferencesStore {
public:
    static constexpr std::string_view cadenceDefaultsKey = "redozu.cleanupReviewLoop.cadence";
    static constexpr std::string_view selectedProfileIDDefaultsKey = "redozu.cleanupReviewLoop.selectedProfileID";
    // Seconds since 1970-01-01 00:00:00 UTC; 0 or below means never reviewed.
    static constexpr std::string_view lastReviewedAtDefaultsKey = "redozu.cleanupReviewLoop.lastReviewedAt";

    // An unknown or absent cadence reads as weekly, a profile as balanced (both case-sensitive);
    // a last-review time that is 0 or below, or not finite, as never.
    explicit CleanupReviewPreferencesStore(Platform::Preferences& defaults);

    CleanupReviewCadence cadence() const { return cadence_; }
    CleanupReviewProfileID selectedProfileID() const { return selectedProfileID_; }
    std::optional<Platform::Date> lastReviewedAt() const { return lastReviewedAt_; }
    const CleanupReviewProfile& selectedProfile() const { return CleanupReviewProfile::profile(selectedProfileID_); }
    Platform::Preferences& defaults() const { return defaults_; }

    void setCadence(CleanupReviewCadence cadence);
    void selectProfile(CleanupReviewProfileID id);
    void markReviewed(Platform::Date at);

    // Called after any published value has changed.
    void addObserver(std::function<void()> observer);

    // The last-review time a stored value stands for, by the rule above.
    static std::optional<Platform::Date> lastReviewedAtFromStoredSeconds(double secondsSince1970);

private:
    void publish() const;

    Platform::Preferences& defaults_;
    CleanupReviewCadence cadence_ = CleanupReviewCadence::weekly;
    CleanupReviewProfileID selectedProfileID_ = CleanupReviewProfileID::balanced;
    std::optional<Platform::Date> lastReviewedAt_;
    std::vector<std::function<void()>> observers_;
};

}  // namespace ZireviDU
