// The Redozu application: one instance per user, a tray item and the dashboard window.
#include "RedozuMac/RedozuApplicationEnvironment.h"
#include "RedozuMac/RedozuApplicationServices.h"
#include "RedozuMac/RedozuMacAppDelegate.h"
#include "RedozuMac/RedozuSingleInstance.h"
#include "ZireviDU/Widgets/Design/DesktopColorScheme.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/State/Dashboard/QuitCoordinator.h"

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>

#include <unistd.h>

namespace {

// SIGTERM and SIGINT quit the way the Quit command does (a clean in progress is stopped and
// recorded first).
void quitOnTerminationSignals(ZireviDU::QuitCoordinator& coordinator)
{
    static int pipeEnds[2] = {-1, -1};
    if (::pipe(pipeEnds) != 0) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = [](int) {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(pipeEnds[1], &byte, 1);
    };
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, &coordinator, [&coordinator] {
        char byte = 0;
        [[maybe_unused]] const auto got = ::read(pipeEnds[0], &byte, 1);
        coordinator.requestQuit();
    });
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Redozu"));
    QApplication::setOrganizationName(QStringLiteral("Redozu"));
    QApplication::setDesktopFileName(QStringLiteral("io.redozu.Redozu"));

    RedozuMac::RedozuSingleInstance instance(RedozuMac::RedozuSingleInstance::defaultSocketPath());
    if (instance.handOffToRunningInstance()) {
        return 0;
    }
    instance.listen();

    RedozuMac::RedozuApplicationServices services(RedozuMac::RedozuApplicationEnvironment::current());
    // The design's style and palette for every window; "system" appearance follows the desktop.
    ZireviDU::RedozuEnvironment& environment = ZireviDU::RedozuEnvironment::shared();
    environment.installOnApplication();
    ZireviDU::DesktopColorScheme desktopScheme(QDBusConnection::sessionBus(),
                                               ZireviDU::RedozuEnvironment::schemeOfPalette(QGuiApplication::palette()));
    desktopScheme.bind(environment);
    desktopScheme.start();
    quitOnTerminationSignals(services.quitCoordinator());
    // The session is ending: the session manager waits while a clean in progress is stopped and
    // its history entry written.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &services,
                     [&services](QSessionManager&) { services.quitCoordinator().finishRunningWorkNow(); });
    RedozuMac::RedozuMacAppDelegate delegate(services);
    QObject::connect(&instance, &RedozuMac::RedozuSingleInstance::reopenRequested, &delegate,
                     &RedozuMac::RedozuMacAppDelegate::applicationShouldHandleReopen);
    delegate.applicationDidFinishLaunching();
    return QApplication::exec();
}
