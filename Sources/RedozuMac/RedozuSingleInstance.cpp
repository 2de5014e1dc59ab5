#include "RedozuMac/RedozuSingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace RedozuMac {
namespace {

constexpr QByteArrayView reopenMessage = "reopen\n";
constexpr QByteArrayView acknowledgement = "ok\n";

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

QString RedozuSingleInstance::defaultSocketPath()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(QString::fromLocal8Bit(runtime)).exists()) {
        return QString::fromLocal8Bit(runtime) + QStringLiteral("/redozu.socket");
    }
    return QDir::tempPath() + QStringLiteral("/redozu-") + QString::number(getuid()) + QStringLiteral(".socket");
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
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == reopenMessage.toByteArray()) {
                    socket->write(acknowledgement.data(), acknowledgement.size());
                    socket->flush();
                    emit reopenRequested();
                }
            }
        });
    }
}

}  // namespace RedozuMac
