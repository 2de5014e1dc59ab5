#pragma once

// A session bus of the test's own: a dbus-daemon started for one test and ended with it, so
// D-Bus tests never reach the desktop's bus and need no dbus-run-session around the suite.
// Code under test takes the QDBusConnection it should use; tests pass connection().

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QUuid>

class PrivateSessionBus {
public:
    PrivateSessionBus()
    {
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
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000)) {
            daemon_.kill();
            daemon_.waitForFinished();
        }
    }

    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool isRunning() const { return !address_.isEmpty(); }
    const QString& address() const { return address_; }

    // A new connection to this bus; each call gives a separate peer (a test double and the code
    // under test should use different connections, as separate processes would).
    QDBusConnection connection()
    {
        const QString name = QStringLiteral("private-bus-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        connectionNames_.append(name);
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QProcess daemon_;
    QString address_;
    QStringList connectionNames_;
};
