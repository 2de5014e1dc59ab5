/*
 * Checks whether a dashboard action may run now, then passes it to the workflow, the state or a
 * desktop service. Two gates recur: canStartCleanupScan() asks for an idle cleanup and a way into
 * the home folder, mayClearResults() only that no clean or restore is running. The folder panel
 * and the file manager answer through callbacks, which hold a QPointer because this object may be
 * gone by then. What came of showing a file is kept here as an alert or a notice and announced by
 * signals.
 */
#include "ZireviDU/Widgets/Frame/DashboardActions.h"

#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Widgets/Desktop/FileManagerReveal.h"
#include "ZireviDU/Widgets/Desktop/FolderPicker.h"
#include "ZireviDU/Widgets/Desktop/SystemMonitorLauncher.h"
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Widgets/Frame/FrameLabels.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"

#include <QFile>
#include <QPointer>

namespace ZireviDU {

// The character after the prefix must be a slash, so a sibling folder with a longer name is left
// alone. With home "/home/user", "/home/user/Docs" becomes "~/Docs", while "/home/user2/x" has '2'
// at index 10 and stays as it is. An empty home or "/" shortens nothing, and `home` is expected
// without a trailing slash.
std::string abbreviatingWithTilde(const std::string& path, const std::string& home)
{
    if (home.empty() || home == "/") {
        return path;
    }
    if (path == home) {
        return "~";
    }
    if (path.size() > home.size() && path.compare(0, home.size(), home) == 0 && path[home.size()] == '/') {
        return "~" + path.substr(home.size());
    }
    return path;
}

DashboardActions::DashboardActions(DashboardContext& context, Services services, QObject* parent)
    : QObject(parent), context_(context), services_(std::move(services))
{
}

bool DashboardActions::canStartCleanupScan() const
{
    const DashboardWorkflow& workflow = context_.workflow;
    return !workflow.isCleanupBusy() &&
           (workflow.hasHomeAccessBookmark() || workflow.supportsDirectDistributionScans());
}

bool DashboardActions::mayClearResults() const
{
    return !context_.workflow.isCleaningOrRestoring();
}

bool DashboardActions::isMacOnboardingPrimaryActionDisabled() const
{
    const DashboardWorkflow& workflow = context_.workflow;
    // With no way into the home folder yet, the button stays enabled, because its job is then to
    // ask for the grant. Past this point access exists, so only a busy cleanup disables it.
    if (!workflow.supportsDirectDistributionScans() && !workflow.hasHomeAccessBookmark()) {
        return false;
    }
    return !canStartCleanupScan();
}

void DashboardActions::scanCleanup()
{
    context_.workflow.refreshDiskSnapshot();
    context_.workflow.scanCleanup(context_.state.scanMode());
}

void DashboardActions::startScanFromToolbar()
{
    if (!canStartCleanupScan()) {
        return;
    }
    // The section changes only once the scan is known to be allowed; a refused click leaves the
    // person where they were.
    context_.state.setSelectedSection(MacDashboardSection::cleanup);
    scanCleanup();
}

void DashboardActions::scanInsights()
{
    // Without direct scanning, a grant that no longer resolves clears both results.
    if (!context_.workflow.supportsDirectDistributionScans() && !mayClearResults()) {
        return;
    }
    context_.workflow.scanInsights();
}

// Takes one of three paths. Without a grant but with direct scanning, it finishes onboarding and
// starts the cleanup scan, or does nothing while the cleanup is busy. With neither, it opens the
// folder panel and finishes only if a grant was stored. With a grant already there, it finishes at
// once and starts both scans.
void DashboardActions::requestHomeAccessFromOnboarding()
{
    DashboardWorkflow& workflow = context_.workflow;
    const auto finishOnboarding = [this] {
        context_.state.setMacOnboardingCompleted(true);
        context_.state.setSelectedSection(MacDashboardSection::cleanup);
    };
    if (!workflow.hasHomeAccessBookmark()) {
        if (workflow.supportsDirectDistributionScans()) {
            if (!canStartCleanupScan()) {
                return;
            }
            finishOnboarding();
            scanCleanup();
            return;
        }
        QPointer<DashboardActions> self(this);
        // No scan is started here: requestHomeAccess() has already started them when it reports
        // true. finishOnboarding uses the raw `this`, so `self` must be tested before it is
        // called.
        requestHomeAccess([self, finishOnboarding](bool granted) {
            if (self && granted) {
                finishOnboarding();
            }
        });
        return;
    }
    finishOnboarding();
    scanCleanup();
    if (!workflow.isInsightBusy()) {
        scanInsights();
    }
}

// Each way out reports through `done`, which may be empty. A refusal because files are being moved
// is reported before this method returns, and the other results come from the panel's callback.
// `finish` holds its own copy of `done`, so it can still report false after this object is gone.
void DashboardActions::requestHomeAccess(std::function<void(bool)> done)
{
    const auto finish = [done](bool granted) {
        if (done) {
            done(granted);
        }
    };
    if (!mayClearResults()) {
        finish(false);
        return;
    }
    const AppLanguage language = context_.state.language();
    FolderPicker::Request request{services_.realHomeDirectory,
                                  qText(frameText(language, FrameCopy::selectHomeFolderPrompt)),
                                  qText(frameText(language, FrameCopy::selectHomeFolderMessage))};
    QPointer<DashboardActions> self(this);
    services_.folderPicker.pickFolder(request, [self, finish](std::optional<QString> folder) {
        // The clean may have started while the panel was open.
        if (!self || !folder || !self->mayClearResults()) {
            finish(false);
            return;
        }
        // The path goes to the workflow in the file system's own encoding. A grant that is not
        // accepted ends here, with no scan started.
        if (!self->context_.workflow.grantHomeAccess(QFile::encodeName(*folder).toStdString())) {
            finish(false);
            return;
        }
        // Both scans are started before `done` hears of the grant, so a caller must not start them
        // again.
        self->scanCleanup();
        if (!self->context_.workflow.isInsightBusy()) {
            self->scanInsights();
        }
        finish(true);
    });
}

void DashboardActions::revokeHomeAccess()
{
    // The same gate as for granting: dropping the grant also clears results that a running clean
    // or restore still works on.
    if (!mayClearResults()) {
        return;
    }
    DashboardWorkflow& workflow = context_.workflow;
    workflow.forgetHomeAccess();
    workflow.clearScanResults();
    workflow.refreshDiskSnapshot();
}

bool DashboardActions::setScanMode(CleanerCore::CleanupScanMode mode)
{
    // Asking for the current mode succeeds even during a clean, since nothing would change; this
    // test must therefore come before the gate.
    if (mode == context_.state.scanMode()) {
        return true;
    }
    if (!mayClearResults()) {
        return false;
    }
    context_.state.setScanMode(mode);
    return true;
}

void DashboardActions::sanitizeScanModeForDistribution()
{
    const auto current = context_.state.scanMode();
    const auto sanitized = CleanerCore::sanitized(current, context_.workflow.supportsDirectDistributionScans());
    if (sanitized != current) {
        // Goes through setScanMode() so that this correction, too, waits while files are being
        // moved.
        setScanMode(sanitized);
    }
}

void DashboardActions::openActivityMonitor()
{
    services_.systemMonitor.open();
}

bool DashboardActions::canOpenActivityMonitor() const
{
    return services_.systemMonitor.isAvailable();
}

void DashboardActions::setFinderRevealAlert(std::optional<FinderRevealAlert> alert)
{
    // An empty value takes the alert away. The signal is sent in both cases, even if nothing
    // changed.
    finderRevealAlert_ = std::move(alert);
    emit finderRevealAlertChanged();
}

void DashboardActions::clearFinderRevealNotice()
{
    finderRevealNotice_.reset();
    emit finderRevealNoticeChanged();
}

void DashboardActions::revealInFinder(const std::string& path)
{
    // Messages from an earlier attempt are cleared and announced before the new request, so they
    // cannot be taken for its result. Only a missing item or a failure sets a new one; after other
    // outcomes both stay empty.
    finderRevealAlert_.reset();
    finderRevealNotice_.reset();
    emit finderRevealAlertChanged();
    emit finderRevealNoticeChanged();
    QPointer<DashboardActions> self(this);
    services_.reveal.reveal(path, [self, path](RevealOutcome outcome) {
        if (!self) {
            return;
        }
        // The language is read when the answer arrives, so a change made in the meantime is
        // respected.
        const RedozuCopy copy(self->context_.state.language());
        const std::string shown = abbreviatingWithTilde(path, self->services_.realHomeDirectory.toStdString());
        if (outcome == RevealOutcome::openedParentOfMissingItem) {
            self->finderRevealNotice_ =
                FinderRevealNotice{CleanerCore::UUID::make(), copy.finderItemMissingTitle(),
                                   copy.finderItemMissingMessage(shown)};
            emit self->finderRevealNoticeChanged();
        } else if (outcome == RevealOutcome::failed) {
            self->setFinderRevealAlert(FinderRevealAlert{CleanerCore::UUID::make(), copy.finderRevealFailedTitle(),
                                                         copy.finderRevealFailedMessage(shown)});
        }
    });
}

void DashboardActions::clearExportNotice()
{
    // Unlike clearFinderRevealNotice(), this sends no signal when there was nothing to clear.
    if (!exportNotice_) {
        return;
    }
    exportNotice_.reset();
    emit exportNoticeChanged();
}

void DashboardActions::revealExportedFile(const QString& path)
{
    clearExportNotice();
    QPointer<DashboardActions> self(this);
    // The name the save dialog gave, as the bytes Qt writes it under.
    services_.reveal.reveal(QFile::encodeName(path).toStdString(), [self, path](RevealOutcome outcome) {
        if (!self || outcome == RevealOutcome::selectedItem) {
            return;
        }
        // Its folder opened, or nothing answered: either way the file is there, and the notice
        // says where, in the words of a success.
        const RedozuCopy copy(self->context_.state.language());
        // The new id tells this notice from an earlier one with the same text. The path is shown
        // as UTF-8 text, whereas the reveal request above received the encoded file name.
        self->exportNotice_ = FinderRevealNotice{
            CleanerCore::UUID::make(), copy.exportSavedTitle(),
            copy.exportSavedMessage(
                abbreviatingWithTilde(path.toStdString(), self->services_.realHomeDirectory.toStdString()))};
        emit self->exportNoticeChanged();
    });
}

}  // namespace ZireviDU
