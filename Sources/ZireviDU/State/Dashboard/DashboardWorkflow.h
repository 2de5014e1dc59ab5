#pragma once

#include "ZireviDU/Dashboard/DashboardRouting.h"

#include <QObject>

#include <cstdint>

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
    // Files scanned so far by the running cleanup scan, and its progress from 0 to 1 (negative
    // while unknown).
    virtual std::int64_t cleanupScannedItemCount() const { return 0; }
    virtual double cleanupScanFraction() const { return -1; }

    // Asked anew at every use: the running variant may scan the home folder directly.
    virtual bool supportsDirectDistributionScans() const = 0;
    virtual bool hasHomeAccessBookmark() const = 0;
    virtual int securityFindingCount() const = 0;

    bool isCleanupBusy() const;
    bool isInsightBusy() const;
    // A clean or restore of either view model is running: the work the frame must never drop.
    bool isCleaningOrRestoring() const;

    virtual void cancelCleanupOperation() = 0;
    virtual void cancelInsightOperation() = 0;

signals:
    void cleanupPhaseChanged();
    void insightPhaseChanged();
    void cleanupScanProgressChanged();
    void homeAccessChanged();
    void insightReportChanged();
};

}  // namespace ZireviDU
