#include "RedozuMac/RedozuSingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include <cstdio>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace RedozuMac {
namespace {

using HandOff = RedozuSingleInstance::HandOff;

// A second launch, which blocks while it waits for the answer as a separate process would.
QFuture<HandOff> handOffInBackground(const QString& path)
{
    return QtConcurrent::run([path] { return RedozuSingleInstance(path).handOffToRunningInstance().outcome; });
}

// The helper that plays another user's process at the socket (only root can become another user).
QProcess* startForeignPeer(QObject* parent, const char* mode, const QString& path, uid_t uid)
{
    auto* peer = new QProcess(parent);
    peer->start(QStringLiteral(REDOZU_FOREIGN_SOCKET_PEER), {QString::fromLatin1(mode), path, QString::number(uid)});
    return peer;
}

constexpr uid_t nobody = 65534;

// Whether every folder from the root down to `path` lets other users pass (search permission for
// others), so a process of another user can reach what lies inside.
bool otherUsersCanPassTo(const QString& path)
{
    QString walked;
    for (const QString& component : QDir::cleanPath(path).split(u'/', Qt::SkipEmptyParts)) {
        walked += u'/' + component;
        struct stat status{};
        if (::stat(walked.toLocal8Bit().constData(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) {
            return false;
        }
    }
    return true;
}

// A folder of the test's own that another user can reach. The suite's temporary folder lies inside
// the checkout, and a checkout may sit under a folder closed to others (root's own home, a private
// home folder), so a test that plays another user makes its folder under the system's temporary
// folder instead. Empty when even that cannot be reached by others.
std::unique_ptr<QTemporaryDir> folderOtherUsersCanReach()
{
    const QString systemTemporary = QString::fromLocal8Bit(P_tmpdir);
    if (!otherUsersCanPassTo(systemTemporary)) {
        return nullptr;
    }
    auto folder = std::make_unique<QTemporaryDir>(systemTemporary + QStringLiteral("/redozu-other-user-XXXXXX"));
    return folder->isValid() ? std::move(folder) : nullptr;
}

// A bare socket bound at `path`, as a process leaves it: nobody reads it.
int boundSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = path.toLocal8Bit();
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return fd;
}

TEST(RedozuSingleInstance, ASecondLaunchHandsOverToTheFirst)
{
    QTemporaryDir runtime;
    const QString path = runtime.filePath("redozu.socket");
    RedozuSingleInstance first(path);
    ASSERT_TRUE(first.listen());
    QSignalSpy reopened(&first, &RedozuSingleInstance::reopenRequested);

    // The second launch blocks while it waits for the answer, as a separate process would.
    QFuture<HandOff> second = handOffInBackground(path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isFinished(); }, 20000));
    EXPECT_EQ(second.result(), HandOff::handedOver);
    EXPECT_EQ(reopened.count(), 1);
}

// A listener of the user's own that never says "ok" (hung, or still busy starting) does not make
// the launch vanish: it runs and says why.
TEST(RedozuSingleInstance, ALaunchWithoutTheFirstsConfirmationRunsAndSaysWhy)
{
    QTemporaryDir runtime;
    const QString path = runtime.filePath("redozu.socket");
    RedozuSingleInstance first(path);
    ASSERT_TRUE(first.listen());

    // The first's event loop does not run meanwhile, so it cannot answer.
    const RedozuSingleInstance::HandOffResult result = RedozuSingleInstance(path).handOffToRunningInstance(100);
    EXPECT_EQ(result.outcome, HandOff::unconfirmed);
    EXPECT_TRUE(result.reason.contains(path)) << result.reason.toStdString();
}

// A launch's whole start, as a separate process makes it.
QFuture<HandOff> launchInBackground(const QString& path)
{
    return QtConcurrent::run([path] { return RedozuSingleInstance(path).handOffOrListen().outcome; });
}

// Whether anyone ever connected to the bare listening socket `fd` (it never accepts).
bool connectedTo(int fd)
{
    const int accepted = ::accept4(fd, nullptr, nullptr, SOCK_NONBLOCK);
    if (accepted >= 0) {
        ::close(accepted);
    }
    return accepted >= 0;
}

// A listener of the user's own that accepts and never answers (a hung program, not an instance):
// the launch takes the instance lock, so it knows no instance runs, and listens in its place at
// once without asking it anything; a second launch finds the first and hands over, so one instance
// runs. The silent listener is a bare socket that is never read.
TEST(RedozuSingleInstance, ASilentListenerIsPassedOverAtOnceAndTheNextLaunchFindsTheFirst)
{
    QTemporaryDir runtime;
    const QString path = runtime.filePath("redozu.socket");
    const int silent = boundSocket(path);
    ASSERT_EQ(::listen(silent, 8), 0);
    ::fcntl(silent, F_SETFL, O_NONBLOCK);

    RedozuSingleInstance first(path);
    const RedozuSingleInstance::HandOffResult started = first.handOffOrListen();
    EXPECT_EQ(started.outcome, HandOff::nobodyListens);
    EXPECT_TRUE(first.holdsInstanceLock());
    EXPECT_FALSE(connectedTo(silent)) << "the silent listener was asked, and waited for";
    QSignalSpy reopened(&first, &RedozuSingleInstance::reopenRequested);

    QFuture<HandOff> second = launchInBackground(path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isFinished(); }, 60000));
    EXPECT_EQ(second.result(), HandOff::handedOver);
    EXPECT_EQ(reopened.count(), 1);
    EXPECT_FALSE(connectedTo(silent));
    ::close(silent);
}

// While the instance that holds the lock does not answer (busy starting, or hung), a launch never
// becomes a second instance: it says so, and learns of the answer when the instance gives it.
// The same when the holder has not begun to listen yet.
TEST(RedozuSingleInstance, ALaunchWhileTheInstanceDoesNotAnswerNeverRunsASecond)
{
    QTemporaryDir runtime;
    const QString path = runtime.filePath("redozu.socket");
    RedozuSingleInstance first(path);
    ASSERT_EQ(first.handOffOrListen().outcome, HandOff::nobodyListens);

    // This thread is the first's: its event loop does not turn while the launch waits.
    RedozuSingleInstance launch(path);
    const RedozuSingleInstance::HandOffResult result = launch.handOffOrListen(200);
    EXPECT_EQ(result.outcome, HandOff::notAnswering);
    EXPECT_TRUE(result.reason.contains(path)) << result.reason.toStdString();
    EXPECT_FALSE(launch.holdsInstanceLock());
    QSignalSpy answered(&launch, &RedozuSingleInstance::runningInstanceAnswered);
    QSignalSpy reopened(&first, &RedozuSingleInstance::reopenRequested);
    EXPECT_TRUE(answered.wait(20000)) << "the request waited for the instance";
    EXPECT_EQ(reopened.count(), 1);

    QTemporaryDir quiet;
    RedozuSingleInstance holder(quiet.filePath("redozu.socket"));
    const int held = ::open(holder.lockPath().toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    RedozuSingleInstance early(quiet.filePath("redozu.socket"));
    EXPECT_EQ(early.handOffOrListen(100).outcome, HandOff::notAnswering);
    EXPECT_FALSE(QFile::exists(quiet.filePath("redozu.socket"))) << "it did not listen in the holder's place";
    ::close(held);
}

TEST(RedozuSingleInstance, ASocketLeftByACrashedRunDoesNotStopTheNextStart)
{
    QTemporaryDir runtime;
    const QString path = runtime.filePath("redozu.socket");
    // A bound socket file that nobody listens on, as a killed process leaves it.
    ::close(boundSocket(path));

    RedozuSingleInstance next(path);
    EXPECT_EQ(next.handOffToRunningInstance(500).outcome, HandOff::nobodyListens);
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

    QFuture<HandOff> second = handOffInBackground(path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isFinished(); }, 20000));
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

// Another user's process listening on the socket path (a root-made socket that user holds, as in a
// folder others can write) is told nothing and believed in nothing: the launch runs, says whose
// listener it met, and takes the socket over, so the user's next launch finds it.
TEST(RedozuSingleInstance, AnotherUsersListenerIsNotBelieved)
{
    if (::getuid() != 0) {
        GTEST_SKIP() << "only root can run a listener as another user";
    }
    QTemporaryDir runtime;
    const QString path = runtime.filePath("redozu.socket");
    QObject owner;
    QProcess* squatter = startForeignPeer(&owner, "listen", path, nobody);
    ASSERT_TRUE(squatter->waitForReadyRead(20000)) << squatter->readAllStandardError().toStdString();
    ASSERT_EQ(squatter->readLine().trimmed(), "listening");

    RedozuSingleInstance launch(path);
    const RedozuSingleInstance::HandOffResult result = launch.handOffToRunningInstance();
    EXPECT_EQ(result.outcome, HandOff::foreignListener);
    EXPECT_TRUE(result.reason.contains(QStringLiteral("user id 65534"))) << result.reason.toStdString();
    EXPECT_EQ(launch.sendCommand("test tray-quit", 2000), std::nullopt);

    ASSERT_TRUE(launch.listen());
    QSignalSpy reopened(&launch, &RedozuSingleInstance::reopenRequested);
    QFuture<HandOff> next = handOffInBackground(path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return next.isFinished(); }, 20000));
    EXPECT_EQ(next.result(), HandOff::handedOver);
    EXPECT_EQ(reopened.count(), 1);
    squatter->terminate();
    squatter->waitForFinished();
}

// The running instance answers its own user's request and drops another user's unanswered, even
// when the socket itself is open to everyone.
TEST(RedozuSingleInstance, AnotherUsersRequestIsDroppedUnanswered)
{
    if (::getuid() != 0) {
        GTEST_SKIP() << "only root can connect as another user";
    }
    const std::unique_ptr<QTemporaryDir> runtime = folderOtherUsersCanReach();
    if (!runtime) {
        GTEST_SKIP() << "no folder another user can reach: " << P_tmpdir << " or a folder above it is closed to others";
    }
    const QString path = runtime->filePath("redozu.socket");
    RedozuSingleInstance first(path);
    ASSERT_TRUE(first.listen());
    ASSERT_EQ(::chmod(runtime->path().toLocal8Bit().constData(), 0711), 0);
    ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), 0777), 0);
    QSignalSpy reopened(&first, &RedozuSingleInstance::reopenRequested);

    const struct {
        uid_t uid;
        QByteArray answer;
        int reopens;
    } cases[] = {{nobody, "", 0}, {::getuid(), "ok\n", 1}};
    for (const auto& c : cases) {
        QObject owner;
        QProcess* peer = startForeignPeer(&owner, "ask", path, c.uid);
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer->state() == QProcess::NotRunning; }, 20000)) << c.uid;
        EXPECT_EQ(peer->exitCode(), 0) << peer->readAllStandardError().toStdString();
        EXPECT_EQ(peer->readAllStandardOutput(), c.answer) << c.uid;
        EXPECT_EQ(reopened.count(), c.reopens) << c.uid;
    }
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

    // A runtime folder others can write to (a 1777 folder, as /tmp) is passed over for the private
    // one, and the launch is told why.
    const QString shared = temporary.filePath(QStringLiteral("shared-runtime"));
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(::chmod(shared.toLocal8Bit().constData(), 01777), 0);
    qputenv("XDG_RUNTIME_DIR", shared.toLocal8Bit());
    QString notice;
    EXPECT_EQ(RedozuSingleInstance::defaultSocketPath(&notice), std::optional<QString>(folder + "/redozu.socket"));
    EXPECT_TRUE(notice.contains(shared) && notice.contains(QStringLiteral("open to other users")))
        << notice.toStdString();
    qunsetenv("XDG_RUNTIME_DIR");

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
