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
// user can enter; a later launch finds it, asks it to show its dashboard and leaves once it has
// said "ok". A socket left by a crashed run answers nobody and is replaced. Only the same user's
// processes are trusted, on both ends: whatever another user's process says is ignored, and a
// message longer than `maximumMessageSize` ends the connection.
class RedozuSingleInstance : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype maximumMessageSize = 256;

    // Answers a command other than "reopen": called with the command and a function that sends
    // the one-line answer (usable later, while the connection lasts).
    using CommandHandler = std::function<void(const QByteArray& command, std::function<void(const QByteArray&)> answer)>;

    // What came of a launch's request to the running instance.
    enum class HandOff {
        handedOver,       // the running instance said "ok": this launch leaves
        nobodyListens,    // no instance runs: this launch becomes the one (listen())
        foreignListener,  // another user's process holds the socket: ignored, this launch runs and
                          // takes the socket over (the folder is the user's own)
        unconfirmed,      // the user's own listener never said "ok": this launch runs and takes
                          // the socket over, so that only the first launch after a hang waits
    };
    struct HandOffResult {
        HandOff outcome = HandOff::nobodyListens;
        QString reason;  // for the launch to print when it runs after all; empty otherwise
    };

    // `socketPath` is a full path inside a folder only this user can enter.
    explicit RedozuSingleInstance(QString socketPath, QObject* parent = nullptr);
    ~RedozuSingleInstance() override;

    // The socket in $XDG_RUNTIME_DIR when that is a private folder of the user's, else in a
    // private folder of the user's in the temporary folder. Nothing when neither can be had.
    // `notice` says why the runtime folder was passed over or why no folder could be had.
    static std::optional<QString> defaultSocketPath(QString* notice = nullptr);

    // Asks a running instance to show its dashboard; waits up to `confirmationMilliseconds` for
    // its "ok" (a first instance that is still starting answers once its event loop runs).
    HandOffResult handOffToRunningInstance(int confirmationMilliseconds = 10000);
    // Sends one command line to the running instance and returns its answer line; nothing when
    // nobody of this user's listens or no answer came in time.
    std::optional<QByteArray> sendCommand(const QByteArray& command, int timeoutMilliseconds);
    // Starts answering later launches, in place of whatever holds the socket now (a crashed run's
    // socket, another user's listener, a silent one of the user's own); false when the socket
    // cannot be made.
    bool listen();
    // A launch's start: hands off to the running instance, or, when that does not confirm or
    // nobody listens, listens in its place. The result says which, and why this launch runs.
    HandOffResult handOffOrListen(int confirmationMilliseconds = 10000);

    void setCommandHandler(CommandHandler handler) { commandHandler_ = std::move(handler); }

    const QString& socketPath() const { return socketPath_; }

signals:
    void reopenRequested();

private:
    // A connection to the socket's listener, refused (with `reason`) when that is not a process of
    // this user's.
    enum class Connection { own, nobody, foreign };
    Connection connectToOwnInstance(QLocalSocket& socket, int timeoutMilliseconds, QString* reason = nullptr) const;
    void acceptConnections();
    void readMessages(QLocalSocket* socket);

    QString socketPath_;
    QLocalServer* server_ = nullptr;
    CommandHandler commandHandler_;
};

}  // namespace RedozuMac
