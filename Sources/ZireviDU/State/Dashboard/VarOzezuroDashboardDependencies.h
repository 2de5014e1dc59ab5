#pragma once

namespace ZireviDU {

class CleanerViewModel;
class CleanupIgnoreStore;
class CustomScanFolderStore;
class DiskCapacityModel;
class HomeAccessBookmarkStore;
class MacInsightsViewModel;
class MacResourceReliefViewModel;
class SettingsProblemRecord;

// The long-lived objects every dashboard screen works on, built once by the application's
// composition root and shared (never copied) by everything that holds this record. A member is
// null only where a test or the screenshot tour builds a window without it.
struct VarOzezuroDashboardDependencies {
    CleanerViewModel* cleanerViewModel = nullptr;
    MacInsightsViewModel* insightsViewModel = nullptr;
    MacResourceReliefViewModel* resourceReliefViewModel = nullptr;
    CustomScanFolderStore* customFolderStore = nullptr;
    HomeAccessBookmarkStore* homeAccessBookmarkStore = nullptr;
    DiskCapacityModel* diskCapacity = nullptr;
    SettingsProblemRecord* settingsProblems = nullptr;
    // The snooze list the cleanup view model keeps (for what its load set aside).
    CleanupIgnoreStore* ignoreStore = nullptr;
};

}  // namespace ZireviDU
