/*
 * Puts the audit store under contention on real files: two stores used by many threads, two
 * processes at once, and a writer killed while appending. Each test collects the ids of its
 * appends and looks for them in the log file, so a lost entry shows as a missing id. Child
 * processes send their ids back through pipes, since memory is not shared after a fork. The order
 * in which pipe ends are closed matters, because a reader sees the end only when no process holds
 * the write end open.
 */
#include "AuditFixtures.h"

#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <thread>

using namespace CleanerCore;
using namespace AuditFixtures;
using TestSupport::FixtureTree;

namespace {

// Must leave room for everything a test appends, or an entry dropped for space would look like a
// lost one.
constexpr std::int64_t roomyLimit = 100'000;

// The folder argument lets a test reach the same file by another path.
Platform::FileURL logURL(const FixtureTree& tree, const std::string& dataFolder = "data")
{
    return Platform::FileURL::fileURLWithPath(tree.path(dataFolder + "/Redozu/cleanup-audit-log.json"));
}

// A small entry (no cleaned items), so that many fit in the file.
CleanupAuditEntry smallEntry(int sequence)
{
    // The sequence only sets the time, so 3 gives 1003. The id is new on each call, so callers may
    // reuse a sequence and still get distinct entries.
    return CleanupAuditEntry::make(UUID::make(), Platform::Date{1000.0 + sequence},
                                   CleanupAuditOperation::clean, CleanupAuditSource::macInsights,
                                   CleaningMode::moveToTrash, 1, 1, 1, 0, 1, false, {}, {}, {});
}

// The ids in the file, read strictly: any damage fails the test.
std::set<std::string> idsOnDisk(const FixtureTree& tree)
{
    std::set<std::string> ids;
    // Both parse and get throw on bad input, which is how damage reaches the caller.
    const auto document = nlohmann::json::parse(tree.read("data/Redozu/cleanup-audit-log.json"));
    for (const auto& element : document)
        ids.insert(element.get<CleanupAuditEntry>().id.uuidString());
    return ids;
}

// Runs `body` in a child process and returns its pid; the child never returns into the test.
template <typename Body>
pid_t spawn(Body body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // Stays 1 if the body throws, apart from the 2 and 3 that bodies return. Ending with _exit
        // skips destructors and exit handlers, so the child does not tear down its copies of the
        // test's objects.
        int status = 1;
        try {
            status = body();
        } catch (...) {
        }
        ::_exit(status);
    }
    return child;
}

int exitStatus(pid_t child)
{
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit code means something only after a normal exit; a child ended by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(CleanupAuditStoreConcurrencyTests, TwoStoresWithEightThreadsEachLoseNoEntry)
{
    FixtureTree tree;
    tree.directory("data/Redozu");
    // With this link the two stores hold different path texts for one file, so a lock keyed on the
    // plain text would not be shared.
    tree.link("alias", tree.path("data"));
    // The second store reaches the same file through a linked folder; both share one turn.
    const CleanupAuditStore stores[] = {{logURL(tree), Platform::systemFileSystem()},
                                        {logURL(tree, "alias"), Platform::systemFileSystem()}};
    constexpr int threadsPerStore = 8;
    constexpr int appendsPerThread = 5;
    std::vector<std::thread> threads;
    std::mutex idsMutex;
    std::set<std::string> appended;
    // Atomic because threads raise it without holding the mutex.
    std::atomic<int> unpersisted = 0;
    for (const auto& store : stores) {
        for (int thread = 0; thread < threadsPerStore; ++thread) {
            // The thread number is copied because the loop goes on changing it. What is held by
            // reference outlives the threads, which are joined below.
            threads.emplace_back([&, thread] {
                for (int index = 0; index < appendsPerThread; ++index) {
                    const auto entry = smallEntry(thread * appendsPerThread + index);
                    if (!store.append(entry, roomyLimit).isPersisted)
                        ++unpersisted;
                    // Taken only after the append, so the test's own lock does not make the
                    // appends run one by one.
                    std::lock_guard lock(idsMutex);
                    appended.insert(entry.id.uuidString());
                }
            });
        }
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(unpersisted, 0);
    // 2 * 8 * 5 = 80 different ids, so none hides another in the set comparison that follows.
    EXPECT_EQ(appended.size(), 2u * threadsPerStore * appendsPerThread);
    EXPECT_EQ(idsOnDisk(tree), appended);
}

TEST(CleanupAuditStoreConcurrencyTests, TwoProcessesAppendingAtOnceLoseNoEntry)
{
    FixtureTree tree;
    constexpr int appendsPerProcess = 40;
    // Nothing is ever written to this pipe. A child's read returns only when all write ends are
    // closed, which is why each child first closes its own copy.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    int results[2];
    ASSERT_EQ(::pipe(results), 0);
    std::vector<pid_t> children;
    for (int process = 0; process < 2; ++process) {
        children.push_back(spawn([&] {
            ::close(gate[1]);
            char go = 0;
            (void)!::read(gate[0], &go, 1);  // released together when the parent closes the gate
            // Built after the fork, so each process has a store of its own and they meet only
            // through the file.
            const CleanupAuditStore store(logURL(tree), Platform::systemFileSystem());
            for (int index = 0; index < appendsPerProcess; ++index) {
                const auto entry = smallEntry(index);
                // Distinct codes tell the parent what went wrong: 2 for an append that was not
                // persisted, 3 for a failed report.
                if (!store.append(entry, roomyLimit).isPersisted)
                    return 2;
                const auto id = entry.id.uuidString();
                // Writes this short are atomic on a pipe, so ids from the two children cannot mix.
                if (::write(results[1], id.data(), id.size()) != static_cast<ssize_t>(id.size()))
                    return 3;
            }
            return 0;
        }));
    }
    ::close(gate[0]);
    ::close(gate[1]);
    ::close(results[1]);
    // The children are awaited before anything is read, so all reports must fit in the pipe's
    // buffer: 80 ids of 36 bytes are 2880 bytes. Raising the append count much further would need
    // reading first, or the children could block.
    for (const auto child : children)
        EXPECT_EQ(exitStatus(child), 0);
    std::set<std::string> appended;
    char id[36];
    // Ends at end of file, which comes because the parent closed its write end and the children
    // have exited.
    while (::read(results[0], id, sizeof id) == static_cast<ssize_t>(sizeof id))
        appended.insert(std::string(id, sizeof id));
    ::close(results[0]);
    EXPECT_EQ(appended.size(), 2u * appendsPerProcess);
    EXPECT_EQ(idsOnDisk(tree), appended);
}

TEST(CleanupAuditStoreConcurrencyTests, KilledWriterNeverLeavesADamagedFileOrLosesAReturnedAppend)
{
    FixtureTree tree;
    const auto seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Kept across rounds, as is the tree, so each round also checks that earlier entries survived
    // the later kills.
    std::set<std::string> acknowledged;
    int sequence = 0;
    constexpr int rounds = 25;
    for (int round = 0; round < rounds; ++round) {
        int acks[2];
        ASSERT_EQ(::pipe(acks), 0);
        // A child can be killed after an append but before its report, so the next round may reuse
        // that sequence number. The ids still differ.
        const int firstSequence = sequence;
        const auto started = std::chrono::steady_clock::now();
        const pid_t child = spawn([&] {
            ::close(acks[0]);
            const CleanupAuditStore store(logURL(tree), Platform::systemFileSystem());
            // Has no end of its own: the child runs until it is killed or a report fails.
            for (int index = firstSequence;; ++index) {
                const auto entry = smallEntry(index);
                if (store.append(entry, roomyLimit).isPersisted) {
                    const auto id = entry.id.uuidString();  // one write below the pipe's atomic size
                    if (::write(acks[1], id.data(), id.size()) < 0)
                        return 3;
                }
            }
        });
        ::close(acks[1]);
        char id[36];
        // Takes one id and returns false at end of file. The parent must have closed its write end
        // first, or the draining loop after the kill would wait forever.
        const auto readAck = [&] {
            if (::read(acks[0], id, sizeof id) != static_cast<ssize_t>(sizeof id))
                return false;
            acknowledged.insert(std::string(id, sizeof id));
            ++sequence;
            return true;
        };
        // Let the child finish its first append, then kill it at a random moment within about
        // one append's time, so that kills land in every phase of the next write.
        ASSERT_TRUE(readAck()) << "round " << round;
        // Counted from before the fork, so it includes process start and is an upper estimate. If
        // it were 4 ms, the kill would come 0 to 4 ms after the first report.
        const auto appendTime = std::chrono::steady_clock::now() - started;
        std::uniform_int_distribution<long long> delay(0, appendTime.count());
        std::this_thread::sleep_for(std::chrono::steady_clock::duration(delay(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Ids sent before the kill are still in the pipe, and they count as acknowledged too.
        while (readAck()) {
        }
        ::close(acks[0]);
        std::set<std::string> onDisk;
        ASSERT_NO_THROW(onDisk = idsOnDisk(tree)) << "round " << round;
        // Checked one way only: the file may rightly hold an entry whose writer died before
        // reporting it, so the sets need not be equal.
        for (const auto& ackedId : acknowledged)
            ASSERT_TRUE(onDisk.count(ackedId) == 1) << "round " << round << " lost " << ackedId;
    }
    // Nothing was ever found damaged and set aside.
    for (const auto& item : std::filesystem::directory_iterator(tree.path("data/Redozu")))
        EXPECT_EQ(item.path().filename().string().find("undecodable"), std::string::npos);
}
