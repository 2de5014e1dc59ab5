#include "RedozuMac/RedozuSingleInstance.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include <cstring>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace RedozuMac {
namespace {

TEST(RedozuSingleInstance, ASecondLaunchHandsOverToTheFirst)
{
    QTemporaryDir runtime;
    const QString path = runtime.filePath("redozu.socket");
    RedozuSingleInstance first(path);
    ASSERT_TRUE(first.listen());
    QSignalSpy reopened(&first, &RedozuSingleInstance::reopenRequested);

    // The second launch blocks while it waits for the answer, as a separate process would.
    QFuture<bool> second = QtConcurrent::run([path] { return RedozuSingleInstance(path).handOffToRunningInstance(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isFinished(); }, 10000));
    EXPECT_TRUE(second.result());
    EXPECT_EQ(reopened.count(), 1);
}

// A first instance still busy starting (its event loop not yet running) cannot answer in time;
// the second launch must leave all the same, and the request is taken once the first gets to it.
TEST(RedozuSingleInstance, ASecondLaunchLeavesWhenTheFirstIsTooBusyToAnswer)
{
    QTemporaryDir runtime;
    const QString path = runtime.filePath("redozu.socket");
    RedozuSingleInstance first(path);
    ASSERT_TRUE(first.listen());
    QSignalSpy reopened(&first, &RedozuSingleInstance::reopenRequested);

    QFuture<bool> second = QtConcurrent::run([path] { return RedozuSingleInstance(path).handOffToRunningInstance(100); });
    second.waitForFinished();  // the first's event loop does not run meanwhile
    EXPECT_TRUE(second.result());
    EXPECT_TRUE(QTest::qWaitFor([&] { return reopened.count() == 1; }, 10000));
}

TEST(RedozuSingleInstance, ASocketLeftByACrashedRunDoesNotStopTheNextStart)
{
    QTemporaryDir runtime;
    const QString path = runtime.filePath("redozu.socket");
    // A bound socket file that nobody listens on, as a killed process leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = path.toLocal8Bit();
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);

    RedozuSingleInstance next(path);
    EXPECT_FALSE(next.handOffToRunningInstance(500));
    EXPECT_TRUE(next.listen());
}

// The running instance keeps at most one short message: a longer one, with or without its line
// end, ends the connection unanswered, and a well-formed request afterwards is still heard.
TEST(RedozuSingleInstance, AnOverLongMessageEndsTheConnection)
{
    QTemporaryDir runtime;
    const QString path = runtime.filePath("redozu.socket");
    RedozuSingleInstance first(path);
    ASSERT_TRUE(first.listen());
    QSignalSpy reopened(&first, &RedozuSingleInstance::reopenRequested);

    for (const QByteArray& message : {QByteArray(4 * 1024 * 1024, 'x'),
                                      QByteArray(RedozuSingleInstance::maximumMessageSize + 1, 'x') + "reopen\n"}) {
        QLocalSocket sender;
        sender.connectToServer(path);
        ASSERT_TRUE(sender.waitForConnected(10000));
        sender.write(message);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                if (sender.state() != QLocalSocket::UnconnectedState) {
                    sender.waitForBytesWritten(0);
                }
                return sender.state() == QLocalSocket::UnconnectedState;
            },
            30000));
    }
    EXPECT_EQ(reopened.count(), 0);

    QFuture<bool> second = QtConcurrent::run([path] { return RedozuSingleInstance(path).handOffToRunningInstance(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isFinished(); }, 10000));
    EXPECT_EQ(reopened.count(), 1);
}

// Other commands reach the handler, and its answer goes back on the same connection.
TEST(RedozuSingleInstance, ACommandIsAnsweredByItsHandler)
{
    QTemporaryDir runtime;
    const QString path = runtime.filePath("redozu.socket");
    RedozuSingleInstance first(path);
    ASSERT_TRUE(first.listen());
    QByteArray received;
    first.setCommandHandler([&received](const QByteArray& command, auto answer) {
        received = command;
        answer("done");
    });
    QFuture<std::optional<QByteArray>> second =
        QtConcurrent::run([path] { return RedozuSingleInstance(path).sendCommand("test tray-quit", 10000); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isFinished(); }, 20000));
    EXPECT_EQ(received, "test tray-quit");
    EXPECT_EQ(second.result(), std::optional<QByteArray>("done"));
}

// Without $XDG_RUNTIME_DIR the socket's folder is a private one of the user's; a folder someone
// else made or opened up (where another user could listen in our place) is not used.
TEST(RedozuSingleInstance, TheSocketFolderIsPrivateWithoutARuntimeFolder)
{
    QTemporaryDir temporary;
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTemporary = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", temporary.path().toLocal8Bit());
    const QString folder = temporary.filePath(QStringLiteral("redozu-") + QString::number(::getuid()));

    const std::optional<QString> made = RedozuSingleInstance::defaultSocketPath();
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(*made, folder + "/redozu.socket");
    EXPECT_EQ(QFile::permissions(folder) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                             QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());

    // Squatted: the folder is open to everyone and a listener waits in it.
    ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), 0777), 0);
    QLocalServer squatter;
    ASSERT_TRUE(squatter.listen(folder + "/redozu.socket"));
    QString problem;
    EXPECT_FALSE(RedozuSingleInstance::defaultSocketPath(&problem).has_value());
    EXPECT_TRUE(problem.contains(temporary.path())) << problem.toStdString();

    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("TMPDIR", savedTemporary);
    if (savedRuntime.isNull()) {
        qunsetenv("XDG_RUNTIME_DIR");
    }
    if (savedTemporary.isNull()) {
        qunsetenv("TMPDIR");
    }
}

}  // namespace
}  // namespace RedozuMac
