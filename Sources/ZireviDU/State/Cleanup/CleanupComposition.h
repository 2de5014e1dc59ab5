#pragma once

#include "Platform/Bookmarks/SandboxProbe.h"
#include "Platform/Bookmarks/SecurityScopedAccess.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Preferences/Preferences.h"
#include "Platform/Processes/RunningApplications.h"

#include <memory>

namespace ZireviDU {

class AsyncCleanupAuditStore;
class CleanerViewModel;
class CleanupIgnoreStore;
class CustomScanFolderStore;
class HomeAccessBookmarkStore;

// The cleanup workflow's objects as the application wires them: the audit store of the default
// history file (the instance every other view model with a history gets from
// AsyncCleanupAuditStore::shared for that file), the security scope, the snooze, custom-folder and
// home-grant stores on the preferences under their default keys, and the view model. Members are
// destroyed view model first, security scope last.
struct CleanupComposition {
    std::unique_ptr<Platform::SecurityScopedAccess> securityScope;
    std::shared_ptr<AsyncCleanupAuditStore> auditStore;
    std::unique_ptr<CleanupIgnoreStore> ignoreStore;
    std::unique_ptr<CustomScanFolderStore> customScanFolderStore;
    std::unique_ptr<HomeAccessBookmarkStore> homeAccessBookmarkStore;
    std::unique_ptr<CleanerViewModel> viewModel;

    CleanupComposition();
    CleanupComposition(CleanupComposition&&) noexcept;
    CleanupComposition& operator=(CleanupComposition&&) noexcept;
    ~CleanupComposition();

    // `preferences`, `fileSystem` and `environment` must outlive the composition. Call on the main
    // thread; the view model starts reading the history at once.
    static CleanupComposition make(Platform::Preferences& preferences, const Platform::FileSystem& fileSystem,
                                   const Platform::PlatformEnvironment& environment,
                                   std::shared_ptr<const Platform::RunningApplications> runningApplications,
                                   Platform::SandboxProbe sandbox = Platform::SandboxProbe::flatpak());
};

}  // namespace ZireviDU
