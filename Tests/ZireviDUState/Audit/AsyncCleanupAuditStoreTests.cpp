/*
 * Checks an audit log store that answers through callbacks: one shared instance serves each file,
 * answers reach the receiver's thread in the order of the requests, and an entry is written even
 * if nobody is left to hear about it. Requests return at once and answers arrive through the event
 * loop, so the tests have to run that loop before they look at what came back.
 */
#include "CleanerCore/Audit/AuditFixtures.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Support/FixtureTree.h"
#include "ZireviDU/State/Audit/AsyncCleanupAuditStore.h"

#include <QCoreApplication>
#include <QThread>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace AuditFixtures;
using ZireviDU::AsyncCleanupAuditStore;
using TestSupport::FixtureTree;

namespace {

Platform::FileURL logURL(const FixtureTree& tree, const std::string& name = "cleanup-audit-log.json")
{
    return Platform::FileURL::fileURLWithPath(tree.path("data/Redozu/" + name));
}

}  // namespace

TEST(AsyncCleanupAuditStore, OneInstancePerFile)
{
    FixtureTree tree;
    // The link gives the same log a second spelling. Stores matched by path text alone would be
    // two, each writing the one file without knowing of the other. The log has not been written
    // yet, so the match cannot rest on an existing file.
    tree.directory("data/Redozu").link("alias", tree.path("data"));
    const auto& fileSystem = Platform::systemFileSystem();
    // All three pointers are held until the comparison, so a released store's address cannot be
    // reused and look like a match.
    auto first = AsyncCleanupAuditStore::shared(logURL(tree), fileSystem);
    auto again = AsyncCleanupAuditStore::shared(
        Platform::FileURL::fileURLWithPath(tree.path("alias/Redozu/cleanup-audit-log.json")), fileSystem);
    auto other = AsyncCleanupAuditStore::shared(logURL(tree, "other.json"), fileSystem);
    EXPECT_EQ(first.get(), again.get());
    EXPECT_NE(first.get(), other.get());
}

TEST(AsyncCleanupAuditStore, AnswersOnTheReceiversThreadInTheOrderAsked)
{
    FixtureTree tree;
    auto store = AsyncCleanupAuditStore::shared(logURL(tree), Platform::systemFileSystem());
    QObject receiver;
    std::vector<std::string> answers;
    // Each check is and-ed in, so a single answer on the wrong thread leaves the flag false to the
    // end.
    bool onMainThread = true;
    const auto older = entryAt(10), newer = entryAt(20);
    store->append(older, 100, &receiver, [&](AsyncCleanupAuditStore::AppendResult result) {
        onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        EXPECT_TRUE(result.isPersisted);
        answers.push_back("append " + std::to_string(result.entries.size()));
    });
    store->append(newer, 100, &receiver, [&](AsyncCleanupAuditStore::AppendResult result) {
        answers.push_back("append " + std::to_string(result.entries.size()));
    });
    store->loadEntries(100, &receiver, [&](AsyncCleanupAuditStore::Entries entries) {
        onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        EXPECT_EQ(idsOf(entries), idsOf({newer, older}));
        answers.push_back("load " + std::to_string(entries.size()));
    });
    // Turns the event loop while waiting; without that the queued answers would not be delivered
    // to this thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers, (std::vector<std::string>{"append 1", "append 2", "load 2"}));
    EXPECT_TRUE(onMainThread);
}

TEST(AsyncCleanupAuditStore, WritesAnEntryWhoseReceiverIsGone)
{
    FixtureTree tree;
    auto store = AsyncCleanupAuditStore::shared(logURL(tree), Platform::systemFileSystem());
    bool answered = false;
    const auto entry = entryAt(10);
    {
        // Gone at the end of the block, before the event loop runs again, so the answer finds no
        // receiver however fast the write was.
        QObject receiver;
        store->append(entry, 100, &receiver, [&](AsyncCleanupAuditStore::AppendResult) { answered = true; });
    }
    // The order matters: first the write ends, then the event loop gets its chance to deliver an
    // answer. Without the second step the flag would stay false for the wrong reason.
    store->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
    // A separate plain store reads the log, so the check is on the disk contents and not on
    // anything the first store remembers.
    EXPECT_EQ(idsOf(CleanerCore::CleanupAuditStore(logURL(tree), Platform::systemFileSystem()).loadEntries(100)),
              idsOf({entry}));
}
