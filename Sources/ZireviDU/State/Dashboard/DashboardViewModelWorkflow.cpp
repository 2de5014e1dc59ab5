/*
 * Answers the dashboard's questions and carries out its commands by passing both on to the view
 * models and stores in parts_. Their signals are forwarded as the workflow's own, so a listener
 * can connect here instead of to each model. Insights, disk capacity and resource relief may be
 * null: calls on them are then left out, and queries give an idle, false or zero answer. A scan
 * resolves the home access grant first, and clears the results of both models when neither a grant
 * nor direct scanning is available.
 */
#include "ZireviDU/State/Dashboard/DashboardViewModelWorkflow.h"

#include "ZireviDU/State/Access/CustomScanFolderStore.h"
#include "ZireviDU/State/Access/HomeAccessBookmarkStore.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"
#include "ZireviDU/State/System/DiskCapacityModel.h"
#include "ZireviDU/State/System/MacDistributionRuntime.h"
#include "ZireviDU/State/System/MacResourceReliefViewModel.h"

namespace ZireviDU {

DashboardViewModelWorkflow::DashboardViewModelWorkflow(Parts parts, QObject* parent)
    : DashboardWorkflow(parent), parts_(std::move(parts))
{
    // An empty function is replaced by the runtime's own answer, so
    // supportsDirectDistributionScans() can call it without a check.
    if (!parts_.supportsDirectDistributionScans) {
        parts_.supportsDirectDistributionScans = &MacDistributionRuntime::currentSupportsDirectDistributionScans;
    }
    connect(&parts_.cleanup, &CleanerViewModel::phaseChanged, this, &DashboardWorkflow::cleanupPhaseChanged);
    connect(&parts_.cleanup, &CleanerViewModel::scanProgressChanged, this,
            &DashboardWorkflow::cleanupScanProgressChanged);
    connect(&parts_.cleanup, &CleanerViewModel::historyRecordingChanged, this,
            &DashboardWorkflow::historyRecordingChanged);
    connect(&parts_.homeAccess, &HomeAccessBookmarkStore::bookmarkChanged, this, &DashboardWorkflow::homeAccessChanged);
    if (parts_.insights != nullptr) {
        connect(parts_.insights, &MacInsightsViewModel::phaseChanged, this, &DashboardWorkflow::insightPhaseChanged);
        connect(parts_.insights, &MacInsightsViewModel::historyRecordingChanged, this,
                &DashboardWorkflow::historyRecordingChanged);
        connect(parts_.insights, &MacInsightsViewModel::reportChanged, this, &DashboardWorkflow::insightReportChanged);
    }
}

DashboardCleanupPhase DashboardViewModelWorkflow::cleanupPhase() const
{
    // No default label, so a compiler that warns about unhandled enumerators points here when a
    // phase is added; the return after the switch covers a value outside the enumeration.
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
    // Without an insights model the phase stays idle, so it reads like a model that has not
    // scanned.
    if (parts_.insights == nullptr) {
        return DashboardInsightPhase::idle;
    }
    switch (parts_.insights->phase()) {
    case MacInsightsViewModel::Phase::idle: return DashboardInsightPhase::idle;
    case MacInsightsViewModel::Phase::scanning: return DashboardInsightPhase::scanning;
    case MacInsightsViewModel::Phase::ready: return DashboardInsightPhase::ready;
    case MacInsightsViewModel::Phase::cleaning: return DashboardInsightPhase::cleaning;
    case MacInsightsViewModel::Phase::finished: return DashboardInsightPhase::finished;
    }
    return DashboardInsightPhase::idle;
}

bool DashboardViewModelWorkflow::isRecordingHistory() const
{
    // One busy model is enough: true while either of them is still recording.
    return parts_.cleanup.isRecordingHistory() || (parts_.insights != nullptr && parts_.insights->isRecordingHistory());
}

CleanerCore::StorageScanProgress DashboardViewModelWorkflow::cleanupScanProgress() const
{
    return parts_.cleanup.scanProgress();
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
    return parts_.insights == nullptr ? 0 : static_cast<int>(parts_.insights->report().securityFindings.size());
}

void DashboardViewModelWorkflow::cancelCleanupOperation()
{
    parts_.cleanup.cancelCurrentOperation();
}

void DashboardViewModelWorkflow::cancelInsightOperation()
{
    if (parts_.insights != nullptr) {
        parts_.insights->cancelCurrentOperation();
    }
}

void DashboardViewModelWorkflow::scanCleanup(CleanerCore::CleanupScanMode mode)
{
    // The grant is resolved just before the scan; one that no longer resolves is forgotten by the
    // store, which publishes why.
    std::optional<ResolvedHomeAccessBookmark> grant;
    // Without a stored bookmark there is nothing to resolve. With one, the grant can still stay
    // empty, so the test below looks at the grant and not at the bookmark.
    if (parts_.homeAccess.bookmark()) {
        grant = parts_.homeAccess.resolveBookmark();
    }
    // Asked once, so the check and the scan use the same answer. No grant with direct true still
    // scans, with an empty grant; no grant with direct false only clears.
    const bool direct = supportsDirectDistributionScans();
    if (!grant && !direct) {
        // Results of an earlier scan are removed rather than left standing for a scan that did not
        // run.
        clearScanResults();
        return;
    }
    parts_.cleanup.scanMac(mode, parts_.realHomeDirectory, parts_.customFolders.folders(), std::move(grant), direct);
}

void DashboardViewModelWorkflow::scanInsights()
{
    std::optional<ResolvedHomeAccessBookmark> grant;
    if (parts_.homeAccess.bookmark()) {
        grant = parts_.homeAccess.resolveBookmark();
    }
    // The direct answer is asked for only when there is no grant. With neither, both models are
    // cleared, the cleanup results included, although only insights were to be scanned.
    if (!grant && !supportsDirectDistributionScans()) {
        clearScanResults();
        return;
    }
    if (parts_.insights != nullptr) {
        parts_.insights->scan(grant);
    }
}

void DashboardViewModelWorkflow::clearScanResults()
{
    parts_.cleanup.clearScanResults();
    if (parts_.insights != nullptr) {
        parts_.insights->clearScanResults();
    }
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
    // The system figures come from the insights model, so without one this refresh is left out
    // even when the disk and relief models are present.
    if (parts_.insights != nullptr) {
        parts_.insights->refreshSystemSnapshot();
    }
}

void DashboardViewModelWorkflow::refreshResourceReliefCandidates()
{
    if (parts_.resourceRelief != nullptr) {
        parts_.resourceRelief->refreshCandidates();
    }
}

}  // namespace ZireviDU
