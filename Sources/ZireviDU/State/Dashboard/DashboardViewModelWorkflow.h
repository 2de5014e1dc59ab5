#pragma once

#include "Platform/Foundation/FileURL.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"

#include <functional>

namespace ZireviDU {

class CleanerViewModel;
class CustomScanFolderStore;
class DiskCapacityModel;
class HomeAccessBookmarkStore;
class MacInsightsViewModel;
class MacResourceReliefViewModel;

// The dashboard's work on the application's view models and stores: the phases the frame shows,
// and the scan and access actions decided from the distribution variant and the home grant.
class DashboardViewModelWorkflow final : public DashboardWorkflow {
    Q_OBJECT

public:
    struct Parts {
        CleanerViewModel& cleanup;
        HomeAccessBookmarkStore& homeAccess;
        CustomScanFolderStore& customFolders;
        MacInsightsViewModel* insights = nullptr;
        MacResourceReliefViewModel* resourceRelief = nullptr;
        DiskCapacityModel* diskCapacity = nullptr;
        // The user's real home folder (scanned without a grant in the direct variant).
        Platform::FileURL realHomeDirectory;
        // Asked anew at every use; the installed variant's answer by default.
        std::function<bool()> supportsDirectDistributionScans;
    };

    explicit DashboardViewModelWorkflow(Parts parts, QObject* parent = nullptr);

    DashboardCleanupPhase cleanupPhase() const override;
    DashboardInsightPhase insightPhase() const override;
    CleanerCore::StorageScanProgress cleanupScanProgress() const override;
    bool isRecordingHistory() const override;
    bool supportsDirectDistributionScans() const override;
    bool hasHomeAccessBookmark() const override;
    int securityFindingCount() const override;

    void cancelCleanupOperation() override;
    void cancelInsightOperation() override;

    void scanCleanup(CleanerCore::CleanupScanMode mode) override;
    void scanInsights() override;
    void clearScanResults() override;
    bool grantHomeAccess(const std::string& folder) override;
    void forgetHomeAccess() override;
    void refreshDiskSnapshot() override;
    void refreshSystemSnapshot() override;
    void refreshResourceReliefCandidates() override;

private:
    Parts parts_;
};

}  // namespace ZireviDU
