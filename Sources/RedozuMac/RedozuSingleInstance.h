#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace RedozuMac {

// One running application per user. The first launch listens on a socket in the user's runtime
// folder; a later launch finds it, asks it to show its dashboard and leaves. A socket left by a
// crashed run answers nobody and is replaced.
class RedozuSingleInstance : public QObject {
    Q_OBJECT

public:
    // `socketPath` is a full path inside a folder only this user can enter.
    explicit RedozuSingleInstance(QString socketPath, QObject* parent = nullptr);
    ~RedozuSingleInstance() override;

    // The socket in $XDG_RUNTIME_DIR, else in the temporary folder under the user's id.
    static QString defaultSocketPath();

    // True when a running instance accepted the reopen request (answered or not yet); this process
    // should then exit. False when nobody listens on the socket.
    bool handOffToRunningInstance(int timeoutMilliseconds = 2000);
    // Starts answering later launches; false when the socket cannot be made.
    bool listen();

    const QString& socketPath() const { return socketPath_; }

signals:
    void reopenRequested();

private:
    void acceptConnections();

    QString socketPath_;
    QLocalServer* server_ = nullptr;
};

}  // namespace RedozuMac
