#include "RedozuMac/RedozuSingleInstance.h"

#include "Platform/Environment/PrivateRuntimeFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QFileInfo>
#include <QPointer>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace RedozuMac {
namespace {

constexpr QByteArrayView reopenMessage = "reopen\n";
constexpr QByteArrayView acknowledgement = "ok\n";
// A local socket connects at once when someone listens; this only bounds a stuck kernel queue.
constexpr int connectionMilliseconds = 2000;

QString folderProblemText(const Platform::SystemError& error, const QString& folder)
{
    return QStringLiteral("the folder for the single-instance socket cannot be used safely (%1): %2")
        .arg(QString::fromStdString(error.description()), folder);
}

QString runtimeFolderPassedOverText(const std::string& runtime, Platform::PrivateFolderProblem problem,
                                    const QString& socketPath)
{
    return QStringLiteral("XDG_RUNTIME_DIR (%1) is %2, so the single-instance socket is %3 instead")
        .arg(QString::fromStdString(runtime), QString::fromStdString(Platform::privateFolderProblemText(problem)),
             socketPath);
}

}  // namespace

RedozuSingleInstance::RedozuSingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath))
{
}

RedozuSingleInstance::~RedozuSingleInstance()
{
    if (server_ != nullptr) {
        server_->close();
    }
    if (lockFile_ >= 0) {
        ::close(lockFile_);
    }
}

QString RedozuSingleInstance::lockPath() const
{
    return QFileInfo(socketPath_).dir().filePath(QStringLiteral("redozu.lock"));
}

RedozuSingleInstance::Lock RedozuSingleInstance::takeInstanceLock()
{
    if (lockFile_ >= 0) {
        return Lock::taken;
    }
    // Not inherited by the programs the instance starts (a system monitor), which would otherwise
    // keep the lock after it ends.
    const int file = ::open(lockPath().toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0) {
        return Lock::unavailable;
    }
    if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(file);
        return error == EWOULDBLOCK ? Lock::heldByAnother : Lock::unavailable;
    }
    lockFile_ = file;
    return Lock::taken;
}

bool RedozuSingleInstance::askLockHolder(int confirmationMilliseconds)
{
    const QDeadlineTimer deadline(confirmationMilliseconds);
    do {
        auto* socket = new QLocalSocket(this);
        if (connectToOwnInstance(*socket, static_cast<int>(deadline.remainingTime())) != Connection::own) {
            delete socket;
            // Not listening yet (it took the lock a moment ago), or the socket is not its own yet.
            QThread::msleep(20);
            continue;
        }
        socket->write(reopenMessage.data(), reopenMessage.size());
        socket->waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
        while (socket->bytesAvailable() < acknowledgement.size() &&
               socket->waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
        }
        if (socket->bytesAvailable() >= acknowledgement.size()) {
            const bool answered = socket->read(acknowledgement.size()) == acknowledgement.toByteArray();
            delete socket;
            return answered;
        }
        if (socket->state() == QLocalSocket::ConnectedState) {
            // The request waits in the instance's queue; asking again would only repeat it.
            awaitLateAnswer(socket);
            return false;
        }
        delete socket;
    } while (!deadline.hasExpired());
    return false;
}

void RedozuSingleInstance::awaitLateAnswer(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->bytesAvailable() < acknowledgement.size()) {
            return;
        }
        if (socket->read(acknowledgement.size()) == acknowledgement.toByteArray()) {
            emit runningInstanceAnswered();
        }
        socket->abort();
    });
}

std::optional<QString> RedozuSingleInstance::defaultSocketPath(QString* notice)
{
    const std::string runtime = qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString();
    const std::string temporary = QDir::tempPath().toStdString();
    auto runtimeProblem = Platform::PrivateFolderProblem::none;
    const auto folder = Platform::privateRuntimeFolder(runtime, temporary, "redozu", ::getuid(), &runtimeProblem);
    if (!folder) {
        if (notice != nullptr) {
            *notice = folderProblemText(folder.error(), QString::fromStdString(temporary));
        }
        return std::nullopt;
    }
    const QString path = QString::fromStdString(*folder) + QStringLiteral("/redozu.socket");
    if (runtimeProblem != Platform::PrivateFolderProblem::none && notice != nullptr) {
        *notice = runtimeFolderPassedOverText(runtime, runtimeProblem, path);
    }
    return path;
}

RedozuSingleInstance::Connection RedozuSingleInstance::connectToOwnInstance(QLocalSocket& socket,
                                                                            int timeoutMilliseconds,
                                                                            QString* reason) const
{
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(timeoutMilliseconds)) {
        return Connection::nobody;
    }
    // The kernel's word on who listens, not the folder's permissions: another user's listener is
    // never told anything nor believed.
    const auto peer = Platform::localSocketPeerUser(static_cast<int>(socket.socketDescriptor()));
    if (peer && *peer == ::getuid()) {
        return Connection::own;
    }
    socket.abort();
    if (reason != nullptr) {
        const QString who = peer ? QStringLiteral("user id %1").arg(*peer) : QStringLiteral("an unknown user");
        *reason = QStringLiteral("the single-instance socket %1 is held by a process of %2, not of this user; "
                                 "starting without it")
                      .arg(socketPath_, who);
    }
    return Connection::foreign;
}

std::optional<QByteArray> RedozuSingleInstance::sendCommand(const QByteArray& command, int timeoutMilliseconds)
{
    QLocalSocket socket;
    if (connectToOwnInstance(socket, timeoutMilliseconds) != Connection::own) {
        return std::nullopt;
    }
    socket.write(command + '\n');
    if (!socket.waitForBytesWritten(timeoutMilliseconds)) {
        return std::nullopt;
    }
    while (!socket.canReadLine() && socket.waitForReadyRead(timeoutMilliseconds)) {
    }
    if (!socket.canReadLine()) {
        return std::nullopt;
    }
    return socket.readLine().trimmed();
}

RedozuSingleInstance::HandOffResult RedozuSingleInstance::handOffToRunningInstance(int confirmationMilliseconds)
{
    QLocalSocket socket;
    HandOffResult result;
    switch (connectToOwnInstance(socket, connectionMilliseconds, &result.reason)) {
    case Connection::nobody:
        return {HandOff::nobodyListens, {}};
    case Connection::foreign:
        result.outcome = HandOff::foreignListener;
        return result;
    case Connection::own:
        break;
    }
    // Only the running instance's "ok" lets this launch leave: a listener that accepts and stays
    // silent (hung, or not what it seems) must not make every launch vanish.
    socket.write(reopenMessage.data(), reopenMessage.size());
    const QDeadlineTimer deadline(confirmationMilliseconds);
    socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
    while (socket.bytesAvailable() < acknowledgement.size() &&
           socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
    }
    if (socket.read(acknowledgement.size()) == acknowledgement.toByteArray()) {
        return {HandOff::handedOver, {}};
    }
    return {HandOff::unconfirmed,
            QStringLiteral("the running instance at %1 did not confirm the request within %2 ms; starting another")
                .arg(socketPath_)
                .arg(confirmationMilliseconds)};
}

RedozuSingleInstance::HandOffResult RedozuSingleInstance::handOffOrListen(int confirmationMilliseconds,
                                                                           int unlockedConfirmationMilliseconds)
{
    switch (takeInstanceLock()) {
    case Lock::taken:
        // No instance runs: whatever listens on the socket is not one, and is not asked (a silent
        // listener would cost the wait).
        if (!listen()) {
            return {HandOff::nobodyListens,
                    QStringLiteral("the single-instance socket %1 could not be made; later launches will not find "
                                   "this one")
                        .arg(socketPath_)};
        }
        return {HandOff::nobodyListens, {}};
    case Lock::heldByAnother:
        if (askLockHolder(confirmationMilliseconds)) {
            return {HandOff::handedOver, {}};
        }
        return {HandOff::notAnswering,
                QStringLiteral("Redozu is already running (it holds %1) but did not answer at %2 within %3 ms")
                    .arg(lockPath(), socketPath_)
                    .arg(confirmationMilliseconds)};
    case Lock::unavailable:
        break;
    }
    HandOffResult result = handOffToRunningInstance(unlockedConfirmationMilliseconds);
    // A listener that did not confirm is left without the socket: the next launch finds this one
    // instead of waiting for it again.
    if (result.outcome != HandOff::handedOver) {
        listen();
    }
    return result;
}

bool RedozuSingleInstance::listen()
{
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_)) {
        // Nobody of this user's confirmed on it (handOffToRunningInstance came first), so it is a
        // crashed run's, another user's or a silent one's: the folder is ours, the socket is
        // replaced. A silent listener keeps its own connection but is never found again.
        QLocalServer::removeServer(socketPath_);
        if (!server_->listen(socketPath_)) {
            return false;
        }
    }
    connect(server_, &QLocalServer::newConnection, this, &RedozuSingleInstance::acceptConnections);
    return true;
}

void RedozuSingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Another user's process is never heard, whatever the folder's permissions say.
        const auto peer = Platform::localSocketPeerUser(static_cast<int>(socket->socketDescriptor()));
        if (!peer || *peer != ::getuid()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Never buffer more than one short message: a line longer than the limit ends the
        // connection.
        socket->setReadBufferSize(maximumMessageSize + 1);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessages(socket); });
    }
}

void RedozuSingleInstance::readMessages(QLocalSocket* socket)
{
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine(maximumMessageSize + 1);
        if (!line.endsWith('\n')) {
            socket->abort();
            return;
        }
        if (line == reopenMessage.toByteArray()) {
            socket->write(acknowledgement.data(), acknowledgement.size());
            socket->flush();
            emit reopenRequested();
        } else if (commandHandler_) {
            QPointer<QLocalSocket> connection(socket);
            commandHandler_(line.trimmed(), [connection](const QByteArray& answer) {
                if (connection) {
                    connection->write(answer + '\n');
                    connection->flush();
                }
            });
        }
    }
    if (socket->bytesAvailable() > maximumMessageSize) {
        socket->abort();
    }
}

}  // namespace RedozuMac
