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
class MacResourceReliefViewModel;

// Ties the dashboard's state to the work behind it: consumes launch requests, keeps the
// selection among the sections the sidebar offers, prepares a section when it is selected and
// refreshes the system figures while a system section is on screen.
class DashboardLifecycle : public QObject {
    Q_OBJECT

public:
    struct Intervals {
        // How often the stored launch request is looked at, so a request written by another
        // preferences object (the tray popover, a second launch) is seen.
        std::chrono::milliseconds launchRequestPoll{2000};
        // How often the system figures refresh while a system section is shown.
        std::chrono::milliseconds systemSnapshotPoll{5000};
        // How often the free space is read again while the window is shown: other programs
        // fill and empty the disk while the window stays open.
        std::chrono::milliseconds diskSnapshotPoll{30000};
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

    // The start-up steps, run whenever the window is shown; showing it again after it was
    // hidden (closed to the tray) runs them once more.
    void start();
    // A change of what resource relief may do sanitizes the stored scan mode again.
    void followResourceReliefCapability(const MacResourceReliefViewModel& relief);
    // Reads and removes a pending launch request and selects its section.
    void consumePendingDashboardLaunchDestination();
    // The window was shown or hidden: polling runs only while it is visible.
    void setVisible(bool visible);

    bool isSystemPollActive() const { return systemPoll_.isActive(); }
    bool isDiskPollActive() const { return diskPoll_.isActive(); }

private:
    void sectionChanged();
    void scanModeChanged();
    void prepare(MacDashboardSection section);
    void restartSystemPoll();

    DashboardRootState& state_;
    Hooks hooks_;
    QTimer launchPoll_;
    QTimer systemPoll_;
    QTimer diskPoll_;
    bool visible_ = true;
    bool started_ = false;
    bool consumeQueued_ = false;
    CleanerCore::CleanupScanMode scanMode_;
};

}  // namespace ZireviDU
