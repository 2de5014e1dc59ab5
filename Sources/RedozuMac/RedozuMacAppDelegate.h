#pragma once

#include "ZireviDU/Core/Dashboard/RedozuDashboardLaunchRequestStore.h"
#include "ZireviDU/State/Preferences/SettingsFileProblem.h"

#include <QIcon>
#include <QObject>

#include <functional>
#include <memory>

class QSystemTrayIcon;

namespace ZireviDU {
class DashboardWindow;
class RedozuMenuBarStatusItem;
}

namespace RedozuMac {

class RedozuApplicationServices;

// Starts the application: the tray item, then the dashboard window on the next turn of the event
// loop. Every way of showing the dashboard (launch, a second launch, the tray) goes through
// openDashboardWindow, which records the launch request first and then shows the one window.
class RedozuMacAppDelegate : public QObject {
    Q_OBJECT

public:
    explicit RedozuMacAppDelegate(RedozuApplicationServices& services, QObject* parent = nullptr);
    ~RedozuMacAppDelegate() override;

    void applicationDidFinishLaunching();
    // A second launch asked for the dashboard.
    bool applicationShouldHandleReopen();
    void openDashboardWindow(ZireviDU::RedozuDashboardLaunchDestination destination);

    ZireviDU::DashboardWindow* dashboardWindow() const { return dashboardWindow_; }
    QSystemTrayIcon* statusItem() const { return statusItem_; }
    // The tray item's popover and menu; nothing without a tray.
    ZireviDU::RedozuMenuBarStatusItem* statusMenu() const { return statusMenu_; }

    static QIcon redozuAppIcon();

protected:
    // Ctrl+Q while a dialog is open: the window's own shortcut cannot fire then (the dialog holds
    // the keyboard), so the key is caught here, the dialog cancelled and the application quit.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void configureStatusItem();
    ZireviDU::DashboardWindow* buildDashboardWindow();
    void dashboardClosedByUser();
    // Says in the window's notices that the settings file could not be used at start, and from
    // then on each problem the settings file reports (each is reported once).
    void followSettingsProblems();
    void reportSettingsProblem(const ZireviDU::SettingsFileProblem& problem);

    RedozuApplicationServices& services_;
    ZireviDU::DashboardWindow* dashboardWindow_ = nullptr;
    QSystemTrayIcon* statusItem_ = nullptr;
    ZireviDU::RedozuMenuBarStatusItem* statusMenu_ = nullptr;
};

}  // namespace RedozuMac
