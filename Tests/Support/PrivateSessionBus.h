#pragma once

// A session bus of the test's own: a dbus-daemon started for one test and ended with it, so
// D-Bus tests never reach the desktop's bus and need no dbus-run-session around the suite.
// Code under test takes the QDBusConnection it should use; tests pass connection().
//
// The bus runs as on a desktop: it activates the services installed on the machine (a
// document portal among them, which mounts a FUSE file system in the runtime folder). So that
// nothing of the test reaches the real session or outlives it, the bus and everything it starts
// get a runtime folder and home of their own in a temporary folder; at the end the shared
// clean-up (Tests/Support/end_private_session.sh) ends every process started there, unmounts
// what they mounted and removes the folder. A test of the desktop's absence asks for a bus that
// activates nothing (ServicesOnTheBus::none): on a machine with the portal installed, the bus
// would otherwise start it and answer for it.

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

enum class ServicesOnTheBus { installed, none };

class PrivateSessionBus {
public:
    explicit PrivateSessionBus(ServicesOnTheBus services = ServicesOnTheBus::installed)
    {
        if (!folder_.isValid() || !QDir().mkpath(runtimeFolder()) || !QDir().mkpath(folder_.filePath("home")) ||
            !QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            return;
        }
        folder_.setAutoRemove(false);  // the clean-up removes it, after unmounting what is inside
        daemon_.setProcessEnvironment(sessionEnvironment());
        daemon_.setProgram(QStringLiteral("dbus-daemon"));
        QStringList arguments{QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                              QStringLiteral("--print-address=1")};
        if (services == ServicesOnTheBus::none) {
            const QString configuration = writeConfigurationWithoutServices();
            if (configuration.isEmpty()) {
                return;
            }
            arguments.prepend(QStringLiteral("--config-file=") + configuration);
        } else {
            arguments.prepend(QStringLiteral("--session"));
        }
        daemon_.setArguments(arguments);
        daemon_.start();
        if (!daemon_.waitForStarted()) {
            return;
        }
        // The daemon prints its address as the first line once it listens.
        while (!daemon_.canReadLine()) {
            if (!daemon_.waitForReadyRead(10000)) {
                return;
            }
        }
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }

    ~PrivateSessionBus()
    {
        for (const QString& name : connectionNames_) {
            QDBusConnection::disconnectFromBus(name);
        }
        QStringList arguments{endPrivateSessionScript(), folder_.path()};
        if (daemon_.processId() > 0) {
            arguments.append(QString::number(daemon_.processId()));
        }
        QProcess::execute(QStringLiteral("bash"), arguments);
        daemon_.waitForFinished(5000);  // ended by the clean-up; collects it
    }

    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool isRunning() const { return !address_.isEmpty(); }
    const QString& address() const { return address_; }
    // The runtime folder of the bus and of every service it starts.
    QString runtimeFolder() const { return folder_.filePath(QStringLiteral("runtime")); }

    // A new connection to this bus; each call gives a separate peer (a test double and the code
    // under test should use different connections, as separate processes would).
    QDBusConnection connection()
    {
        const QString name = QStringLiteral("private-bus-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        connectionNames_.append(name);
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    // The shared clean-up in the source tree (ctest names the tree to every test program).
    static QString endPrivateSessionScript()
    {
        QString tree = qEnvironmentVariable("REDOZU_SOURCE_DIR");
#ifdef QT_TESTCASE_SOURCEDIR
        if (tree.isEmpty()) {
            tree = QStringLiteral(QT_TESTCASE_SOURCEDIR "/..");
        }
#endif
        return tree + QStringLiteral("/Tests/Support/end_private_session.sh");
    }

    // A session bus that listens in the runtime folder and offers no service to activate: its only
    // service folder is an empty one of its own.
    QString writeConfigurationWithoutServices() const
    {
        const QString services = folder_.filePath(QStringLiteral("no-services"));
        const QString path = folder_.filePath(QStringLiteral("bus.conf"));
        QFile file(path);
        if (!QDir().mkpath(services) || !file.open(QIODevice::WriteOnly)) {
            return {};
        }
        const QString text = QStringLiteral(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig>\n"
            "  <type>session</type>\n"
            "  <listen>unix:dir=%1</listen>\n"
            "  <auth>EXTERNAL</auth>\n"
            "  <servicedir>%2</servicedir>\n"
            "  <policy context=\"default\">\n"
            "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
            "    <allow eavesdrop=\"true\"/>\n"
            "    <allow own=\"*\"/>\n"
            "  </policy>\n"
            "</busconfig>\n")
                                 .arg(runtimeFolder().toHtmlEscaped(), services.toHtmlEscaped());
        return file.write(text.toUtf8()) >= 0 && file.flush() ? path : QString();
    }

    // The test's environment with the session's own folders and no display: an activated service
    // writes only inside the temporary folder and shows nothing on a real screen.
    QProcessEnvironment sessionEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString home = folder_.filePath(QStringLiteral("home"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"}) {
            environment.remove(QString::fromLatin1(name));
        }
        return environment;
    }

    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
    QStringList connectionNames_;
};
