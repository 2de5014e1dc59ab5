#include "ZireviDU/State/Dashboard/FixedDashboardWorkflow.h"

namespace ZireviDU {

void FixedDashboardWorkflow::setCleanupPhase(DashboardCleanupPhase phase)
{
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

void FixedDashboardWorkflow::cancelCleanupOperation()
{
    setCleanupPhase(DashboardCleanupPhase::ready);
}

void FixedDashboardWorkflow::cancelInsightOperation()
{
    setInsightPhase(DashboardInsightPhase::ready);
}

}  // namespace ZireviDU
