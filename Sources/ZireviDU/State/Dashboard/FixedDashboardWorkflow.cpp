/*
 * Stores the values it is given and announces them through the base class's signals, while
 * requested work raises counters in `calls`. The two phase setters signal on a real change only;
 * the other setters signal on every call, even for an equal value. Granting, forgetting and
 * cancelling go through those same setters.
 */
#include "ZireviDU/State/Dashboard/FixedDashboardWorkflow.h"

namespace ZireviDU {

void FixedDashboardWorkflow::setCleanupPhase(DashboardCleanupPhase phase)
{
    // Stored before the signal, so a directly connected slot that reads the phase already sees the
    // new one.
    if (phase != cleanupPhase_) {
        cleanupPhase_ = phase;
        emit cleanupPhaseChanged();
    }
}

void FixedDashboardWorkflow::setInsightPhase(DashboardInsightPhase phase)
{
    if (phase != insightPhase_) {
        insightPhase_ = phase;
        emit insightPhaseChanged();
    }
}

void FixedDashboardWorkflow::setSupportsDirectDistributionScans(bool direct)
{
    direct_ = direct;
    emit homeAccessChanged();
}

void FixedDashboardWorkflow::setHasHomeAccessBookmark(bool grant)
{
    grant_ = grant;
    emit homeAccessChanged();
}

void FixedDashboardWorkflow::setSecurityFindingCount(int count)
{
    securityFindings_ = count;
    emit insightReportChanged();
}

void FixedDashboardWorkflow::setCleanupScanProgress(const CleanerCore::StorageScanProgress& progress)
{
    scanProgress_ = progress;
    emit cleanupScanProgressChanged();
}

void FixedDashboardWorkflow::setRecordingHistory(bool recording)
{
    recordingHistory_ = recording;
    emit historyRecordingChanged();
}

void FixedDashboardWorkflow::scanCleanup(CleanerCore::CleanupScanMode mode)
{
    ++calls.cleanupScans;
    calls.lastScanMode = mode;
}

bool FixedDashboardWorkflow::grantHomeAccess(const std::string&)
{
    ++calls.grants;
    // The folder is ignored. A refused grant is still counted, but leaves an earlier grant in
    // place and signals nothing.
    if (acceptsGrants) {
        setHasHomeAccessBookmark(true);
    }
    return acceptsGrants;
}

void FixedDashboardWorkflow::forgetHomeAccess()
{
    ++calls.forgets;
    setHasHomeAccessBookmark(false);
}

void FixedDashboardWorkflow::cancelCleanupOperation()
{
    ++calls.cleanupCancels;
    setCleanupPhase(DashboardCleanupPhase::ready);
}

void FixedDashboardWorkflow::cancelInsightOperation()
{
    ++calls.insightCancels;
    setInsightPhase(DashboardInsightPhase::ready);
}

}  // namespace ZireviDU
