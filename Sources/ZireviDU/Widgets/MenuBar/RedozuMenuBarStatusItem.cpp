/*
 * Connects a tray icon to the status popover and to a context menu, both owned here. Clicks and
 * the Show Status entry go through togglePopover, while the other two entries call the host's
 * callbacks directly. Action titles start empty and are filled by retranslate, which reads the
 * environment's language.
 */
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarStatusItem.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarStrings.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

namespace ZireviDU {

RedozuMenuBarStatusItem::RedozuMenuBarStatusItem(QSystemTrayIcon& icon, RedozuMenuBarStatusModel& model,
                                                 RedozuMenuBarStatusView::OpenDashboard onOpenDashboard,
                                                 RedozuMenuBarStatusView::Quit onQuit, QObject* parent)
    : QObject(parent),
      icon_(&icon),
      popover_(std::make_unique<RedozuMenuBarStatusView>(model, onOpenDashboard, onQuit)),
      menu_(std::make_unique<QMenu>())
{
    showStatus_ = menu_->addAction(QString(), this, [this] {
        // Toggling a popover that is already shown would hide it, so this entry acts only while it
        // is hidden.
        if (!popover_->isVisible()) {
            togglePopover();
        }
    });
    // The callback is copied into the action, apart from the popover's copy, and may be empty.
    openDashboard_ = menu_->addAction(QString(), this, [onOpenDashboard] {
        if (onOpenDashboard) {
            onOpenDashboard(RedozuDashboardLaunchDestination::dashboard);
        }
    });
    menu_->addSeparator();
    quit_ = menu_->addAction(QString(), this, [onQuit] {
        if (onQuit) {
            onQuit();
        }
    });
    icon.setContextMenu(menu_.get());
    connect(&icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
            togglePopover();
        }
    });
    // Registered after the actions exist, because retranslate dereferences all three.
    RedozuEnvironment::follow(this, [this] { retranslate(); });
}

RedozuMenuBarStatusItem::~RedozuMenuBarStatusItem()
{
    if (icon_) {
        // The tray icon does not own the menu, so it must let go before menu_ is destroyed after
        // this body.
        icon_->setContextMenu(nullptr);
    }
}

void RedozuMenuBarStatusItem::togglePopover()
{
    if (popover_->isVisible()) {
        popover_->hide();
        return;
    }
    // An empty rectangle, also passed when the icon is gone, makes the popover open at the cursor.
    popover_->popUp(icon_ ? icon_->geometry() : QRect());
}

void RedozuMenuBarStatusItem::retranslate()
{
    const RedozuMenuBarStrings strings(RedozuEnvironment::shared().language());
    showStatus_->setText(QString::fromStdString(strings.text("Show Status", "상태 보기")));
    openDashboard_->setText(QString::fromStdString(strings.text("Open Dashboard", "대시보드 열기")));
    quit_->setText(QString::fromStdString(strings.text("Quit", "종료")));
}

}  // namespace ZireviDU
