/*
 * Answers each busy question from the virtual phase getters at call time, so nothing is cached
 * here that could fall behind a phase.
 */
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"

namespace ZireviDU {

bool DashboardWorkflow::isCleanupBusy() const
{
    const auto phase = cleanupPhase();
    return phase == DashboardCleanupPhase::scanning || phase == DashboardCleanupPhase::cleaning ||
           phase == DashboardCleanupPhase::restoring;
}

bool DashboardWorkflow::isInsightBusy() const
{
    const auto phase = insightPhase();
    return phase == DashboardInsightPhase::scanning || phase == DashboardInsightPhase::cleaning;
}

// Scanning is left out: a cleanup in `scanning` makes isCleanupBusy true but leaves this false.
bool DashboardWorkflow::isCleaningOrRestoring() const
{
    const auto cleanup = cleanupPhase();
    return cleanup == DashboardCleanupPhase::cleaning || cleanup == DashboardCleanupPhase::restoring ||
           insightPhase() == DashboardInsightPhase::cleaning;
}

}  // namespace ZireviDU
