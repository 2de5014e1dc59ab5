#pragma once

#include "ZireviDU/Widgets/Frame/DashboardContext.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"

#include <QDBusConnection>
#include <QObject>

#include <functional>
#include <string>
#include <memory>

namespace ZireviDU {

class DashboardActions;
class DashboardDialogsPresenter;
class DashboardWindow;
class ExportNoticeToast;
class FileManagerReveal;
class FolderPicker;
class QtDialogTranslations;
class SystemMonitorLauncher;

// The frame's services around one dashboard context: the dialogs presenter, the desktop services
// (folder panel, file manager, system monitor), Qt's own dialogs in the interface language and
// the shared actions, and the window built on
// them. It puts the actions and the presenter into the context for every page.
class DashboardFrameServices : public QObject {
    Q_OBJECT

public:
    struct Options {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QString realHomeDirectory;
        // The folder panel; the desktop's own when empty (tests give a scripted one).
        std::shared_ptr<FolderPicker> folderPicker;
        std::shared_ptr<SystemMonitorLauncher> systemMonitor;
        // Opens a folder in the file manager; the desktop's way when empty.
        std::function<bool(const std::string& folder)> openFolder;
    };

    DashboardFrameServices(DashboardContext& context, Options options, QObject* parent = nullptr);
    ~DashboardFrameServices() override;

    DashboardActions& actions() const { return *actions_; }
    DashboardDialogsPresenter& dialogs() const { return *dialogs_; }
    FileManagerReveal& reveal() const { return *reveal_; }

    // Builds the window once; later calls return the same window.
    DashboardWindow* window(DashboardPageRegistry pages);
    DashboardWindow* existingWindow() const;

    // The notice after an export no file manager showed; none while there is none.
    ExportNoticeToast* exportNotice() const { return exportNotice_; }

private:
    void showRevealAlert();
    void showExportNotice();

    DashboardContext& context_;
    std::shared_ptr<FolderPicker> folderPicker_;
    std::shared_ptr<SystemMonitorLauncher> systemMonitor_;
    DashboardDialogsPresenter* dialogs_;
    FileManagerReveal* reveal_;
    DashboardActions* actions_;
    // Owned here; destroyed with the services.
    DashboardWindow* window_ = nullptr;
    ExportNoticeToast* exportNotice_ = nullptr;
    std::unique_ptr<QtDialogTranslations> qtTranslations_;
};

}  // namespace ZireviDU
