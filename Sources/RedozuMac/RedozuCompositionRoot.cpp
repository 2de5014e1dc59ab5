/*
 * Creates the dashboard's view models and stores in dependency order and keeps them in one private
 * struct. The cleanup composition comes first, because the insight view model borrows its audit
 * store and home-access store. Once everything exists, plain pointers to the objects are gathered
 * into the dependencies that the window and the workflow read. Those pointers own nothing and are
 * valid only as long as the root.
 */
#include "RedozuMac/RedozuCompositionRoot.h"

#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Processes/RunningApplications.h"
#include "ZireviDU/Core/Insights/DiskCapacitySnapshot.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Cleanup/CleanupComposition.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"
#include "ZireviDU/State/Insights/InsightHomeAccess.h"
#include "ZireviDU/State/Access/HomeAccessBookmarkStore.h"
#include "ZireviDU/State/Preferences/SettingsProblemRecord.h"
#include "ZireviDU/State/System/DiskCapacityModel.h"
#include "ZireviDU/State/System/MacResourceReliefRuntime.h"
#include "ZireviDU/State/System/MacResourceReliefViewModel.h"

#include <cstdlib>

#include <unistd.h>

namespace RedozuMac {

// Members are destroyed in reverse order, so cleanup, declared first, outlives the insight view
// model that uses its stores. Keep it first.
struct RedozuCompositionRoot::Objects {
    ZireviDU::CleanupComposition cleanup;
    std::unique_ptr<ZireviDU::MacInsightsViewModel> insights;
    std::unique_ptr<ZireviDU::MacResourceReliefViewModel> resourceRelief;
    std::unique_ptr<ZireviDU::DiskCapacityModel> diskCapacity;
    ZireviDU::SettingsProblemRecord settingsProblems;
};

namespace {

// An unset XDG_DATA_DIRS is passed as no value, while one set to an empty string is passed as that
// empty string, so the callee can tell them apart. The text is copied at once, since later changes
// to the process environment may invalidate the pointer from getenv.
std::shared_ptr<const Platform::RunningApplications> runningApplications(
    const Platform::PlatformEnvironment& environment)
{
    const char* dataDirectories = std::getenv("XDG_DATA_DIRS");
    Platform::LinuxRunningApplications::Sources sources;
    sources.applicationFolders = Platform::LinuxRunningApplications::applicationFolders(
        environment.dataHome, dataDirectories ? std::optional<std::string>(dataDirectories) : std::nullopt);
    sources.userID = environment.userID;
    return std::make_shared<Platform::LinuxRunningApplications>(std::move(sources));
}

}  // namespace

RedozuCompositionRoot::RedozuCompositionRoot(Platform::Preferences& preferences,
                                             const Platform::FileSystem& fileSystem,
                                             const Platform::PlatformEnvironment& environment, bool realProcesses)
    : objects_(std::make_unique<Objects>())
{
    // Without real processes the list is a null pointer, not an empty list, and the user's
    // processes are not looked at.
    objects_->cleanup = ZireviDU::CleanupComposition::make(preferences, fileSystem, environment,
                                                           realProcesses ? runningApplications(environment) : nullptr);
    // The insight view model scans the user's real home with the application's fixed limits, and
    // writes to the same history file (through the same audit store) as the cleanup.
    auto insightServices = ZireviDU::MacInsightsServices::forEnvironment(environment, fileSystem);
    insightServices.openHomeScope =
        ZireviDU::homeSecurityScopeOpener(objects_->cleanup.homeAccessBookmarkStore->context());
    const auto configuration = CleanerCore::MacStorageInsightScannerConfiguration::make(
        104'857'600, 20'971'520, 86'400, 8'000, 250, 250, 500, 536'870'912, 1'073'741'824);
    objects_->insights = std::make_unique<ZireviDU::MacInsightsViewModel>(
        Platform::FileURL::fileURLWithPath(environment.realHomeDirectory, true), configuration,
        CleanerCore::CleaningMode::moveToTrash, objects_->cleanup.auditStore,
        ZireviDU::SystemMetricHistoryStore{&preferences, std::string(ZireviDU::SystemMetricHistoryStore::defaultStorageKey)},
        30'000'000'000, 120'000'000'000, &CleanerCore::SystemResourceSnapshot::current, std::move(insightServices));
    // Otherwise the pointer stays null and is published as null below, so users of
    // resourceReliefViewModel must test it first.
    if (realProcesses) {
        objects_->resourceRelief = std::make_unique<ZireviDU::MacResourceReliefViewModel>(
            ZireviDU::MacResourceReliefRuntime::standard().providers(), static_cast<std::int32_t>(::getpid()),
            std::string(bundleIdentifier));
    }
    // Copied so that the capacity callback holds its own path after this constructor returns. The
    // file system is captured by reference and must outlive the model.
    const std::string home = environment.realHomeDirectory;
    objects_->diskCapacity = std::make_unique<ZireviDU::DiskCapacityModel>(
        [&fileSystem, home] { return ZireviDU::DiskCapacitySnapshot::current(fileSystem, home); });

    // Taken only after every object is built: a pointer copied earlier would stay null, as nothing
    // updates these fields later. The objects live on the heap behind objects_, so their addresses
    // stay fixed for the root's life.
    dependencies_.cleanerViewModel = objects_->cleanup.viewModel.get();
    dependencies_.insightsViewModel = objects_->insights.get();
    dependencies_.resourceReliefViewModel = objects_->resourceRelief.get();
    dependencies_.customFolderStore = objects_->cleanup.customScanFolderStore.get();
    dependencies_.homeAccessBookmarkStore = objects_->cleanup.homeAccessBookmarkStore.get();
    dependencies_.diskCapacity = objects_->diskCapacity.get();
    dependencies_.settingsProblems = &objects_->settingsProblems;
    dependencies_.ignoreStore = objects_->cleanup.ignoreStore.get();
}

// Defaulted here, where Objects is a complete type. In the header it is only declared, and
// unique_ptr cannot delete an incomplete type.
RedozuCompositionRoot::~RedozuCompositionRoot() = default;

// Const applies to the root, not to what objects_ points to, so callers can add to the record
// through a const root.
ZireviDU::SettingsProblemRecord& RedozuCompositionRoot::settingsProblems() const
{
    return objects_->settingsProblems;
}

ZireviDU::DiskCapacityModel& RedozuCompositionRoot::diskCapacity() const
{
    return *objects_->diskCapacity;
}

}  // namespace RedozuMac
