#pragma once

#include "ZireviDU/Core/Dashboard/DashboardRouting.h"

#include "CleanerCore/Scanning/CleanupScanMode.h"
#include "CleanerCore/Scanning/StorageScanProgress.h"

#include <QObject>

#include <cstdint>
#include <string>

namespace ZireviDU {

// What the dashboard frame reads of the view models and the access situation, and the work it
// asks of them. The application backs it with the real view models; tests and the screenshot
// tour back it with fixed values, so the frame can be driven without a scan.
class DashboardWorkflow : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual DashboardCleanupPhase cleanupPhase() const = 0;
    virtual DashboardInsightPhase insightPhase() const = 0;
    // Where the running cleanup scan is and what it has counted so far.
    virtual CleanerCore::StorageScanProgress cleanupScanProgress() const { return {}; }

    // Asked anew at every use: the running variant may scan the home folder directly.
    virtual bool supportsDirectDistributionScans() const = 0;
    virtual bool hasHomeAccessBookmark() const = 0;
    virtual int securityFindingCount() const = 0;

    bool isCleanupBusy() const;
    bool isInsightBusy() const;
    // A clean or restore of either view model is running: the work the frame must never drop.
    bool isCleaningOrRestoring() const;

    // A history entry of a finished clean or restore is still being written.
    virtual bool isRecordingHistory() const { return false; }

    virtual void cancelCleanupOperation() = 0;
    virtual void cancelInsightOperation() = 0;

    // The scans as the running variant allows them: with the home grant when one resolves, of
    // the real home without one in the direct variant; in the store variant without a usable
    // grant both results are cleared instead.
    virtual void scanCleanup(CleanerCore::CleanupScanMode mode) = 0;
    virtual void scanInsights() = 0;
    // Empties the cleanup and the insight results.
    virtual void clearScanResults() = 0;
    // Stores the folder the user chose as the home grant; false (with the store's error text
    // published) when it is refused.
    virtual bool grantHomeAccess(const std::string& folder) = 0;
    virtual void forgetHomeAccess() = 0;
    virtual void refreshDiskSnapshot() = 0;
    virtual void refreshSystemSnapshot() = 0;
    virtual void refreshResourceReliefCandidates() = 0;

signals:
    void cleanupPhaseChanged();
    void insightPhaseChanged();
    void cleanupScanProgressChanged();
    void homeAccessChanged();
    void insightReportChanged();
    void historyRecordingChanged();
};

}  // namespace ZireviDU
