/*
 * Builds the cleanup workflow's stores and view model in dependency order and returns them as one
 * movable value. make creates the security scope first, because the folder context handed to the
 * custom-folder and home-grant stores points at it. The view model comes last, since it takes the
 * audit and snooze stores.
 */
#include "ZireviDU/State/Cleanup/CleanupComposition.h"

#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "ZireviDU/State/Access/CustomScanFolderStore.h"
#include "ZireviDU/State/Access/HomeAccessBookmarkStore.h"
#include "ZireviDU/State/Audit/AsyncCleanupAuditStore.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Cleanup/CleanupIgnoreStore.h"

namespace ZireviDU {

// Defaulted here and not in the header: the header only forward-declares the stores and the view
// model, and unique_ptr needs the complete types to destroy them.
CleanupComposition::CleanupComposition() = default;
CleanupComposition::CleanupComposition(CleanupComposition&&) noexcept = default;
CleanupComposition& CleanupComposition::operator=(CleanupComposition&&) noexcept = default;
CleanupComposition::~CleanupComposition() = default;

CleanupComposition CleanupComposition::make(Platform::Preferences& preferences, const Platform::FileSystem& fileSystem,
                                            const Platform::PlatformEnvironment& environment,
                                            std::shared_ptr<const Platform::RunningApplications> runningApplications,
                                            Platform::SandboxProbe sandbox)
{
    CleanupComposition composition;
    composition.securityScope = std::make_unique<Platform::SecurityScopedAccess>();
    // The context holds the scope's address. The scope lives on the heap, so the address stays
    // valid when the composition is moved. sandbox is copied here because it is moved into the
    // services further down.
    const FolderAccessContext context{&fileSystem, &environment, composition.securityScope.get(), sandbox};
    composition.auditStore = AsyncCleanupAuditStore::shared(
        CleanerCore::CleanupAuditStore::defaultFileURL(environment, fileSystem), fileSystem);
    composition.ignoreStore = std::make_unique<CleanupIgnoreStore>(preferences);
    composition.customScanFolderStore = std::make_unique<CustomScanFolderStore>(
        preferences, std::string(CustomScanFolderStore::defaultStorageKey), context);
    const auto realHome = Platform::FileURL::fileURLWithPath(environment.realHomeDirectory, true);
    composition.homeAccessBookmarkStore = std::make_unique<HomeAccessBookmarkStore>(
        preferences, std::string(HomeAccessBookmarkStore::defaultStorageKey), [realHome] { return realHome; },
        context);
    composition.viewModel = std::make_unique<CleanerViewModel>(
        composition.auditStore, *composition.ignoreStore,
        CleanupOperationServices::standard(fileSystem, environment, std::move(runningApplications),
                                           composition.securityScope.get(), std::move(sandbox)));
    return composition;
}

}  // namespace ZireviDU
