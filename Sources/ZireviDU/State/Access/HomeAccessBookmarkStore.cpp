#include "ZireviDU/State/Access/HomeAccessBookmarkStore.h"

#include "ZireviDU/State/Preferences/StoredPreferenceData.h"

namespace ZireviDU {

namespace Stored = StoredPreferenceData;

HomeAccessBookmarkStore::HomeAccessBookmarkStore(Platform::Preferences& defaults, std::string storageKey,
                                                 HomeProvider currentHomeProvider, FolderAccessContext context,
                                                 Clock clock, QObject* parent)
    : QObject(parent), defaults_(defaults), storageKey_(std::move(storageKey)),
      currentHomeProvider_(std::move(currentHomeProvider)), context_(std::move(context)),
      clock_(clock ? std::move(clock) : Clock(&Platform::Date::now))
{
    auto loaded = load(defaults_, storageKey_);
    bookmark_ = std::move(loaded.bookmark);
    lastErrorMessage_ = std::move(loaded.errorMessage);
}

HomeAccessBookmarkStore::LoadResult HomeAccessBookmarkStore::load(Platform::Preferences& defaults,
                                                                  const std::string& key)
{
    const auto backupKey = Stored::backupKey(key);
    if (const auto stored = defaults.data(key)) {
        auto decoded = Stored::decode<HomeAccessBookmark>(*stored);
        if (decoded.value)
            return {std::move(decoded.value), std::nullopt};
        defaults.setData(backupKey, *stored);
        defaults.remove(key);
        (void)defaults.synchronize();  // the message tells the user; the backup is best effort
        return {std::nullopt, Stored::copy(defaults).homeAccessBookmarkLoadFailedMessage(decoded.failure)};
    }
    // A grant set aside earlier comes back when nothing took its place. The backup itself stays
    // until newer damaged data replaces it, so the data the message spoke of is never lost.
    if (const auto backup = defaults.data(backupKey)) {
        auto decoded = Stored::decode<HomeAccessBookmark>(*backup);
        if (decoded.value && Stored::save(defaults, key, *backup))
            return {std::move(decoded.value), std::nullopt};
    }
    return {};
}

bool HomeAccessBookmarkStore::save()
{
    if (!bookmark_) {
        defaults_.remove(storageKey_);
        defaults_.remove(Stored::backupKey(storageKey_));
        (void)defaults_.synchronize();
        return true;
    }
    std::string failure;
    if (auto encoded = Stored::encode(*bookmark_, failure)) {
        const auto saved = Stored::save(defaults_, storageKey_, std::move(*encoded));
        if (saved)
            return true;
        failure = saved.failureDescription;
    }
    publishError(Stored::copy(defaults_).homeAccessBookmarkSaveFailedMessage(failure));
    return false;
}

bool HomeAccessBookmarkStore::setBookmark(const Platform::FileURL& picked)
{
    std::optional<HomeAccessBookmark> made;
    try {
        made = HomeAccessBookmark::make(picked, currentHomeProvider_(), context_, clock_());
    } catch (const std::exception& error) {
        publishError(Stored::copy(defaults_).homeAccessBookmarkSaveFailedMessage(Stored::describe(error)));
        return false;
    }
    auto previous = bookmark_;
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
        clearBookmark();
        publishError(Stored::copy(defaults_).homeAccessBookmarkResolveFailedMessage(Stored::describe(error)));
        return std::nullopt;
    }
    if (resolved->bookmarkWasStale) {
        clearBookmark();
        publishError(Stored::copy(defaults_).homeAccessBookmarkStaleMessage());
        return std::nullopt;
    }
    return resolved;
}

void HomeAccessBookmarkStore::clearBookmark()
{
    publishBookmark(std::nullopt);
    defaults_.remove(storageKey_);
    defaults_.remove(Stored::backupKey(storageKey_));
    (void)defaults_.synchronize();
    publishError(std::nullopt);
}

void HomeAccessBookmarkStore::clearError()
{
    publishError(std::nullopt);
}

void HomeAccessBookmarkStore::publishBookmark(std::optional<HomeAccessBookmark> bookmark)
{
    if (bookmark == bookmark_)
        return;
    bookmark_ = std::move(bookmark);
    emit bookmarkChanged();
}

void HomeAccessBookmarkStore::publishError(std::optional<std::string> message)
{
    if (message == lastErrorMessage_)
        return;
    lastErrorMessage_ = std::move(message);
    emit lastErrorMessageChanged();
}

}  // namespace ZireviDU
