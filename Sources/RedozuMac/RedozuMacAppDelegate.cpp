#include "RedozuMac/RedozuMacAppDelegate.h"

#include "RedozuMac/RedozuCompositionRoot.h"
#include "ZireviDU/State/Preferences/SettingsProblemRecord.h"

#include "RedozuMac/RedozuApplicationServices.h"
#include "RedozuMac/RedozuFirstPaintReport.h"
#include "RedozuMac/RedozuTestHooks.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Widgets/Frame/FrameResources.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/Frame/VarOzezuroDashboardView.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarStatusItem.h"
#include "ZireviDU/State/Dashboard/DashboardLifecycle.h"
#include "ZireviDU/State/Dashboard/QuitCoordinator.h"
#include "ZireviDU/State/Preferences/QSettingsPreferences.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

namespace RedozuMac {

using ZireviDU::RedozuDashboardLaunchDestination;

namespace {

// The platform's Quit keys, and Ctrl+Q wherever the platform names none (a bare X server).
bool isQuitKey(const QKeyEvent& event)
{
    return event.matches(QKeySequence::Quit) ||
           QKeySequence(event.keyCombination()) == QKeySequence(Qt::ControlModifier | Qt::Key_Q);
}

}  // namespace

QIcon RedozuMacAppDelegate::redozuAppIcon()
{
    // The installed theme icon when the desktop entry is installed, else the built-in artwork.
    ZireviDU::ensureFrameResources();
    return QIcon::fromTheme(QStringLiteral("io.redozu.Redozu"), QIcon(QStringLiteral(":/redozu/redozu.svg")));
}

RedozuMacAppDelegate::RedozuMacAppDelegate(RedozuApplicationServices& services, QObject* parent)
    : QObject(parent), services_(services)
{
    qApp->installEventFilter(this);
}

bool RedozuMacAppDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !isQuitKey(*static_cast<QKeyEvent*>(event))) {
        return QObject::eventFilter(watched, event);
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        return QObject::eventFilter(watched, event);
    }
    // Cancelled, never answered: a move waiting for confirmation does not happen.
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
    services_.quitCoordinator().requestQuit();
    return true;
}

RedozuMacAppDelegate::~RedozuMacAppDelegate()
{
    if (ZireviDU::QSettingsPreferences* file = services_.settingsFile()) {
        file->setProblemHandler({});
    }
}

void RedozuMacAppDelegate::applicationDidFinishLaunching()
{
    // A tray item is shown at once and needs the icon; without one the icon only names the window,
    // and looking it up in the icon themes waits until the window has painted (it was a sixth of
    // the work before the first paint).
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        QApplication::setWindowIcon(redozuAppIcon());
    }
    configureStatusItem();
    // While the tray item exists, closing the window keeps the application running.
    QApplication::setQuitOnLastWindowClosed(statusItem_ == nullptr);
    QPointer<RedozuMacAppDelegate> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->openDashboardWindow(RedozuDashboardLaunchDestination::dashboard);
        }
    });
}

bool RedozuMacAppDelegate::applicationShouldHandleReopen()
{
    openDashboardWindow(RedozuDashboardLaunchDestination::dashboard);
    return true;
}

void RedozuMacAppDelegate::openDashboardWindow(RedozuDashboardLaunchDestination destination)
{
    ZireviDU::RedozuDashboardLaunchRequestStore::request(destination, services_.preferences());
    const bool built = dashboardWindow_ == nullptr;
    if (built) {
        dashboardWindow_ = buildDashboardWindow();
        reportFirstPaintInEnvironment(*dashboardWindow_);
        if (QApplication::windowIcon().isNull()) {
            afterFirstPaint(*dashboardWindow_, [window = dashboardWindow_] {
                QApplication::setWindowIcon(redozuAppIcon());
                window->setWindowIcon(QApplication::windowIcon());
            });
        }
    }
    dashboardWindow_->reveal();
    services_.lifecycle().setVisible(true);
    if (built) {
        services_.lifecycle().start();
        followSettingsProblems();
    } else {
        services_.lifecycle().consumePendingDashboardLaunchDestination();
    }
}

ZireviDU::DashboardWindow* RedozuMacAppDelegate::buildDashboardWindow()
{
    ZireviDU::DashboardWindow* window = services_.frame().window(ZireviDU::dashboardPages());
    window->setWindowIcon(QApplication::windowIcon());
    connect(window, &ZireviDU::DashboardWindow::closedByUser, this, &RedozuMacAppDelegate::dashboardClosedByUser);
    connect(window, &ZireviDU::DashboardWindow::quitRequested, &services_.quitCoordinator(),
            &ZireviDU::QuitCoordinator::requestQuit);
    return window;
}

void RedozuMacAppDelegate::followSettingsProblems()
{
    if (const auto& problem = services_.settingsProblem()) {
        reportSettingsProblem(*problem);
    }
    if (ZireviDU::QSettingsPreferences* file = services_.settingsFile()) {
        // Met on any thread; shown on this one.
        file->setProblemHandler([this](const ZireviDU::SettingsFileProblem& problem) {
            QMetaObject::invokeMethod(this, [this, problem] { reportSettingsProblem(problem); }, Qt::QueuedConnection);
        });
    }
}

void RedozuMacAppDelegate::reportSettingsProblem(const ZireviDU::SettingsFileProblem& problem)
{
    // Said once, by the notice above the page the window shows (and on Cleanup Review for as long
    // as the program runs); a dialog over it would say the same thing twice.
    services_.compositionRoot().settingsProblems().record(problem);
}

void RedozuMacAppDelegate::dashboardClosedByUser()
{
    services_.lifecycle().setVisible(false);
    if (statusItem_ == nullptr) {
        services_.quitCoordinator().requestQuit();
    }
}

void RedozuMacAppDelegate::configureStatusItem()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        return;
    }
    statusItem_ = new QSystemTrayIcon(QApplication::windowIcon(), this);
    statusItem_->setToolTip(QStringLiteral("Redozu"));
    // A click shows the status popover; the context menu (for hosts that never send clicks)
    // shows the status, opens the dashboard or quits, always through the quit coordinator.
    statusMenu_ = new ZireviDU::RedozuMenuBarStatusItem(
        *statusItem_, services_.statusModel(),
        [this](RedozuDashboardLaunchDestination destination) { openDashboardWindow(destination); },
        [this] { services_.quitCoordinator().requestQuit(); }, statusItem_);
    statusItem_->show();
}

}  // namespace RedozuMac
