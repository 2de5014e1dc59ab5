#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace RedozuMac {

// One running application per user. The running instance holds a lock on a file beside its
// socket, in a folder only the user can enter, for as long as it runs. A launch takes that lock
// first: when it gets it, no instance runs, and it listens on the socket at once in place of
// whatever is there (a crashed run's socket, a silent listener), without asking it anything. When
// the lock is held, the launch asks the holder to show its dashboard and leaves, whether it said
// "ok" in time or not: two instances never run on one home. Only the same user's processes are
// trusted, on both ends: whatever another user's process says is ignored, and a message longer
// than `maximumMessageSize` ends the connection.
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
        unconfirmed,      // the user's own listener never said "ok" where no lock could be had:
                          // this launch runs and takes the socket over, so that only the first
                          // launch after a hang waits
        notAnswering,     // the running instance holds the lock but did not say "ok" in time:
                          // this launch does not run; it says so until the instance answers the
                          // request it still holds (runningInstanceAnswered), as a running
                          // instance busy starting does once its event loop turns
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
    // A launch's start: takes the instance lock and listens, or hands off to the instance that
    // holds it, waiting up to `confirmationMilliseconds` for its "ok". Only where no lock file can
    // be had does it fall back to asking whoever listens (waiting up to `unlockedConfirmationMilliseconds`)
    // and listening in its place when that does not confirm. The result says which, and why this
    // launch runs or leaves.
    HandOffResult handOffOrListen(int confirmationMilliseconds = 1000, int unlockedConfirmationMilliseconds = 10000);
    // True while this object holds the instance lock.
    bool holdsInstanceLock() const { return lockFile_ >= 0; }
    // The lock file beside the socket.
    QString lockPath() const;

    void setCommandHandler(CommandHandler handler) { commandHandler_ = std::move(handler); }

    const QString& socketPath() const { return socketPath_; }

signals:
    void reopenRequested();
    // After notAnswering: the running instance has now said "ok" to this launch's request.
    void runningInstanceAnswered();

private:
    // A connection to the socket's listener, refused (with `reason`) when that is not a process of
    // this user's.
    enum class Connection { own, nobody, foreign };
    Connection connectToOwnInstance(QLocalSocket& socket, int timeoutMilliseconds, QString* reason = nullptr) const;
    // Takes the instance lock when no running instance holds it.
    enum class Lock { taken, heldByAnother, unavailable };
    Lock takeInstanceLock();
    // Asks the lock's holder to show its dashboard until it says "ok" or the time is up; the
    // holder may be between taking the lock and listening, so a refused connection is tried again.
    // A request that got no "ok" in time stays open (awaitLateAnswer) for a later one.
    bool askLockHolder(int confirmationMilliseconds);
    void awaitLateAnswer(QLocalSocket* socket);
    void acceptConnections();
    void readMessages(QLocalSocket* socket);

    QString socketPath_;
    int lockFile_ = -1;
    QLocalServer* server_ = nullptr;
    CommandHandler commandHandler_;
};

}  // namespace RedozuMac
