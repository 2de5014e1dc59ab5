// The Redozu application: one instance per user, a tray item and the dashboard window.
#include "RedozuMac/RedozuApplicationEnvironment.h"
#include "RedozuMac/RedozuApplicationServices.h"
#include "RedozuMac/RedozuMacAppDelegate.h"
#include "RedozuMac/RedozuSingleInstance.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>

#include <unistd.h>

namespace {

// SIGTERM and SIGINT end the event loop, so the application shuts down as if quit was chosen.
void quitOnTerminationSignals()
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
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char byte = 0;
        [[maybe_unused]] const auto got = ::read(pipeEnds[0], &byte, 1);
        QApplication::quit();
    });
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Redozu"));
    QApplication::setOrganizationName(QStringLiteral("Redozu"));
    QApplication::setDesktopFileName(QStringLiteral("io.redozu.Redozu"));
    QApplication::setStyle(QStringLiteral("Fusion"));

    RedozuMac::RedozuSingleInstance instance(RedozuMac::RedozuSingleInstance::defaultSocketPath());
    if (instance.handOffToRunningInstance()) {
        return 0;
    }
    instance.listen();
    quitOnTerminationSignals();

    RedozuMac::RedozuApplicationServices services(RedozuMac::RedozuApplicationEnvironment::current());
    RedozuMac::RedozuMacAppDelegate delegate(services);
    QObject::connect(&instance, &RedozuMac::RedozuSingleInstance::reopenRequested, &delegate,
                     &RedozuMac::RedozuMacAppDelegate::applicationShouldHandleReopen);
    delegate.applicationDidFinishLaunching();
    return QApplication::exec();
}
