#include "ZireviDU/State/Dashboard/DashboardViewModelWorkflow.h"

#include "ZireviDU/State/Access/CustomScanFolderStore.h"
#include "ZireviDU/State/Access/HomeAccessBookmarkStore.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/System/DiskCapacityModel.h"
#include "ZireviDU/State/System/MacDistributionRuntime.h"
#include "ZireviDU/State/System/MacResourceReliefViewModel.h"

namespace ZireviDU {

DashboardViewModelWorkflow::DashboardViewModelWorkflow(Parts parts, QObject* parent)
    : DashboardWorkflow(parent), parts_(std::move(parts))
{
    if (!parts_.supportsDirectDistributionScans) {
        parts_.supportsDirectDistributionScans = &MacDistributionRuntime::currentSupportsDirectDistributionScans;
    }
    connect(&parts_.cleanup, &CleanerViewModel::phaseChanged, this, &DashboardWorkflow::cleanupPhaseChanged);
    connect(&parts_.cleanup, &CleanerViewModel::scanProgressChanged, this,
            &DashboardWorkflow::cleanupScanProgressChanged);
    connect(&parts_.homeAccess, &HomeAccessBookmarkStore::bookmarkChanged, this, &DashboardWorkflow::homeAccessChanged);
}

DashboardCleanupPhase DashboardViewModelWorkflow::cleanupPhase() const
{
    switch (parts_.cleanup.phase()) {
    case CleanerViewModel::Phase::idle: return DashboardCleanupPhase::idle;
    case CleanerViewModel::Phase::scanning: return DashboardCleanupPhase::scanning;
    case CleanerViewModel::Phase::ready: return DashboardCleanupPhase::ready;
    case CleanerViewModel::Phase::cleaning: return DashboardCleanupPhase::cleaning;
    case CleanerViewModel::Phase::restoring: return DashboardCleanupPhase::restoring;
    case CleanerViewModel::Phase::finished: return DashboardCleanupPhase::finished;
    }
    return DashboardCleanupPhase::idle;
}

DashboardInsightPhase DashboardViewModelWorkflow::insightPhase() const
{
    return DashboardInsightPhase::idle;
}

double DashboardViewModelWorkflow::cleanupScanFraction() const
{
    return parts_.cleanup.scanProgress().fractionCompleted;
}

bool DashboardViewModelWorkflow::supportsDirectDistributionScans() const
{
    return parts_.supportsDirectDistributionScans();
}

bool DashboardViewModelWorkflow::hasHomeAccessBookmark() const
{
    return parts_.homeAccess.bookmark().has_value();
}

int DashboardViewModelWorkflow::securityFindingCount() const
{
    return 0;
}

void DashboardViewModelWorkflow::cancelCleanupOperation()
{
    parts_.cleanup.cancelCurrentOperation();
}

void DashboardViewModelWorkflow::cancelInsightOperation()
{
}

void DashboardViewModelWorkflow::scanCleanup(CleanerCore::CleanupScanMode mode)
{
    // The grant is resolved just before the scan; one that no longer resolves is forgotten by the
    // store, which publishes why.
    std::optional<ResolvedHomeAccessBookmark> grant;
    if (parts_.homeAccess.bookmark()) {
        grant = parts_.homeAccess.resolveBookmark();
    }
    const bool direct = supportsDirectDistributionScans();
    if (!grant && !direct) {
        clearScanResults();
        return;
    }
    parts_.cleanup.scanMac(mode, parts_.realHomeDirectory, parts_.customFolders.folders(), std::move(grant), direct);
}

void DashboardViewModelWorkflow::scanInsights()
{
    if (parts_.homeAccess.bookmark()) {
        parts_.homeAccess.resolveBookmark();
    }
    if (!hasHomeAccessBookmark() && !supportsDirectDistributionScans()) {
        clearScanResults();
    }
}

void DashboardViewModelWorkflow::clearScanResults()
{
    parts_.cleanup.clearScanResults();
}

bool DashboardViewModelWorkflow::grantHomeAccess(const std::string& folder)
{
    return parts_.homeAccess.setBookmark(Platform::FileURL::fileURLWithPath(folder, true));
}

void DashboardViewModelWorkflow::forgetHomeAccess()
{
    parts_.homeAccess.clearBookmark();
}

void DashboardViewModelWorkflow::refreshDiskSnapshot()
{
    if (parts_.diskCapacity != nullptr) {
        parts_.diskCapacity->refresh();
    }
}

void DashboardViewModelWorkflow::refreshSystemSnapshot()
{
}

void DashboardViewModelWorkflow::refreshResourceReliefCandidates()
{
    if (parts_.resourceRelief != nullptr) {
        parts_.resourceRelief->refreshCandidates();
    }
}

}  // namespace ZireviDU
