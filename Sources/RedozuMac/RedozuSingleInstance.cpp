#include "RedozuMac/RedozuSingleInstance.h"

#include "Platform/Environment/PrivateRuntimeFolder.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <unistd.h>

namespace RedozuMac {
namespace {

constexpr QByteArrayView reopenMessage = "reopen\n";
constexpr QByteArrayView acknowledgement = "ok\n";

QString folderProblemText(const Platform::SystemError& error, const QString& folder)
{
    return QStringLiteral("the folder for the single-instance socket cannot be used safely (%1): %2")
        .arg(QString::fromStdString(error.description()), folder);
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
}

std::optional<QString> RedozuSingleInstance::defaultSocketPath(QString* problem)
{
    const std::string runtime = qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString();
    const std::string temporary = QDir::tempPath().toStdString();
    const auto folder = Platform::privateRuntimeFolder(runtime, temporary, "redozu", ::getuid());
    if (!folder) {
        if (problem != nullptr) {
            *problem = folderProblemText(folder.error(), QString::fromStdString(temporary));
        }
        return std::nullopt;
    }
    return QString::fromStdString(*folder) + QStringLiteral("/redozu.socket");
}

std::optional<QByteArray> RedozuSingleInstance::sendCommand(const QByteArray& command, int timeoutMilliseconds)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(timeoutMilliseconds)) {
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

bool RedozuSingleInstance::handOffToRunningInstance(int timeoutMilliseconds)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(timeoutMilliseconds)) {
        return false;
    }
    socket.write(reopenMessage.data(), reopenMessage.size());
    if (!socket.waitForBytesWritten(timeoutMilliseconds)) {
        return false;
    }
    // Someone accepted the connection and holds the request, so an instance runs: a busy one (still
    // building its window, say) reads it when its event loop comes round, even after this process
    // has gone. Waiting for its answer only lets it read the request while we are still here;
    // without the answer this launch must still leave, or it would take the socket over and run
    // as a second instance.
    while (socket.bytesAvailable() < acknowledgement.size() && socket.waitForReadyRead(timeoutMilliseconds)) {
    }
    return true;
}

bool RedozuSingleInstance::listen()
{
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_)) {
        // Nobody answered on it (handOffToRunningInstance came first), so it is a crashed run's.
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
