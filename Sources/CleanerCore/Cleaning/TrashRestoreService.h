#pragma once

#include "CleanerCore/Cleaning/CleanupEligibilityPolicy.h"
#include "CleanerCore/Cleaning/RestoreResult.h"
#include "CleanerCore/Scanning/ScanLocation.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Trash/Trash.h"

#include <optional>
#include <stop_token>
#include <vector>

namespace CleanerCore {

// Puts items that a clean moved to the Trash back where they were. It trusts nothing it is
// handed: the former place must still be eligible under the scanned roots and free, and the item
// must still lie in a Trash folder, not be a link, and be the very item that was moved. Each item
// is restored or refused on its own.
class TrashRestoreService {
public:
    // Without fixed Trash folders, the home Trash and the Trash of each item's volume are accepted.
    TrashRestoreService(const Platform::FileSystem& fileSystem, Platform::PlatformEnvironment environment,
                        std::optional<std::vector<Platform::FileURL>> allowedTrashRootURLs = std::nullopt);

    RestoreResult restore(const std::vector<CleanedItem>& items, const std::vector<ScanLocation>& allowedLocations,
                          const CleanupEligibilityPolicy& cleanupEligibilityPolicy,
                          std::stop_token stopToken = {}) const;

private:
    class Run;

    // The folders holding trashed items that an item from `originalPath` may come from.
    std::vector<std::string> restoreSourceRootPaths(const std::string& originalPath,
                                                    const std::optional<Platform::FileURL>& recordedTrashRoot) const;

    const Platform::FileSystem& fileSystem_;
    Platform::PlatformEnvironment environment_;
    std::optional<std::vector<Platform::FileURL>> allowedTrashRootURLs_;
    Platform::Trash trash_;
};

}  // namespace CleanerCore
