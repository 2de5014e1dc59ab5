/*
 * Packs the opening and closing of folder and home access into one function that can be called
 * again. Each call opens afresh, gathers what could not be opened from both, and returns a stop
 * function for that call's scopes alone.
 */
#include "ZireviDU/State/Cleanup/CleanupScopedAccess.h"

#include "ZireviDU/Core/Access/CustomScanFolderAccess.h"
#include "ZireviDU/Core/Access/HomeAccessSecurityScope.h"

#include <memory>

namespace ZireviDU {

OperationAccessOpener scopedAccessOpener(std::vector<ResolvedCustomScanFolder> folders,
                                         std::optional<ResolvedHomeAccessBookmark> homeAccessBookmark,
                                         FolderAccessContext context)
{
    // The empty function means there is nothing to open; calling it would throw, so callers must
    // test it first.
    if (folders.empty() && !homeAccessBookmark)
        return {};
    return [folders = std::move(folders), homeAccessBookmark = std::move(homeAccessBookmark), context] {
        struct Held {
            CustomScanFolderAccessResult folders;
            HomeAccessSecurityScopeResult home;
        };
        // std::function needs a copyable callable, so both results sit in shared storage that
        // every copy of stop refers to.
        auto held = std::make_shared<Held>();
        held->folders = CustomScanFolderAccess::start(folders, context);
        held->home = HomeAccessSecurityScope::start(
            homeAccessBookmark ? std::optional(homeAccessBookmark->grantedURL) : std::nullopt, context);
        OperationAccess access;
        access.skippedItems = held->folders.skippedItems;
        if (held->home.skippedItem)
            access.skippedItems.push_back(*held->home.skippedItem);
        access.stop = [held] {
            held->home.scope.stop();
            held->folders.access.stop();
        };
        return access;
    };
}

}  // namespace ZireviDU
