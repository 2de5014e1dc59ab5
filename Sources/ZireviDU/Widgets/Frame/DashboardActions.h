#pragma once

#include "CleanerCore/Scanning/CleanupScanMode.h"
#include "ZireviDU/Core/Dashboard/FinderRevealMessage.h"
#include "ZireviDU/Widgets/Frame/DashboardContext.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace ZireviDU {

class DashboardDialogsPresenter;
class FileManagerReveal;
class FolderPicker;
class SystemMonitorLauncher;

// The dashboard's shared actions: the scans, the home-folder grant, the privacy settings, the
// system monitor and showing an item in the file manager. Screens call them through their
// context; the toolbar, the empty states and the home page use the same ones.
//
// A clean or restore that is moving files is never dropped from here: while one runs, the
// changes that would clear the results (a new scan mode, granting or revoking home access, an
// insight scan of the store variant) are refused.
class DashboardActions : public QObject {
    Q_OBJECT

public:
    struct Services {
        DashboardDialogsPresenter& dialogs;
        FolderPicker& folderPicker;
        FileManagerReveal& reveal;
        SystemMonitorLauncher& systemMonitor;
        QString realHomeDirectory;
    };

    DashboardActions(DashboardContext& context, Services services, QObject* parent = nullptr);

    // The toolbar's and the home page's scan: not while the cleanup is busy, and only with a way
    // into the home folder.
    bool canStartCleanupScan() const;
    // Whether the results may be cleared now (nothing is being moved to or from the Trash).
    bool mayClearResults() const;
    bool isMacOnboardingPrimaryActionDisabled() const;

    void scanCleanup();
    // The toolbar's scan button: shows Cleanup, then scans.
    void startScanFromToolbar();
    void scanInsights();
    void requestHomeAccessFromOnboarding();
    // Opens the folder panel at the real home; `done` receives whether a grant was stored.
    void requestHomeAccess(std::function<void(bool)> done = {});
    void revokeHomeAccess();
    // Refused (false) while files are being moved; a change clears both results.
    bool setScanMode(CleanerCore::CleanupScanMode mode);
    // Keeps the stored mode to what this variant offers.
    void sanitizeScanModeForDistribution();

    // Starts the desktop's system monitor; a screen offers it only when one can be started.
    void openActivityMonitor();
    bool canOpenActivityMonitor() const;
    // `path` is the core's bytes, as the row that asks keeps it.
    void revealInFinder(const std::string& path);
    // After an export has been written: the file manager shows the file where one answers;
    // otherwise the export notice says where the file was saved. Never an alert: the export
    // worked.
    void revealExportedFile(const QString& path);

    const std::optional<FinderRevealAlert>& finderRevealAlert() const { return finderRevealAlert_; }
    const std::optional<FinderRevealNotice>& finderRevealNotice() const { return finderRevealNotice_; }
    void setFinderRevealAlert(std::optional<FinderRevealAlert> alert);
    void clearFinderRevealNotice();
    const std::optional<FinderRevealNotice>& exportNotice() const { return exportNotice_; }
    void clearExportNotice();

signals:
    void finderRevealAlertChanged();
    void finderRevealNoticeChanged();
    void exportNoticeChanged();

private:
    DashboardContext& context_;
    Services services_;
    std::optional<FinderRevealAlert> finderRevealAlert_;
    std::optional<FinderRevealNotice> finderRevealNotice_;
    std::optional<FinderRevealNotice> exportNotice_;
};

// `path` with the home folder's prefix written as "~".
std::string abbreviatingWithTilde(const std::string& path, const std::string& home);

}  // namespace ZireviDU
