#pragma once

#include <string>

namespace ZireviDU {

class CleanerViewModel;
class CleanupFilePanels;
class CustomScanFolderStore;
class DashboardActions;
class DashboardDialogsPresenter;
class DashboardRootState;
class DashboardWorkflow;
class MacInsightsViewModel;
class SettingsProblemRecord;

// What the Cleanup section's screens work on. The view model is required; a missing insight
// view model, folder store, actions, dialogs or file panels leave their cards and buttons out
// or inert (frame-only tests and the tour build the section without some of them).
struct CleanupScreenServices {
    DashboardRootState& state;
    DashboardWorkflow& workflow;
    CleanerViewModel& viewModel;
    MacInsightsViewModel* insightsViewModel = nullptr;
    CustomScanFolderStore* customFolders = nullptr;
    DashboardActions* actions = nullptr;
    DashboardDialogsPresenter* dialogs = nullptr;
    CleanupFilePanels* filePanels = nullptr;
    // The user's real home: where the folder panel opens, and what paths show as "~".
    std::string homeDirectory;
    // The settings files kept aside this run, said on the page with the history's notices.
    SettingsProblemRecord* settingsProblems = nullptr;
};

}  // namespace ZireviDU
