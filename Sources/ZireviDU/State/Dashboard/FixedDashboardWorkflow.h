/*
 * Serves the dashboard from plain fields instead of running scans or cleans. The getters return
 * what the setters last stored, and each request for work leaves a trace in the public `calls`
 * record. Only grants, forgets and cancels also change the state that the getters report.
 */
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
    CleanerCore::StorageScanProgress cleanupScanProgress() const override { return scanProgress_; }

    void setCleanupPhase(DashboardCleanupPhase phase);
    void setInsightPhase(DashboardInsightPhase phase);
    void setSupportsDirectDistributionScans(bool direct);
    void setHasHomeAccessBookmark(bool grant);
    void setSecurityFindingCount(int count);
    void setCleanupScanProgress(const CleanerCore::StorageScanProgress& progress);

    void cancelCleanupOperation() override;
    void cancelInsightOperation() override;
    bool isRecordingHistory() const override { return recordingHistory_; }
    void setRecordingHistory(bool recording);

    // The work asked for is only counted; the phases stay as set.
    void scanCleanup(CleanerCore::CleanupScanMode mode) override;
    // No signal follows, so code waiting for a new insight report hears nothing until
    // setSecurityFindingCount is called.
    void scanInsights() override { ++calls.insightScans; }
    // The security finding count is not reset by this; it keeps its set value.
    void clearScanResults() override { ++calls.clears; }
    bool grantHomeAccess(const std::string& folder) override;
    void forgetHomeAccess() override;
    void refreshDiskSnapshot() override { ++calls.diskRefreshes; }
    void refreshSystemSnapshot() override { ++calls.systemRefreshes; }
    void refreshResourceReliefCandidates() override { ++calls.reliefRefreshes; }

    // The counts only go up, as no method here resets them; assigning a fresh Calls to `calls`
    // starts them again from zero.
    struct Calls {
        int cleanupScans = 0;
        // Reads `standard` before the first scan too, so it tells something only once cleanupScans
        // is above zero.
        CleanerCore::CleanupScanMode lastScanMode = CleanerCore::CleanupScanMode::standard;
        int insightScans = 0;
        int clears = 0;
        // Counts requests, whether accepted or refused.
        int grants = 0;
        int forgets = 0;
        int diskRefreshes = 0;
        int systemRefreshes = 0;
        int reliefRefreshes = 0;
        // Counts every cancel request, including one made while the phase is already `ready`.
        int cleanupCancels = 0;
        int insightCancels = 0;
    };
    Calls calls;
    // What grantHomeAccess answers.
    bool acceptsGrants = true;

private:
    // Starts at `idle`, while a cancel sets `ready`: cancelling on a fresh object therefore
    // changes the phase and emits the signal.
    DashboardCleanupPhase cleanupPhase_ = DashboardCleanupPhase::idle;
    DashboardInsightPhase insightPhase_ = DashboardInsightPhase::idle;
    // The starting pair is direct scans allowed and no home grant.
    bool direct_ = true;
    bool grant_ = false;
    int securityFindings_ = 0;
    bool recordingHistory_ = false;
    CleanerCore::StorageScanProgress scanProgress_;
};

}  // namespace ZireviDU
