#include "ZireviDU/Widgets/Frame/DashboardWindow.h"

#include "ZireviDU/Core/Dashboard/RedozuWindowID.h"
#include "ZireviDU/Widgets/Design/ReadingOrder.h"
#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/ReturnPressesButtons.h"
#include "ZireviDU/Widgets/Frame/DashboardSidebar.h"
#include "ZireviDU/Widgets/Frame/FocusKeeper.h"
#include "ZireviDU/Widgets/Frame/FrameLabels.h"
#include "ZireviDU/Widgets/Frame/SidebarRowButton.h"
#include "ZireviDU/Widgets/Frame/VarOzezuroDashboardView.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

namespace ZireviDU {

DashboardWindow::DashboardWindow(VarOzezuroDashboardView* view, QWidget* parent)
    : QMainWindow(parent), view_(view), quit_(new QAction(this))
{
    quit_->setShortcut(QKeySequence::Quit);
    quit_->setShortcutContext(Qt::WindowShortcut);
    connect(quit_, &QAction::triggered, this, &DashboardWindow::quitRequested);
    addAction(quit_);
    setObjectName(qText(RedozuWindowID::dashboard));
    setWindowTitle(QStringLiteral("Redozu"));
    // The window manager and tools (the smoke test) find the dashboard by this role.
    setWindowRole(qText(RedozuWindowID::dashboard));
    setCentralWidget(view);
    // Work the program starts or ends never moves the focus to another control.
    new FocusKeeper(*this, *view);
    ReturnPressesButtons::install();
    // Before any control is read: drop-downs are read by their labels.
    RedozuAccessibility::installFactory();
    setMinimumSize(minimumWidth, minimumHeight);
    resize(defaultWidth, defaultHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), QSize(defaultWidth, defaultHeight));
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void DashboardWindow::reveal()
{
    if (isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    show();
    raise();
    activateWindow();
}

void DashboardWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
    emit closedByUser();
}

void DashboardWindow::showEvent(QShowEvent* event)
{
    // Before anything has had the focus, it starts on the sidebar's selected row, which says where
    // the person is, rather than on whatever comes first in the Tab order.
    if (focusWidget() == nullptr) {
        if (SidebarRowButton* selected = view_->sidebar()->selectedRow()) {
            selected->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    QMainWindow::showEvent(event);
}

bool DashboardWindow::focusNextPrevChild(bool next)
{
    QWidget* target = ReadingOrder::nextTabStop(*this, focusWidget(), next);
    if (target == nullptr) {
        return QMainWindow::focusNextPrevChild(next);
    }
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace ZireviDU
