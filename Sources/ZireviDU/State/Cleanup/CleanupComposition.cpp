#include "ZireviDU/State/Cleanup/CleanupComposition.h"

#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "ZireviDU/State/Audit/AsyncCleanupAuditStore.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Cleanup/CleanupIgnoreStore.h"

namespace ZireviDU {

CleanupComposition::CleanupComposition() = default;
CleanupComposition::CleanupComposition(CleanupComposition&&) noexcept = default;
CleanupComposition& CleanupComposition::operator=(CleanupComposition&&) noexcept = default;
CleanupComposition::~CleanupComposition() = default;

CleanupComposition CleanupComposition::make(Platform::Preferences& preferences, const Platform::FileSystem& fileSystem,
                                            const Platform::PlatformEnvironment& environment,
                                            std::shared_ptr<const Platform::RunningApplications> runningApplications)
{
    CleanupComposition composition;
    composition.auditStore = AsyncCleanupAuditStore::shared(
        CleanerCore::CleanupAuditStore::defaultFileURL(environment, fileSystem), fileSystem);
    composition.ignoreStore = std::make_unique<CleanupIgnoreStore>(preferences);
    composition.viewModel = std::make_unique<CleanerViewModel>(
        composition.auditStore, *composition.ignoreStore,
        CleanupOperationServices::standard(fileSystem, environment, std::move(runningApplications)));
    return composition;
}

}  // namespace ZireviDU
