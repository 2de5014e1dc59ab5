#pragma once

#include "CleanerCore/Scanning/CleanupScanMode.h"
#include "ZireviDU/Core/Dashboard/MacDashboardSection.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace ZireviDU {

class DashboardRootState;
class DashboardWorkflow;

// Ties the dashboard's state to the work behind it: consumes launch requests, keeps the
// selection among the sections the sidebar offers, prepares a section when it is selected and
// refreshes the system figures while a system section is on screen.
class DashboardLifecycle : public QObject {
    Q_OBJECT

public:
    struct Intervals {
        // How often the stored launch request is looked at, so a request written by another
        // preferences object (the tray popover, a second launch) is seen.
        std::chrono::milliseconds launchRequestPoll{500};
        // How often the system figures refresh while a system section is shown.
        std::chrono::milliseconds systemSnapshotPoll{5000};
    };

    // What preparing a section and polling ask of the view models.
    struct Hooks {
        std::function<void()> refreshSystemSnapshot;
        std::function<void()> refreshResourceReliefCandidates;
        std::function<void()> refreshDiskSnapshot;
        std::function<void()> sanitizeScanMode;
        // A new scan mode empties both results…
        std::function<void()> clearScanResults;
        // …unless files are being moved: then the change is refused and the mode set back.
        std::function<bool()> mayClearResults;
    };

    DashboardLifecycle(DashboardRootState& state, Hooks hooks, Intervals intervals, QObject* parent = nullptr);
    DashboardLifecycle(DashboardRootState& state, Hooks hooks, QObject* parent = nullptr)
        : DashboardLifecycle(state, std::move(hooks), Intervals{}, parent)
    {
    }

    // The start-up steps, run when the window is first shown.
    void start();
    // Reads and removes a pending launch request and selects its section.
    void consumePendingDashboardLaunchDestination();
    // The window was shown or hidden: polling runs only while it is visible.
    void setVisible(bool visible);

    bool isSystemPollActive() const { return systemPoll_.isActive(); }

private:
    void sectionChanged();
    void scanModeChanged();
    void prepare(MacDashboardSection section);
    void restartSystemPoll();

    DashboardRootState& state_;
    Hooks hooks_;
    QTimer launchPoll_;
    QTimer systemPoll_;
    bool visible_ = true;
    bool consumeQueued_ = false;
    CleanerCore::CleanupScanMode scanMode_;
};

}  // namespace ZireviDU
