#pragma once

#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"

namespace ZireviDU {

// A workflow of set values: the frame before any view model is attached, the screenshot tour's
// staged phases and the frame's tests. Cancelling returns the phase to `ready`.
class FixedDashboardWorkflow final : public DashboardWorkflow {
    Q_OBJECT

public:
    using DashboardWorkflow::DashboardWorkflow;

    DashboardCleanupPhase cleanupPhase() const override { return cleanupPhase_; }
    DashboardInsightPhase insightPhase() const override { return insightPhase_; }
    bool supportsDirectDistributionScans() const override { return direct_; }
    bool hasHomeAccessBookmark() const override { return grant_; }
    int securityFindingCount() const override { return securityFindings_; }

    void setCleanupPhase(DashboardCleanupPhase phase);
    void setInsightPhase(DashboardInsightPhase phase);
    void setSupportsDirectDistributionScans(bool direct);
    void setHasHomeAccessBookmark(bool grant);
    void setSecurityFindingCount(int count);

    void cancelCleanupOperation() override;
    void cancelInsightOperation() override;

private:
    DashboardCleanupPhase cleanupPhase_ = DashboardCleanupPhase::idle;
    DashboardInsightPhase insightPhase_ = DashboardInsightPhase::idle;
    bool direct_ = true;
    bool grant_ = false;
    int securityFindings_ = 0;
};

}  // namespace ZireviDU
