/*
 * Holds at most one home-folder grant, in memory and in preferences. Setting a grant publishes it,
 * saves it and rolls back on failure; resolving one that throws or is stale removes it from both
 * places. Changes after construction pass through publishBookmark(), which emits the signal.
 */
#include "ZireviDU/State/Access/HomeAccessBookmarkStore.h"

#include "CleanerCore/Safety/SafePathPolicy.h"
#include "ZireviDU/Core/Copy/StoredDataFaultCopy.h"
#include "ZireviDU/State/Preferences/StoredPreferenceData.h"

namespace ZireviDU {

namespace Stored = StoredPreferenceData;

HomeAccessBookmarkStore::HomeAccessBookmarkStore(Platform::Preferences& defaults, std::string storageKey,
                                                 HomeProvider currentHomeProvider, FolderAccessContext context,
                                                 Clock clock, QObject* parent)
    : PreferenceStore(defaults, std::move(storageKey), parent), currentHomeProvider_(std::move(currentHomeProvider)),
      context_(std::move(context)), clock_(clock ? std::move(clock) : Clock(&Platform::Date::now))
{
    auto loaded = Stored::load<HomeAccessBookmark>(defaults, this->storageKey(),
                                                   Stored::BackupRecovery::restoreDecodableBackup);
    // Loading does not compare the grant with the current home; that waits for resolveBookmark().
    bookmark_ = std::move(loaded.value);
    // Why and where the copy is, in the person's words (never the JSON reader's).
    if (loaded.fault)
        publishError(copy().homeAccessBookmarkLoadFailedMessage(StoredDataFaultCopy::storedValueWhyAndWhere(copy(), *loaded.fault)));
}

HomeAccessBookmarkStore::HomeProvider HomeAccessBookmarkStore::realHomeProvider(
    const Platform::PlatformEnvironment& environment)
{
    // The home is looked up once, when the provider is made, and captured by value. Later calls
    // return that same folder and do not need `environment` to be alive still.
    return [home = CleanerCore::cleanerCoreRealUserHomeDirectory(environment)] { return home; };
}

bool HomeAccessBookmarkStore::save()
{
    // An empty grant is saved by removing the stored value, and this path reports success.
    if (!bookmark_) {
        removeStoredGrant();
        return true;
    }
    if (const auto failure = Stored::encodeAndSave(defaults(), storageKey(), *bookmark_)) {
        publishError(copy().homeAccessBookmarkSaveFailedMessage(*failure));
        return false;
    }
    return true;
}

void HomeAccessBookmarkStore::removeStoredGrant()
{
    defaults().remove(storageKey());
    // The constructor loads with backup recovery, so a backup left behind could bring a cleared
    // grant back at the next start.
    defaults().remove(Stored::backupKey(storageKey()));
    (void)defaults().synchronize();  // nothing to roll back: the grant is gone from memory either way
}

bool HomeAccessBookmarkStore::setBookmark(const Platform::FileURL& picked)
{
    std::optional<HomeAccessBookmark> made;
    try {
        // The home provider is called inside the try, so an exception from it is reported like a
        // refused folder and the current grant stays.
        made = HomeAccessBookmark::make(picked, currentHomeProvider_(), context_, clock_());
    } catch (const std::exception& error) {
        publishError(copy().homeAccessBookmarkSaveFailedMessage(Stored::describe(error)));
        return false;
    }
    auto previous = bookmark_;
    // save() reads bookmark_, so the new grant must be in place first. If saving fails, the
    // previous one is put back and listeners are told again.
    publishBookmark(std::move(made));
    if (!save()) {
        publishBookmark(std::move(previous));
        return false;
    }
    publishError(std::nullopt);
    return true;
}

std::optional<ResolvedHomeAccessBookmark> HomeAccessBookmarkStore::resolveBookmark()
{
    if (!bookmark_)
        return std::nullopt;
    std::optional<ResolvedHomeAccessBookmark> resolved;
    try {
        resolved = bookmark_->resolve(currentHomeProvider_(), context_);
    } catch (const std::exception& error) {
        // clearBookmark() ends by clearing the error, so the message has to be published after it;
        // the other order would wipe it. The stale case below follows the same order.
        clearBookmark();
        publishError(copy().homeAccessBookmarkResolveFailedMessage(Stored::describe(error)));
        return std::nullopt;
    }
    // A stale grant counts as lost even though it resolved, so the caller gets nothing and the
    // stored value goes too.
    if (resolved->bookmarkWasStale) {
        clearBookmark();
        publishError(copy().homeAccessBookmarkStaleMessage());
        return std::nullopt;
    }
    return resolved;
}

void HomeAccessBookmarkStore::clearBookmark()
{
    publishBookmark(std::nullopt);
    removeStoredGrant();
    publishError(std::nullopt);
}

void HomeAccessBookmarkStore::publishBookmark(std::optional<HomeAccessBookmark> bookmark)
{
    // Setting an equal grant, or clearing when there is none, emits no signal.
    if (bookmark == bookmark_)
        return;
    bookmark_ = std::move(bookmark);
    emit bookmarkChanged();
}

}  // namespace ZireviDU
