#pragma once

#include <functional>
#include <string>

class QString;

namespace ZireviDU {

class CleanupExportActions;
class DashboardActions;
class DashboardDialogsPresenter;
class DashboardRootState;
class DashboardWorkflow;
class MacInsightsViewModel;

// What the insight screens work on. The view model is required; without actions, dialogs or
// exports the buttons that need them stay inert (screen tests and the tour build the screens
// without some of them).
struct InsightScreenServices {
    DashboardRootState& state;
    DashboardWorkflow& workflow;
    MacInsightsViewModel& viewModel;
    DashboardActions* actions = nullptr;
    DashboardDialogsPresenter* dialogs = nullptr;
    CleanupExportActions* exports = nullptr;

    // Shows an item in the file manager (through the dashboard's actions).
    void reveal(const std::string& path) const;
    // The dashboard's insight scan: with the grant, directly in the direct variant, or clearing
    // the results in the store variant without one.
    void scanInsights() const;
    // Scan Again is offered only while nothing runs and a way into the home folder exists.
    bool isScanAgainDisabled() const;
    // The tooltip of a disabled Scan Again: the grant text only when access is what is missing.
    bool needsAccessHelp() const;
};

}  // namespace ZireviDU
