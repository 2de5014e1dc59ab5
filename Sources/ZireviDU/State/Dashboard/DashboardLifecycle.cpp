#include "ZireviDU/State/Dashboard/DashboardLifecycle.h"

#include "ZireviDU/Dashboard/DashboardRouting.h"
#include "ZireviDU/Dashboard/RedozuDashboardLaunchRequestStore.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"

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

DashboardLifecycle::DashboardLifecycle(DashboardRootState& state, Hooks hooks, Intervals intervals, QObject* parent)
    : QObject(parent), state_(state), hooks_(std::move(hooks))
{
    launchPoll_.setInterval(intervals.launchRequestPoll);
    systemPoll_.setInterval(intervals.systemSnapshotPoll);
    connect(&launchPoll_, &QTimer::timeout, this, &DashboardLifecycle::consumePendingDashboardLaunchDestination);
    connect(&systemPoll_, &QTimer::timeout, this, [this] { call(hooks_.refreshSystemSnapshot); });
    connect(&state_, &DashboardRootState::selectedSectionChanged, this, &DashboardLifecycle::sectionChanged);
}

void DashboardLifecycle::start()
{
    call(hooks_.sanitizeScanMode);
    consumePendingDashboardLaunchDestination();
    call(hooks_.refreshDiskSnapshot);
    call(hooks_.refreshSystemSnapshot);
    launchPoll_.start();
    restartSystemPoll();
}

void DashboardLifecycle::consumePendingDashboardLaunchDestination()
{
    Platform::Preferences& preferences = state_.preferences();
    // Only a stored key is worth a write; the poll runs often.
    if (!preferences.contains(RedozuDashboardLaunchRequestStore::destinationDefaultsKey) &&
        !preferences.contains(RedozuDashboardLaunchRequestStore::requestIDDefaultsKey)) {
        return;
    }
    if (const auto destination = RedozuDashboardLaunchRequestStore::consumePending(preferences)) {
        state_.setSelectedSection(dashboardSection(*destination));
    }
}

void DashboardLifecycle::setVisible(bool visible)
{
    visible_ = visible;
    restartSystemPoll();
}

void DashboardLifecycle::sectionChanged()
{
    const MacDashboardSection section = state_.selectedSection();
    const MacDashboardSection target = gatedSection(section);
    if (target != section) {
        state_.setSelectedSection(target);
        return;
    }
    prepare(section);
    restartSystemPoll();
}

void DashboardLifecycle::prepare(MacDashboardSection section)
{
    if (section == MacDashboardSection::dashboard) {
        call(hooks_.refreshSystemSnapshot);
    } else if (section == MacDashboardSection::cpuAnalysis || section == MacDashboardSection::memoryAnalysis) {
        call(hooks_.refreshResourceReliefCandidates);
    }
}

void DashboardLifecycle::restartSystemPoll()
{
    systemPoll_.stop();
    if (!visible_ || !isSystemSection(state_.selectedSection())) {
        return;
    }
    call(hooks_.refreshSystemSnapshot);
    systemPoll_.start();
}

}  // namespace ZireviDU
