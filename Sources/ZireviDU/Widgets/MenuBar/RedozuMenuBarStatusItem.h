#pragma once

#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarStatusView.h"

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <memory>

class QAction;
class QMenu;

namespace ZireviDU {

// The tray icon's behaviour: a click toggles the status popover at the icon, and the context
// menu (for tray hosts that never send clicks) shows the status, opens the dashboard or quits.
class RedozuMenuBarStatusItem : public QObject {
    Q_OBJECT

public:
    // `icon` and `model` must outlive this object.
    RedozuMenuBarStatusItem(QSystemTrayIcon& icon, RedozuMenuBarStatusModel& model,
                            RedozuMenuBarStatusView::OpenDashboard onOpenDashboard,
                            RedozuMenuBarStatusView::Quit onQuit, QObject* parent = nullptr);
    ~RedozuMenuBarStatusItem() override;

    RedozuMenuBarStatusView& popover() const { return *popover_; }
    QMenu& contextMenu() const { return *menu_; }
    QAction* openDashboardAction() const { return openDashboard_; }
    QAction* quitAction() const { return quit_; }

    // Shows the popover at the icon (or at the cursor where the host gives no geometry), or
    // hides it when it is shown.
    void togglePopover();

private:
    void retranslate();

    // Guarded: the item may be the icon's child and outlive its destructor's first steps.
    QPointer<QSystemTrayIcon> icon_;
    std::unique_ptr<RedozuMenuBarStatusView> popover_;
    std::unique_ptr<QMenu> menu_;
    QAction* showStatus_;
    QAction* openDashboard_;
    QAction* quit_;
};

}  // namespace ZireviDU
