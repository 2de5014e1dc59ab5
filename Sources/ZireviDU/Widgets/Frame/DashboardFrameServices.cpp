/*
 * Builds the services around one dashboard context, puts the actions and the dialogs into it, and
 * turns what the actions report into something on screen. A changed alert or notice arrives as a
 * signal, and the slot reads the current value back from the actions, so an empty value means
 * there is nothing to show. The context is held by reference and written again on destruction, so
 * it must outlive this object.
 */
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"

#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Widgets/Desktop/FileManagerReveal.h"
#include "ZireviDU/Widgets/Desktop/FolderPicker.h"
#include "ZireviDU/Widgets/Desktop/QtDialogTranslations.h"
#include "ZireviDU/Widgets/Desktop/SystemMonitorLauncher.h"
#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/Frame/ExportNoticeToast.h"
#include "ZireviDU/Widgets/Frame/FrameLabels.h"
#include "ZireviDU/Widgets/Frame/VarOzezuroDashboardView.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"

namespace ZireviDU {

DashboardFrameServices::DashboardFrameServices(DashboardContext& context, Options options, QObject* parent)
    : QObject(parent)
    , context_(context)
    , folderPicker_(options.folderPicker)
    , systemMonitor_(options.systemMonitor ? options.systemMonitor : std::make_shared<SystemMonitorLauncher>())
    , dialogs_(new DashboardDialogsPresenter([this]() -> QWidget* { return window_; }, this))
    , reveal_(new FileManagerReveal(options.bus, options.openFolder, this))
    , qtTranslations_(std::make_unique<QtDialogTranslations>())
{
    // The signal tells only of later changes, so the language already set is applied here.
    qtTranslations_->apply(context_.state.language());
    connect(&context_.state, &DashboardRootState::languageChanged, this,
            [this] { qtTranslations_->apply(context_.state.language()); });
    // An empty option leaves this null, and the actions below take a reference to the picker, so
    // the fallback has to exist first.
    if (!folderPicker_) {
        folderPicker_ = std::make_shared<FileDialogFolderPicker>([this]() -> QWidget* { return window_; }, options.bus);
    }
    actions_ = new DashboardActions(context_, {*dialogs_, *folderPicker_, *reveal_, *systemMonitor_,
                                               options.realHomeDirectory},
                                    this);
    context_.actions = actions_;
    context_.dialogs = dialogs_;
    connect(actions_, &DashboardActions::finderRevealAlertChanged, this, &DashboardFrameServices::showRevealAlert);
    connect(actions_, &DashboardActions::exportNoticeChanged, this, &DashboardFrameServices::showExportNotice);
}

DashboardFrameServices::~DashboardFrameServices()
{
    // Both are children of this object, deleted by the QObject base after this body; the context
    // must not keep pointers to them.
    context_.actions = nullptr;
    context_.dialogs = nullptr;
    // Goes while the actions and the presenter its pages work with still exist.
    delete window_;
}

DashboardWindow* DashboardFrameServices::window(DashboardPageRegistry pages)
{
    // The registry counts only while there is no window; pages given on a later call are dropped.
    if (!window_) {
        window_ = new DashboardWindow(new VarOzezuroDashboardView(context_, std::move(pages)));
    }
    return window_;
}

DashboardWindow* DashboardFrameServices::existingWindow() const
{
    return window_;
}

void DashboardFrameServices::showRevealAlert()
{
    const auto& alert = actions_->finderRevealAlert();
    if (!alert) {
        return;
    }
    const QString ok = qText(frameText(context_.state.language(), FrameCopy::ok));
    // Kept by value: the actions may hold another alert by the time this dialog is dismissed.
    const CleanerCore::UUID shown = alert->id;
    dialogs_->showAlert(qText(alert->title), qText(alert->message), ok, [this, shown] {
        // Dismissing clears the alert, unless a newer one replaced it meanwhile.
        if (actions_->finderRevealAlert() && actions_->finderRevealAlert()->id == shown) {
            actions_->setFinderRevealAlert(std::nullopt);
        }
    });
}

void DashboardFrameServices::showExportNotice()
{
    const auto& notice = actions_->exportNotice();
    if (!notice) {
        // The toast is hidden, not deleted, and serves the next notice.
        if (exportNotice_ != nullptr) {
            exportNotice_->hide();
        }
        return;
    }
    if (window_ == nullptr) {
        return;
    }
    if (exportNotice_ == nullptr) {
        exportNotice_ = new ExportNoticeToast(window_->centralWidget() != nullptr ? window_->centralWidget() : window_);
        // Connected where the toast is made, so a later notice that reuses it adds no second
        // connection.
        connect(exportNotice_, &ExportNoticeToast::dismissed, actions_, &DashboardActions::clearExportNotice);
    }
    exportNotice_->present(qText(notice->title), qText(notice->message),
                        qText(frameText(context_.state.language(), FrameCopy::ok)));
}

}  // namespace ZireviDU
