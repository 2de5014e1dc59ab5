#include "RedozuMac/RedozuSingleInstance.h"

#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include <cstring>

#include <gtest/gtest.h>

#include <sys/socket.h>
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

}  // namespace
}  // namespace RedozuMac
