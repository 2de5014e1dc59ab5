// The Redozu application: one instance per user, a tray item and the dashboard window.
#include "RedozuMac/RedozuApplicationEnvironment.h"
#include "RedozuMac/RedozuApplicationServices.h"
#include "RedozuMac/RedozuMacAppDelegate.h"
#include "RedozuMac/RedozuSingleInstance.h"
#include "RedozuMac/RedozuTestHooks.h"
#include "Platform/System/UsableCores.h"
#include "ZireviDU/Widgets/Design/DesktopColorScheme.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/State/Dashboard/QuitCoordinator.h"

#include "ZireviDU/Core/Dashboard/SingleInstanceCopy.h"

#include <QApplication>
#include <QMessageBox>
#include <QSessionManager>
#include <QSocketNotifier>

#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

// SIGTERM and SIGINT are caught from the first moment, before anything is built, so a signal
// that comes while the program starts is not lost: it waits in this pipe until the event loop
// runs and then quits the way the Quit command does (a clean in progress is stopped and
// recorded first). Every further signal asks again.
int terminationPipe[2] = {-1, -1};

void catchTerminationSignals()
{
    if (::pipe2(terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = [](int) {
        const int saved = errno;
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(terminationPipe[1], &byte, 1);
        errno = saved;
    };
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void onTerminationSignals(QObject* context, std::function<void()> quit)
{
    if (terminationPipe[0] < 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [quit = std::move(quit)] {
        char bytes[16];
        while (::read(terminationPipe[0], bytes, sizeof bytes) > 0) {
        }
        quit();
    });
}

// Once the event loop has ended, what is left is releasing memory, closing files and joining
// workers. Should any of that hang (a worker stuck on a dead network mount, say), the program
// still leaves: a logout must never wait on it.
void boundTheTeardown(std::chrono::seconds limit)
{
    std::thread([limit] {
        std::this_thread::sleep_for(limit);
        static constexpr char message[] = "Redozu: shutting down took too long; leaving now\n";
        [[maybe_unused]] const auto written = ::write(STDERR_FILENO, message, sizeof message - 1);
        std::_Exit(0);
    }).detach();
}

// A launch started to pass a test command to the running instance: prints its answer.
int sendTestCommand(RedozuMac::RedozuSingleInstance& instance, const QByteArray& command)
{
    const std::optional<QByteArray> answer = instance.sendCommand("test " + command, 120000);
    std::fputs(answer ? answer->constData() : "no-answer", stdout);
    std::fputc('\n', stdout);
    return answer == QByteArray("done") ? 0 : 1;
}

// Said in a window of its own: the person launched Redozu and expects to see something, and a
// second instance on the same home must not start in its place. The running instance still holds
// the request; when it answers (it was busy starting), its window shows and this one goes.
int sayTheRunningInstanceIsNotAnswering(RedozuMac::RedozuSingleInstance& instance)
{
    const ZireviDU::AppLanguage language = ZireviDU::preferredDefaultAppLanguage();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Redozu"),
                    QString::fromStdString(ZireviDU::runningInstanceNotAnsweringMessage(language)), QMessageBox::Ok);
    QObject::connect(&instance, &RedozuMac::RedozuSingleInstance::runningInstanceAnswered, &box, &QMessageBox::accept);
    QObject::connect(&box, &QMessageBox::finished, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    onTerminationSignals(&box, [] { QCoreApplication::quit(); });
    box.open();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv)
{
    catchTerminationSignals();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Redozu"));
    QApplication::setOrganizationName(QStringLiteral("Redozu"));
    QApplication::setDesktopFileName(QStringLiteral("io.redozu.Redozu"));

    QString socketNotice;
    const std::optional<QString> socketPath = RedozuMac::RedozuSingleInstance::defaultSocketPath(&socketNotice);
    // Why the usual socket folder was passed over or, without a private folder, why a later
    // launch cannot find this one; it runs all the same.
    if (!socketNotice.isEmpty()) {
        std::fprintf(stderr, "Redozu: %s\n", qPrintable(socketNotice));
    }
    std::optional<RedozuMac::RedozuSingleInstance> instance;
    if (socketPath) {
        instance.emplace(*socketPath);
        if (const QByteArray command = RedozuMac::RedozuTestHooks::commandInEnvironment(); !command.isEmpty()) {
            return sendTestCommand(*instance, command);
        }
        using HandOff = RedozuMac::RedozuSingleInstance::HandOff;
        const RedozuMac::RedozuSingleInstance::HandOffResult handOff = instance->handOffOrListen();
        if (handOff.outcome == HandOff::handedOver) {
            return 0;
        }
        if (!handOff.reason.isEmpty()) {
            std::fprintf(stderr, "Redozu: %s\n", qPrintable(handOff.reason));
        }
        if (handOff.outcome == HandOff::notAnswering) {
            return sayTheRunningInstanceIsNotAnswering(*instance);
        }
    }

    // The first sample of how busy this process's processors are, so that a scan or a clean asks
    // later without waiting for a second one.
    Platform::usableCores();
    RedozuMac::RedozuApplicationServices services(RedozuMac::RedozuApplicationEnvironment::current());
    ZireviDU::QuitCoordinator& quitCoordinator = services.quitCoordinator();
    // Every quit Qt itself is asked for (the session manager's "die" among them) goes through the
    // coordinator too.
    quitCoordinator.routeApplicationQuitRequests(application);
    onTerminationSignals(&quitCoordinator, [&quitCoordinator] { quitCoordinator.requestQuit(); });
    // The design's style and palette for every window; "system" appearance follows the desktop.
    ZireviDU::RedozuEnvironment& environment = ZireviDU::RedozuEnvironment::shared();
    environment.installOnApplication();
    ZireviDU::DesktopColorScheme desktopScheme(QDBusConnection::sessionBus(),
                                               ZireviDU::RedozuEnvironment::schemeOfPalette(QGuiApplication::palette()));
    desktopScheme.bind(environment);
    desktopScheme.start();
    // The session is ending: the session manager waits while a clean in progress is stopped and
    // its history entry written.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &services,
                     [&quitCoordinator](QSessionManager&) { quitCoordinator.finishRunningWorkNow(); });
    RedozuMac::RedozuMacAppDelegate delegate(services);
    std::optional<RedozuMac::RedozuTestHooks> hooks;
    if (instance) {
        QObject::connect(&*instance, &RedozuMac::RedozuSingleInstance::reopenRequested, &delegate,
                         &RedozuMac::RedozuMacAppDelegate::applicationShouldHandleReopen);
        if (RedozuMac::RedozuTestHooks::enabledInEnvironment()) {
            hooks.emplace(delegate, services);
            instance->setCommandHandler([&hooks](const QByteArray& command, RedozuMac::RedozuTestHooks::Answer answer) {
                if (command.startsWith("test ")) {
                    hooks->run(command.mid(5), std::move(answer));
                }
            });
        }
    }
    delegate.applicationDidFinishLaunching();
    const int status = QApplication::exec();
    boundTheTeardown(std::chrono::seconds(5));
    return status;
}
