/*
 * Loads the review settings into members once, then answers reads from those members alone. Each
 * change sets the member, runs the observers and writes the key, in that order. An observer
 * therefore sees the new value through the getters, while the preferences may still hold the old
 * one.
 */
#include "ZireviDU/Core/Advice/CleanupReviewPreferencesStore.h"

#include <cmath>

namespace ZireviDU {

CleanupReviewPreferencesStore::CleanupReviewPreferencesStore(Platform::Preferences& defaults) : defaults_(defaults)
{
    cadence_ = Platform::parsedText(defaults_, cadenceDefaultsKey, cleanupReviewCadenceFromRawValue)
                   .value_or(CleanupReviewCadence::weekly);
    selectedProfileID_ = Platform::parsedText(defaults_, selectedProfileIDDefaultsKey, cleanupReviewProfileIDFromRawValue)
                             .value_or(CleanupReviewProfileID::balanced);
    // One rule both filters the stored number and converts it. With no accepted number the 0 fails
    // the "greater than 0" test, so the result is again never reviewed.
    const auto seconds = Platform::acceptedNumber(defaults_, lastReviewedAtDefaultsKey, [](double stored) {
        return lastReviewedAtFromStoredSeconds(stored).has_value();
    });
    lastReviewedAt_ = lastReviewedAtFromStoredSeconds(seconds.value_or(0));
}

std::optional<Platform::Date> CleanupReviewPreferencesStore::lastReviewedAtFromStoredSeconds(double secondsSince1970)
{
    // NaN fails the comparison; an infinite time is no moment at all.
    if (!(secondsSince1970 > 0) || !std::isfinite(secondsSince1970)) {
        return std::nullopt;
    }
    return Platform::Date::fromUnixSeconds(secondsSince1970);
}

void CleanupReviewPreferencesStore::setCadence(CleanupReviewCadence cadence)
{
    cadence_ = cadence;
    publish();
    defaults_.setString(cadenceDefaultsKey, std::string(CleanerCore::rawValue(cadence)));
}

void CleanupReviewPreferencesStore::selectProfile(CleanupReviewProfileID id)
{
    selectedProfileID_ = id;
    publish();
    defaults_.setString(selectedProfileIDDefaultsKey, std::string(CleanerCore::rawValue(id)));
}

void CleanupReviewPreferencesStore::markReviewed(Platform::Date at)
{
    lastReviewedAt_ = at;
    publish();
    defaults_.setDouble(lastReviewedAtDefaultsKey, at.unixSeconds());
}

void CleanupReviewPreferencesStore::addObserver(std::function<void()> observer)
{
    observers_.push_back(std::move(observer));
}

void CleanupReviewPreferencesStore::publish() const
{
    // Observers run synchronously in the order they were added. One must not add another during
    // its call, since growing the vector would invalidate this loop.
    for (const auto& observer : observers_) {
        observer();
    }
}

}  // namespace ZireviDU
