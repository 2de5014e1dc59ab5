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
// what they mounted and removes the folder.

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUuid>

class PrivateSessionBus {
public:
    PrivateSessionBus()
    {
        if (!folder_.isValid() || !QDir().mkpath(runtimeFolder()) || !QDir().mkpath(folder_.filePath("home")) ||
            !QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            return;
        }
        folder_.setAutoRemove(false);  // the clean-up removes it, after unmounting what is inside
        daemon_.setProcessEnvironment(sessionEnvironment());
        daemon_.setProgram(QStringLiteral("dbus-daemon"));
        daemon_.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                              QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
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
