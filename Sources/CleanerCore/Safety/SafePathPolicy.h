#pragma once

#include "CleanerCore/Safety/NoTouchPathPolicy.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/FileURL.h"

#include <optional>
#include <string>
#include <vector>

namespace CleanerCore {

// The user's real home folder, also when the process runs with an application container as its
// home: on macOS it is taken from the home path, elsewhere from the password database.
Platform::FileURL cleanerCoreRealUserHomeDirectory(const Platform::PlatformEnvironment& environment);
// "/Users/<name>" when `path` lies in a users' folder, else absent.
std::optional<Platform::FileURL> cleanerCoreExtractRealUserHome(const std::string& path);

// The path gate. It refuses the file-system root, the home folder itself, the system folders of
// the platform profile and anything inside them, other users' folders, protected user data,
// folders reached through a symbolic link anywhere along their path, and everything outside the
// allowed roots. Nothing is cached between calls: every link test is repeated, so a change on disk
// between scan and clean is seen. Where the file system can look a path up refusing links in one
// step, that one lookup stands for the component-by-component tests when it meets no link; every
// refusal still comes from those tests, with the reason and path they give. Refusals throw CleaningError.
class SafePathPolicy {
public:
    // Roots that fail the scan-root check are left out silently. Without a home folder the real
    // home folder applies.
    SafePathPolicy(const std::vector<Platform::FileURL>& allowedRootURLs,
                   const std::optional<Platform::FileURL>& homeDirectory, const Platform::FileSystem& fileSystem,
                   const Platform::PlatformEnvironment& environment);
    // The gate for items being taken back out of the Trash: Trash folders are allowed roots there,
    // every other rule holds.
    static SafePathPolicy forTrashedItems(const std::vector<Platform::FileURL>& trashRootURLs,
                                          const Platform::FileSystem& fileSystem,
                                          const Platform::PlatformEnvironment& environment);

    // Whether the gate asks NoTouchPathPolicy about the URL itself, or the caller has just asked
    // it (with Trash folders protected) and found the URL allowed, which answers the gate's own
    // question whatever its rule for Trash folders.
    enum class NoTouchQuestion { ask, answeredByCaller };

    // Returns normally when the item may be cleaned.
    void validate(const Platform::FileURL& url) const;
    // The same check; when one lookup reached the item without meeting any link, what that
    // lookup read of the item is returned, so that a caller about to read it need not again.
    std::optional<Platform::FileStatus> validateReadingItem(const Platform::FileURL& url,
                                                            NoTouchQuestion noTouch = NoTouchQuestion::ask) const;
    // The same check for a caller that has just reached the item by descriptors opened without
    // following any link (from / down to its folder) and read it there: that read stands in for
    // the lookup. Without such a read (absent, or the item is itself a link) the check looks up
    // the path as `validate` does.
    void validateReachedItem(const Platform::FileURL& url, const std::optional<Platform::FileStatus>& reached,
                             NoTouchQuestion noTouch = NoTouchQuestion::ask) const;
    // Returns normally when an item may be put back at `url` (the item's own URL).
    void validateRestoreDestination(const Platform::FileURL& url) const;
    // Returns normally when the folder may be scanned; else throws pathNotAllowed with its
    // resolved path.
    static void validateScanRoot(const Platform::FileURL& root, const std::optional<Platform::FileURL>& homeDirectory,
                                 const Platform::FileSystem& fileSystem,
                                 const Platform::PlatformEnvironment& environment);

    // Whether the folder, its links resolved, is one of the platform's protected system folders or
    // lies inside one (a home folder under /dev/shm, say): no root there is ever scanned.
    static bool liesInProtectedSystemFolder(const Platform::FileURL& folder, const Platform::FileSystem& fileSystem,
                                            const Platform::PlatformEnvironment& environment);

    std::size_t allowedRootCount() const { return allowedRoots_.size(); }

private:
    SafePathPolicy(const std::vector<Platform::FileURL>& allowedRootURLs,
                   const std::optional<Platform::FileURL>& homeDirectory, const Platform::FileSystem& fileSystem,
                   const Platform::PlatformEnvironment& environment, NoTouchPathPolicy::TrashFolders trashFolders);
    // The checks of `validate`, given what a lookup that met no link read of the item, or nothing
    // when no such lookup reached it.
    void validateLinkFreeRead(const Platform::FileURL& url, const std::optional<Platform::FileStatus>& reached,
                              NoTouchQuestion noTouch) const;

    struct AllowedRoot {
        std::string rawPath;
        std::string resolvedPathKey;
        bool usesCaseInsensitivePathComparison;
    };

    const AllowedRoot* rootContaining(const std::string& resolvedPath) const;
    void requireOutsideProtectedPaths(const std::string& key, const std::string& resolvedPath) const;
    // Throws when the root or the path below it has a linked component; `reachedWithoutAnyLink`
    // is what one lookup of the whole path found, and spares the walks when it settles it.
    void rejectLinksFromRoot(const Platform::FileURL& url, const AllowedRoot& root, bool reachedWithoutAnyLink) const;

    const Platform::FileSystem& fileSystem_;
    std::vector<AllowedRoot> allowedRoots_;
    std::vector<std::string> protectedPathKeys_;
    std::string homePathKey_;
    bool usesCaseInsensitivePathComparison_ = true;
    NoTouchPathPolicy::TrashFolders trashFolders_ = NoTouchPathPolicy::TrashFolders::protect;
};

}  // namespace CleanerCore
