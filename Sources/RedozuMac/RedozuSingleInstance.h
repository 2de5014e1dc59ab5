#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace RedozuMac {

// One running application per user. The first launch listens on a socket in a folder only the
// user can enter; a later launch finds it, asks it to show its dashboard and leaves. A socket
// left by a crashed run answers nobody and is replaced. Only the same user's processes are
// heard, and a message longer than `maximumMessageSize` ends the connection.
class RedozuSingleInstance : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype maximumMessageSize = 256;

    // Answers a command other than "reopen": called with the command and a function that sends
    // the one-line answer (usable later, while the connection lasts).
    using CommandHandler = std::function<void(const QByteArray& command, std::function<void(const QByteArray&)> answer)>;

    // `socketPath` is a full path inside a folder only this user can enter.
    explicit RedozuSingleInstance(QString socketPath, QObject* parent = nullptr);
    ~RedozuSingleInstance() override;

    // The socket in $XDG_RUNTIME_DIR, else in a private folder of the user's in the temporary
    // folder. Nothing when no such folder can be had (`problem` then says why).
    static std::optional<QString> defaultSocketPath(QString* problem = nullptr);

    // True when a running instance accepted the reopen request (answered or not yet); this process
    // should then exit. False when nobody listens on the socket.
    bool handOffToRunningInstance(int timeoutMilliseconds = 2000);
    // Sends one command line to the running instance and returns its answer line; nothing when
    // nobody listens or no answer came in time.
    std::optional<QByteArray> sendCommand(const QByteArray& command, int timeoutMilliseconds);
    // Starts answering later launches; false when the socket cannot be made.
    bool listen();

    void setCommandHandler(CommandHandler handler) { commandHandler_ = std::move(handler); }

    const QString& socketPath() const { return socketPath_; }

signals:
    void reopenRequested();

private:
    void acceptConnections();
    void readMessages(QLocalSocket* socket);

    QString socketPath_;
    QLocalServer* server_ = nullptr;
    CommandHandler commandHandler_;
};

}  // namespace RedozuMac
