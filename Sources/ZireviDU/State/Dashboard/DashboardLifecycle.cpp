/*
 * Turns state changes and three timers into calls on the hooks. Signals from the root state lead
 * to sectionChanged() and scanModeChanged(), which may write a corrected value back to the state
 * and so be entered a second time with it. start() runs the first refreshes and starts the timers;
 * setVisible() stops the two refresh timers when the window hides, while the launch request timer
 * keeps running. A void hook left empty is skipped.
 */
#include "ZireviDU/State/Dashboard/DashboardLifecycle.h"

#include "ZireviDU/Core/Dashboard/DashboardRouting.h"
#include "ZireviDU/Core/Dashboard/RedozuDashboardLaunchRequestStore.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/System/MacResourceReliefViewModel.h"

namespace ZireviDU {
namespace {

bool isSystemSection(MacDashboardSection section)
{
    return section == MacDashboardSection::system || section == MacDashboardSection::cpuAnalysis ||
           section == MacDashboardSection::memoryAnalysis;
}

void call(const std::function<void()>& hook)
{
    if (hook) {
        hook();
    }
}

}  // namespace

// scanMode_ starts as the state's present mode, so scanModeChanged() has an accepted mode to
// return to from the first change on.
DashboardLifecycle::DashboardLifecycle(DashboardRootState& state, Hooks hooks, Intervals intervals, QObject* parent)
    : QObject(parent), state_(state), hooks_(std::move(hooks)), scanMode_(state.scanMode())
{
    connect(&state_, &DashboardRootState::scanModeChanged, this, &DashboardLifecycle::scanModeChanged);
    launchPoll_.setInterval(intervals.launchRequestPoll);
    systemPoll_.setInterval(intervals.systemSnapshotPoll);
    diskPoll_.setInterval(intervals.diskSnapshotPoll);
    connect(&diskPoll_, &QTimer::timeout, this, [this] { call(hooks_.refreshDiskSnapshot); });
    connect(&launchPoll_, &QTimer::timeout, this, &DashboardLifecycle::consumePendingDashboardLaunchDestination);
    connect(&systemPoll_, &QTimer::timeout, this, [this] { call(hooks_.refreshSystemSnapshot); });
    connect(&state_, &DashboardRootState::selectedSectionChanged, this, &DashboardLifecycle::sectionChanged);
    // A request written while the window is open reaches it at once. The keys are only looked at
    // once the window has started; until then the request waits for start().
    // A writer sets the two keys one after the other: the request is read once both are written,
    // on the next turn of the event loop.
    connect(&state_, &DashboardRootState::launchRequestChanged, this, [this] {
        // An active launch timer stands for a started window. The flag folds the changes of both
        // keys into one read: the first change queues it, the second finds the flag set.
        if (launchPoll_.isActive() && !consumeQueued_) {
            consumeQueued_ = true;
            QTimer::singleShot(0, this, [this] {
                consumeQueued_ = false;
                consumePendingDashboardLaunchDestination();
            });
        }
    });
}

void DashboardLifecycle::start()
{
    started_ = true;
    visible_ = true;
    call(hooks_.sanitizeScanMode);
    consumePendingDashboardLaunchDestination();
    call(hooks_.refreshDiskSnapshot);
    call(hooks_.refreshSystemSnapshot);
    launchPoll_.start();
    diskPoll_.start();
    restartSystemPoll();
}

void DashboardLifecycle::followResourceReliefCapability(const MacResourceReliefViewModel& relief)
{
    connect(&relief, &MacResourceReliefViewModel::capabilityChanged, this, [this] { call(hooks_.sanitizeScanMode); });
}

void DashboardLifecycle::consumePendingDashboardLaunchDestination()
{
    Platform::Preferences& preferences = state_.preferences();
    // Only a stored key is worth a write; the poll runs often.
    if (!preferences.contains(RedozuDashboardLaunchRequestStore::destinationDefaultsKey) &&
        !preferences.contains(RedozuDashboardLaunchRequestStore::requestIDDefaultsKey)) {
        // Reached only when neither key is stored; a single one is enough to go on.
        return;
    }
    if (const auto destination = RedozuDashboardLaunchRequestStore::consumePending(preferences)) {
        state_.setSelectedSection(dashboardSection(*destination));
    }
}

void DashboardLifecycle::setVisible(bool visible)
{
    // Only a hidden window that was started before goes through start() again; a repeated call
    // with true just restarts the system timer.
    if (visible && !visible_ && started_) {
        start();
        return;
    }
    visible_ = visible;
    if (!visible) {
        diskPoll_.stop();
    }
    restartSystemPoll();
}

void DashboardLifecycle::sectionChanged()
{
    const MacDashboardSection section = state_.selectedSection();
    const MacDashboardSection target = gatedSection(section);
    if (target != section) {
        // This emits selectedSectionChanged again, and the nested call deals with the target, so
        // this one must return without preparing anything.
        state_.setSelectedSection(target);
        return;
    }
    prepare(section);
    restartSystemPoll();
}

void DashboardLifecycle::scanModeChanged()
{
    const auto mode = state_.scanMode();
    if (mode == scanMode_) {
        return;
    }
    if (hooks_.mayClearResults && !hooks_.mayClearResults()) {
        // The state already holds the new mode, so the old one is written back. That emits
        // scanModeChanged again, and the nested call ends at the comparison above because the mode
        // equals scanMode_.
        state_.setScanMode(scanMode_);
        return;
    }
    scanMode_ = mode;
    call(hooks_.clearScanResults);
}

void DashboardLifecycle::prepare(MacDashboardSection section)
{
    if (section == MacDashboardSection::dashboard) {
        // The live dashboard shows the free space too: it is read again with the figures.
        call(hooks_.refreshSystemSnapshot);
        call(hooks_.refreshDiskSnapshot);
    } else if (section == MacDashboardSection::cpuAnalysis || section == MacDashboardSection::memoryAnalysis) {
        call(hooks_.refreshResourceReliefCandidates);
    }
}

void DashboardLifecycle::restartSystemPoll()
{
    // Stopped first in every case, so leaving the system sections or hiding the window ends the
    // polling; otherwise a full interval follows the refresh below.
    systemPoll_.stop();
    if (!visible_ || !isSystemSection(state_.selectedSection())) {
        return;
    }
    call(hooks_.refreshSystemSnapshot);
    systemPoll_.start();
}

}  // namespace ZireviDU
