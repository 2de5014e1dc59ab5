#pragma once

#include "Platform/Foundation/FileURL.h"
#include "Platform/Preferences/Preferences.h"
#include "ZireviDU/Core/Access/FolderAccessContext.h"
#include "ZireviDU/Core/Access/HomeAccessBookmark.h"

#include "ZireviDU/State/Preferences/PreferenceStore.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ZireviDU {

// The home-folder grant, kept as JSON under one preference key. Setting a grant checks the
// picked folder and saves at once (a failed save restores the previous grant); resolving it before
// an operation clears a grant that no longer holds. Undecodable stored data is set aside under
// the backup key and kept there until newer damaged data replaces it. Main thread only.
class HomeAccessBookmarkStore final : public PreferenceStore {
    Q_OBJECT

public:
    static constexpr std::string_view defaultStorageKey = "redozu.homeAccessBookmark.v1";
    // The home folder the grant must match, asked afresh at each set and resolve; callable from
    // any thread.
    using HomeProvider = std::function<Platform::FileURL()>;
    using Clock = std::function<Platform::Date()>;

    // The user's real home (from the password database, whatever $HOME says), the home the
    // application's grant must match.
    static HomeProvider realHomeProvider(const Platform::PlatformEnvironment& environment);

    // `defaults` and what `context` refers to must outlive the store.
    HomeAccessBookmarkStore(Platform::Preferences& defaults, std::string storageKey, HomeProvider currentHomeProvider,
                            FolderAccessContext context, Clock clock = {}, QObject* parent = nullptr);

    const std::optional<HomeAccessBookmark>& bookmark() const { return bookmark_; }
    HomeAccessState accessState() const { return bookmark_ ? HomeAccessState::authorized : HomeAccessState::missing; }
    const FolderAccessContext& context() const { return context_; }

    // Makes, publishes and saves a grant of the picked folder; false (with the save-failed text)
    // when the folder is refused or the save fails, the previous grant kept.
    bool setBookmark(const Platform::FileURL& picked);
    // The current grant resolved for an operation; absent when there is none, and when it no
    // longer resolves or holds, in which case it is cleared with a message.
    std::optional<ResolvedHomeAccessBookmark> resolveBookmark();
    // Forgets the grant, its stored value and any backup.
    void clearBookmark();

signals:
    void bookmarkChanged();

private:
    bool save();
    void removeStoredGrant();
    void publishBookmark(std::optional<HomeAccessBookmark> bookmark);

    HomeProvider currentHomeProvider_;
    FolderAccessContext context_;
    Clock clock_;
    std::optional<HomeAccessBookmark> bookmark_;
};

}  // namespace ZireviDU
