/*
 * Binds the cleanup view model's replaceable operations to the real scanner, cleaner, trash
 * restorer and storage profiles. Functions that work on files hold a pointer to the file system
 * and a copy of the environment; scan, clean and restore create their service object anew, so none
 * is shared between calls. Cleaning and restoring use the policy the caller passes, which
 * makePolicy can build from the locations.
 */
#include "ZireviDU/State/Cleanup/CleanupOperationServices.h"

#include "CleanerCore/Cleaning/CleaningService.h"
#include "CleanerCore/Cleaning/TrashRestoreService.h"
#include "CleanerCore/Scanning/StorageProfiles.h"
#include "CleanerCore/Scanning/StorageScanner.h"
#include "ZireviDU/State/Concurrency/ThreadDelayScheduler.h"

namespace ZireviDU {

using namespace CleanerCore;

std::vector<AppCacheRunningApplicationIdentity>
appCacheRunningApplicationIdentities(const std::vector<Platform::RunningApplication>& applications)
{
    std::vector<AppCacheRunningApplicationIdentity> identities;
    identities.reserve(applications.size());
    // Terminated and invisible applications are passed on with their flags, not dropped, so the
    // result has one entry per application in the same order.
    for (const auto& application : applications) {
        // The desktop does not say which application is active; no attribution depends on it.
        identities.push_back(AppCacheRunningApplicationIdentity::make(
            application.name, application.identifier, application.processIdentifier, false,
            application.isTerminated, application.isUserVisible));
    }
    return identities;
}

CleanupOperationServices CleanupOperationServices::standard(
    const Platform::FileSystem& fileSystem, const Platform::PlatformEnvironment& environment,
    std::shared_ptr<const Platform::RunningApplications> runningApplications, Platform::SecurityScopedAccess* securityScope,
    Platform::SandboxProbe sandbox)
{
    // A pointer captured by value still refers to the caller's file system after this function
    // returns.
    const auto* files = &fileSystem;
    CleanupOperationServices services;
    services.scan = [files, environment](const std::vector<ScanLocation>& locations, Platform::Date now,
                                         const std::function<void(const StorageScanProgress&)>& progress,
                                         std::stop_token stop) {
        return StorageScanner(*files, environment).scan(locations, now, progress, std::move(stop));
    };
    services.makePolicy = [files, environment](const std::vector<ScanLocation>& locations) {
        // The item limit comes from the scanner's standard configuration, so a change there
        // reaches the policy as well.
        return CleanupEligibilityPolicy(
            locations, *files, environment,
            static_cast<int>(StorageScanner::Configuration::standard().maximumInventoryItemsPerCandidate));
    };
    services.clean = [files, environment](const std::vector<CleanupCandidate>& candidates,
                                          const std::vector<ScanLocation>& locations, CleaningMode mode,
                                          const CleanupEligibilityPolicy& policy, std::stop_token stop,
                                          CleanJournal* journal) {
        return CleaningService(*files, environment).clean(candidates, locations, mode, policy, std::move(stop), journal);
    };
    services.restore = [files, environment](const std::vector<CleanedItem>& items,
                                            const std::vector<ScanLocation>& locations,
                                            const CleanupEligibilityPolicy& policy, std::stop_token stop) {
        return TrashRestoreService(*files, environment).restore(items, locations, policy, std::move(stop));
    };
    services.runningApplications = [runningApplications] {
        // The source is asked on each call and no list is kept here; a null source gives an empty
        // list.
        return runningApplications ? appCacheRunningApplicationIdentities(runningApplications->applications())
                                   : std::vector<AppCacheRunningApplicationIdentity>{};
    };
    services.profileLocations = [files, environment](CleanupScanMode mode, const Platform::FileURL& home,
                                                     bool includesDirectDistribution, std::stop_token stop) {
        auto profileEnvironment = environment;
        // Both sides are standardized before they are compared. On a match the environment's own
        // cacheHome and dataHome stay in force. With a process home of /home/a and a grant for
        // /home/b they become /home/b/.cache and /home/b/.local/share, in a copy, so later calls
        // start from the original.
        if (home.standardized().path() != Platform::FileURL::fileURLWithPath(environment.homeDirectory).standardized().path()) {
            // A granted home other than the process's own keeps its caches and data in the usual places.
            profileEnvironment.homeDirectory = home.path();
            profileEnvironment.cacheHome = home.appendingPathComponent(".cache", true).path();
            profileEnvironment.dataHome = home.appendingPathComponent(".local/share", true).path();
        }
        return StorageProfiles::locations(mode, profileEnvironment, *files, includesDirectDistribution,
                                          std::move(stop));
    };
    services.sandboxLocations = [environment] { return StorageProfiles::appSandboxLocations(environment); };
    // This context keeps the address of environment, unlike the functions above, which own copies;
    // that is why the caller's object has to outlive every operation.
    services.folderAccess = FolderAccessContext{&fileSystem, &environment, securityScope, std::move(sandbox)};
    services.realHomeDirectory = Platform::FileURL::fileURLWithPath(environment.realHomeDirectory, true);
    services.now = [] { return Platform::Date::now(); };
    services.monotonicClock = &ScanProgressCoalescer::monotonicNanoseconds;
    services.progressScheduler = ThreadDelayScheduler::shared();
    return services;
}

}  // namespace ZireviDU
