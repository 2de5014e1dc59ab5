#include "RedozuMac/RedozuTestHooks.h"

#include "RedozuMac/RedozuApplicationServices.h"
#include "RedozuMac/RedozuMacAppDelegate.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarStatusItem.h"

#include <QAbstractButton>
#include <QAction>
#include <QTimer>

namespace RedozuMac {

RedozuTestHooks::RedozuTestHooks(RedozuMacAppDelegate& delegate, RedozuApplicationServices& services, QObject* parent)
    : QObject(parent), delegate_(delegate), services_(services)
{
}

bool RedozuTestHooks::enabledInEnvironment()
{
    return qEnvironmentVariable("REDOZU_TEST_HOOKS") == QLatin1String("1");
}

QByteArray RedozuTestHooks::commandInEnvironment()
{
    return qgetenv("REDOZU_TEST_COMMAND");
}

void RedozuTestHooks::run(const QByteArray& command, Answer answer)
{
    ZireviDU::RedozuMenuBarStatusItem* tray = delegate_.statusMenu();
    ZireviDU::DashboardWindow* window = delegate_.dashboardWindow();
    // A quit is triggered on the next turn, so the answer leaves first.
    const auto triggerLater = [this, answer](QAction* action) {
        answer("done");
        QTimer::singleShot(0, this, [action] { action->trigger(); });
    };
    if ((command.startsWith("tray-") || command == "popover-quit") && tray == nullptr) {
        answer("no-tray");
    } else if ((command == "window-quit" || command == "close-window") && window == nullptr) {
        answer("no-window");
    } else if (command == "tray-open") {
        tray->openDashboardAction()->trigger();
        answer(delegate_.dashboardWindow() != nullptr && delegate_.dashboardWindow()->isVisible() ? "done" : "hidden");
    } else if (command == "tray-quit") {
        triggerLater(tray->quitAction());
    } else if (command == "window-quit") {
        triggerLater(window->quitAction());
    } else if (command == "popover-quit") {
        auto* quit = tray->popover().findChild<QAbstractButton*>(QStringLiteral("quitButton"));
        answer(quit != nullptr ? "done" : "no-button");
        if (quit != nullptr) {
            QTimer::singleShot(0, quit, &QAbstractButton::click);
        }
    } else if (command == "close-window") {
        window->close();
        answer(window->isVisible() ? "shown" : "done");
    } else if (command == "confirm") {
        openConfirmation(answer);
    } else {
        answer("unknown");
    }
}

void RedozuTestHooks::openConfirmation(Answer answer)
{
    delegate_.openDashboardWindow(ZireviDU::RedozuDashboardLaunchDestination::dashboard);
    // A window-modal destructive confirmation like the Cleanup page's, waiting for an answer.
    const ZireviDU::CleanupScreenCopy copy(services_.state().language());
    services_.frame().dialogs().confirmDestructive(
        {ZireviDU::qText(copy.text(ZireviDU::CleanupText::moveConfirmTitle)), QString(),
         ZireviDU::qText(copy.text(ZireviDU::CleanupText::moveSelected)),
         ZireviDU::qText(copy.text(ZireviDU::CleanupText::cancel))},
        [] {});
    answer(services_.frame().dialogs().current() != nullptr ? "done" : "no-dialog");
}

}  // namespace RedozuMac
