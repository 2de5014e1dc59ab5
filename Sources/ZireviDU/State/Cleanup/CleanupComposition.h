#pragma once

#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Preferences/Preferences.h"
#include "Platform/Processes/RunningApplications.h"

#include <memory>

namespace ZireviDU {

class AsyncCleanupAuditStore;
class CleanerViewModel;
class CleanupIgnoreStore;

// The cleanup workflow's objects as the application wires them: the audit store of the default
// history file (the same instance every other view model with a history gets from
// AsyncCleanupAuditStore::shared), the snooze store on the preferences, and the view model on
// both. Members are destroyed view model first.
struct CleanupComposition {
    std::shared_ptr<AsyncCleanupAuditStore> auditStore;
    std::unique_ptr<CleanupIgnoreStore> ignoreStore;
    std::unique_ptr<CleanerViewModel> viewModel;

    CleanupComposition();
    CleanupComposition(CleanupComposition&&) noexcept;
    CleanupComposition& operator=(CleanupComposition&&) noexcept;
    ~CleanupComposition();

    // `preferences`, `fileSystem` and `environment` must outlive the composition. Call on the main
    // thread; the view model starts reading the history at once.
    static CleanupComposition make(Platform::Preferences& preferences, const Platform::FileSystem& fileSystem,
                                   const Platform::PlatformEnvironment& environment,
                                   std::shared_ptr<const Platform::RunningApplications> runningApplications);
};

}  // namespace ZireviDU
