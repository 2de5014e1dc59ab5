#pragma once

#include "ZireviDU/Dashboard/RedozuDashboardLaunchRequestStore.h"

#include <QIcon>
#include <QObject>

#include <functional>
#include <memory>

class QSystemTrayIcon;

namespace ZireviDU {
class DashboardWindow;
class RedozuMenuBarStatusModel;
class RedozuMenuBarStatusView;
}  // namespace ZireviDU

namespace RedozuMac {

class RedozuApplicationServices;

// Starts the application: the status model and the tray item with its popover, then the
// dashboard window on the next turn of the event loop. Every way of showing the dashboard
// (launch, a second launch, the popover) goes through openDashboardWindow, which records the
// launch request first and then shows the one window. Without a tray host the application runs
// from its window, and the status model still delivers reminders.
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
    ZireviDU::RedozuMenuBarStatusModel* menuBarStatusModel() const { return menuBarStatusModel_; }
    ZireviDU::RedozuMenuBarStatusView* statusPopover() const { return statusPopover_; }

    static QIcon redozuAppIcon();

private:
    void configureStatusItem();
    void toggleStatusPopover();
    ZireviDU::DashboardWindow* buildDashboardWindow();
    void dashboardClosedByUser();

    RedozuApplicationServices& services_;
    ZireviDU::DashboardWindow* dashboardWindow_ = nullptr;
    QSystemTrayIcon* statusItem_ = nullptr;
    ZireviDU::RedozuMenuBarStatusModel* menuBarStatusModel_ = nullptr;
    ZireviDU::RedozuMenuBarStatusView* statusPopover_ = nullptr;
};

}  // namespace RedozuMac
