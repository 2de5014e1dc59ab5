#pragma once

#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"

#include <memory>

namespace Platform {
class FileSystem;
class Preferences;
struct PlatformEnvironment;
}  // namespace Platform

namespace ZireviDU {
class DiskCapacityModel;
class SettingsProblemRecord;
}

namespace RedozuMac {

// Builds, once per run and on the main thread, every long-lived object of the dashboard with the
// application's fixed settings: the audit store of the history file, the snooze store, the
// cleanup view model, the resource-relief view model, the custom-folder and home-grant stores
// (the insight view model joins them), and the home volume's capacity. Owns them until the
// application ends; `dependencies()` hands them to the window.
class RedozuCompositionRoot {
public:
    // `preferences`, `fileSystem` and `environment` must outlive the root. `realProcesses` lists
    // the user's running applications for cache attribution and resource relief; tests pass false.
    RedozuCompositionRoot(Platform::Preferences& preferences, const Platform::FileSystem& fileSystem,
                          const Platform::PlatformEnvironment& environment, bool realProcesses);
    ~RedozuCompositionRoot();
    RedozuCompositionRoot(const RedozuCompositionRoot&) = delete;
    RedozuCompositionRoot& operator=(const RedozuCompositionRoot&) = delete;

    const ZireviDU::VarOzezuroDashboardDependencies& dependencies() const { return dependencies_; }
    ZireviDU::DiskCapacityModel& diskCapacity() const;
    // The settings files kept aside this run, which the Cleanup page keeps saying.
    ZireviDU::SettingsProblemRecord& settingsProblems() const;

    // The application's own identifier, as its desktop entry is named.
    static constexpr const char* bundleIdentifier = "io.redozu.Redozu";

private:
    struct Objects;
    std::unique_ptr<Objects> objects_;
    ZireviDU::VarOzezuroDashboardDependencies dependencies_;
};

}  // namespace RedozuMac
