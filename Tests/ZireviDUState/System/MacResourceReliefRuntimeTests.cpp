/*
 * Tests how processor and memory shares are worked out from two listings taken some time apart,
 * and how a quit request reaches a real process. The sampling tests use scripted listings, fixed
 * statistics and a clock that steps by itself, so the shares are exact numbers. The later tests
 * fork busy shells and find them through the real Linux listing, with a desktop entry in a fixture
 * tree to name them. A child has to be listed before a test uses it, because it carries its own
 * program name only after exec.
 */
#include "Platform/Processes/RunningApplications.h"
#include "Platform/System/SystemStatistics.h"
#include "Support/FixtureTree.h"
#include "ZireviDU/State/System/MacResourceReliefRuntime.h"
#include "ZireviDU/State/System/MacResourceReliefViewModel.h"

#include <QTest>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>

namespace ZireviDUStateTests {
namespace {

using CleanerCore::ResourceReliefActionStatus;
using Platform::RunningApplication;
using ZireviDU::MacResourceReliefRuntime;

// Nanoseconds in one millisecond; processor times and the clock are both counted in nanoseconds.
constexpr std::int64_t milliseconds = 1'000'000;

class ScriptedApplications final : public Platform::RunningApplications {
public:
    std::vector<std::vector<RunningApplication>> listings;  // one per call, the last repeated
    mutable std::size_t calls = 0;

    std::vector<RunningApplication> applications(Platform::ProcessListingMemo*) const override
    {
        // With two listings the calls give the first, the second, then the second again. With no
        // listings at() throws, because index 0 is already out of range.
        return listings.at(std::min(calls++, listings.size() - 1));
    }
    std::optional<RunningApplication> application(std::int32_t) const override { return std::nullopt; }
    Platform::QuitRequestOutcome requestQuit(std::int32_t, const std::optional<Platform::Date>&) const override
    {
        return Platform::QuitRequestOutcome::failed;
    }
};

class FixedStatistics final : public Platform::SystemStatistics {
public:
    // A round 1000 bytes makes memory shares easy to read: 250 resident bytes are 0.25.
    std::uint64_t physicalBytes = 1000;
    int processors = 8;

    Platform::MemoryStatistics memory() const override { return {physicalBytes, std::nullopt}; }
    std::optional<Platform::CPUTicks> cpuTicks() const override { return std::nullopt; }
    std::optional<double> loadAverage() const override { return std::nullopt; }
    int processorCount() const override { return processors; }
    int activeProcessorCount() const override { return processors; }
    std::optional<Platform::ThermalLevel> thermalLevel() const override { return std::nullopt; }
    double uptime() const override { return 0; }
};

// The launch time is a parameter so that two samples can show the same identifier with different
// launches, which is how a reused identifier looks.
RunningApplication running(std::int32_t pid, std::optional<std::uint64_t> cpuNanoseconds,
                           std::optional<std::uint64_t> residentBytes = 100, double launchedAt = 50)
{
    return RunningApplication{.name = "App " + std::to_string(pid), .identifier = "org.example.app" + std::to_string(pid),
                              .executable = "app" + std::to_string(pid), .processIdentifier = pid, .launchDate = Platform::Date{launchedAt},
                              .residentMemoryBytes = residentBytes, .cpuTimeNanoseconds = cpuNanoseconds};
}

TEST(ReliefRuntimeSampling, ProcessorShareOfTwoSamples)
{
    constexpr auto max = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        const char* title;
        std::optional<std::uint64_t> before, after;
        std::int64_t elapsed;
        int processors;
        std::optional<double> expected;
    };
    // In the first row 175 ms of processor time are set against 8 × 350 = 2800 ms of capacity,
    // which gives 0.0625. A missing sample, time that went down or an interval that is not
    // positive gives no share instead of zero. The last row shows that cpuShare() does not limit
    // its result to 1.
    const Case cases[] = {
        {"175 ms on 8 processors over 350 ms", 1'000 * milliseconds, 1'175 * milliseconds, 350 * milliseconds, 8, 0.0625},
        {"time went down", 500, 400, 350 * milliseconds, 8, std::nullopt},
        {"no first sample", std::nullopt, 400, 350 * milliseconds, 8, std::nullopt},
        {"interval under 1 ns", 100, 200, 0, 8, std::nullopt},
        {"clock went back", 100, 200, -5, 8, std::nullopt},
        {"saturated time", 0, max, 1, 1, static_cast<double>(max)},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(MacResourceReliefRuntime::cpuShare(testCase.before, testCase.after, testCase.elapsed,
                                                     testCase.processors),
                  testCase.expected)
            << testCase.title;
    // Unlike the processor share, the memory share is limited here: 2000 of 1000 bytes gives 1.0.
    // Unknown usage or a total of zero gives no share.
    EXPECT_EQ(MacResourceReliefRuntime::memoryShare(2000, 1000), 1.0);
    EXPECT_EQ(MacResourceReliefRuntime::memoryShare(250, 1000), 0.25);
    EXPECT_EQ(MacResourceReliefRuntime::memoryShare(250, 0), std::nullopt);
    EXPECT_EQ(MacResourceReliefRuntime::memoryShare(std::nullopt, 1000), std::nullopt);
}

TEST(ReliefRuntimeSampling, OnlyTheSecondListingDecidesAndSharesAreClamped)
{
    ScriptedApplications applications;
    // The outer list holds one listing per sample. Process 1 gains 175 ms, 3 jumps to the largest
    // possible time and has no memory figure, and 4 uses 4000 of 1000 bytes.
    applications.listings = {
        {running(1, 0), running(2, 0), running(3, 0), running(5, 1000, 100, 50)},
        // 2 ended between the samples, 4 started, 5 is a new process with the same identifier.
        {running(1, 175 * milliseconds, 250), running(3, std::numeric_limits<std::uint64_t>::max(), std::nullopt),
         running(4, 10, 4000), running(5, 2000, 100, 60)},
    };
    FixedStatistics statistics;
    std::int64_t now = 0;
    // The stop is requested before the call, so the pause between the two listings is cut short
    // and the test does not wait for it.
    std::stop_source cancelled;
    cancelled.request_stop();
    // Each look at the clock moves it on by 350 ms, so two readings in a row are exactly that far
    // apart however long the test really takes.
    const MacResourceReliefRuntime runtime({.applications = applications,
                                            .statistics = statistics,
                                            .monotonicNanoseconds = [&now] { return now += 350 * milliseconds; },
                                            .sandboxEntitlement = [] { return std::optional(false); }});

    const auto snapshots = runtime.runningApplicationSnapshots(cancelled.get_token());
    // Fatal on failure, because the checks below index the list. The four entries are those of the
    // second listing, in its order.
    ASSERT_EQ(snapshots.size(), 4u) << "a cut-short pause still gives the whole list";
    EXPECT_EQ(snapshots[0].processIdentifier, 1);
    EXPECT_EQ(snapshots[0].displayName, "App 1");
    EXPECT_EQ(snapshots[0].bundleIdentifier, "org.example.app1");
    EXPECT_EQ(snapshots[0].executableName, "app1") << "the session's own programs are known by it";
    EXPECT_TRUE(snapshots[0].isUserVisible);
    EXPECT_EQ(snapshots[0].usage.cpuFractionOfTotalCapacity, 0.0625);
    EXPECT_EQ(snapshots[0].usage.memoryFractionOfPhysicalMemory, 0.25);
    EXPECT_EQ(snapshots[1].usage.cpuFractionOfTotalCapacity, 1.0) << "clamped";
    EXPECT_EQ(snapshots[1].usage.residentMemoryBytes, std::nullopt);
    EXPECT_EQ(snapshots[1].usage.memoryFractionOfPhysicalMemory, std::nullopt);
    EXPECT_EQ(snapshots[2].usage.cpuFractionOfTotalCapacity, std::nullopt) << "started between the samples";
    EXPECT_EQ(snapshots[2].usage.memoryFractionOfPhysicalMemory, 1.0);
    // Process 5 went from 1000 to 2000 ns, which would give a share, but its launch date moved
    // from 50 to 60, so the two samples are not compared.
    EXPECT_EQ(snapshots[3].usage.cpuFractionOfTotalCapacity, std::nullopt) << "another process, same identifier";
}

TEST(ReliefRuntimeCapability, FollowsTheSandboxEntitlement)
{
    // An entitlement that could not be determined stays "unknown" and is not treated as either
    // answer.
    EXPECT_EQ(MacResourceReliefRuntime::capability(std::nullopt), CleanerCore::ResourceReliefCapability::unknown);
    EXPECT_EQ(MacResourceReliefRuntime::capability(true), CleanerCore::ResourceReliefCapability::appSandbox);
    EXPECT_EQ(MacResourceReliefRuntime::capability(false), CleanerCore::ResourceReliefCapability::supported);
}

// A child of this test that keeps one processor busy, under a program name of its own.
class BusyChild {
public:
    BusyChild()
    {
        pid_ = ::fork();
        // The child becomes a shell whose argv[0] is the name used in the desktop entry. If exec
        // fails, _exit() ends the child without running the test program's exit handlers or
        // flushing its copied buffers.
        if (pid_ == 0) {
            ::execl("/bin/sh", "redozu-busy-child", "-c", "while :; do :; done", static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~BusyChild()
    {
        // A reaped child is left alone, since its identifier may by then belong to another
        // process.
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);  // our own child, left over by a failed test
            ::waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid() const { return pid_; }
    // Blocks until the child has ended and returns the raw wait status. The loop in the shell
    // never finishes, so a signal must have been sent first.
    int reap()
    {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        return status;
    }

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
};

class RealReliefRuntime : public testing::Test {
protected:
    RealReliefRuntime()
    {
        // Members are built before this body runs, so the entry is written after `applications`
        // was given its folder. Exec matches the child's argv[0], and Name is what the tests
        // expect as display name.
        tree.fileWithContents("applications/busy.desktop",
                              "[Desktop Entry]\nType=Application\nName=Busy Child\nExec=redozu-busy-child\n");
    }

    // Each call takes a complete pair of samples, including the pause between them.
    std::optional<CleanerCore::ResourceReliefProcessSnapshot> find(pid_t pid) const
    {
        for (const auto& snapshot : runtime.runningApplicationSnapshots())
            if (snapshot.processIdentifier == pid)
                return snapshot;
        return std::nullopt;
    }

    // Until exec has given the child its program name.
    void waitUntilListed(pid_t pid) const
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return applications.application(pid).has_value(); }));
    }

    // The order matters: `applications` needs the path of `tree`, and `runtime` is given
    // `applications`, so each must be built after the one it uses.
    TestSupport::FixtureTree tree;
    Platform::LinuxRunningApplications applications{
        {.applicationFolders = {tree.path("applications")}, .userID = static_cast<std::uint32_t>(::geteuid())}};
    MacResourceReliefRuntime runtime{{.applications = applications,
                                      .statistics = Platform::systemStatistics(),
                                      .sandboxEntitlement = [] { return std::optional(false); }}};
};

TEST_F(RealReliefRuntime, ABusyChildHasAShareAndOneLaunchDate)
{
    BusyChild child;
    waitUntilListed(child.pid());
    const auto first = find(child.pid());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->displayName, "Busy Child");
    ASSERT_TRUE(first->usage.cpuFractionOfTotalCapacity);
    EXPECT_GT(*first->usage.cpuFractionOfTotalCapacity, 0.0);
    EXPECT_GT(first->usage.residentMemoryBytes.value_or(0), 0u);
    ASSERT_TRUE(first->launchDate);

    const auto second = find(child.pid());
    ASSERT_TRUE(second);
    // The launch date tells a process from a later one with the same identifier, so it must not
    // vary between listings, nor between a listing and the single look-up below.
    EXPECT_EQ(second->launchDate, first->launchDate);
    CleanerCore::ResourceReliefCandidate candidate;
    candidate.processIdentifier = child.pid();
    EXPECT_EQ(runtime.revalidatedSnapshot(candidate)->launchDate, first->launchDate);
}

TEST_F(RealReliefRuntime, TheViewModelAsksOurChildToQuitAndFindsAnEndedOneGone)
{
    BusyChild quitting, ended;
    waitUntilListed(quitting.pid());
    waitUntilListed(ended.pid());
    ZireviDU::MacResourceReliefViewModel model(runtime.providers(), static_cast<std::int32_t>(::getpid()), std::nullopt);
    ASSERT_EQ(model.capability(), CleanerCore::ResourceReliefCapability::supported);
    model.refreshCandidates();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isRefreshing(); }, 10000));
    // Only the two children are selected, so no other application listed for this user is asked to
    // quit.
    for (const auto& candidate : model.candidates())
        if (candidate.processIdentifier == quitting.pid() || candidate.processIdentifier == ended.pid())
            model.setSelected(candidate, true);
    ASSERT_EQ(model.selectedCount(), 2u);

    ::kill(ended.pid(), SIGTERM);  // our own child
    // Reaping comes before the request because an ended child keeps its place in the process table
    // until its parent has waited for it.
    ended.reap();
    std::optional<std::vector<CleanerCore::ResourceReliefActionResult>> results;
    // The answer arrives later through the callback, and the optional stays empty until then, so
    // the wait below can tell "not yet" from an empty list.
    model.requestQuitForSelection([&](const auto& answer) { results = answer; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return results.has_value(); }, 10000));
    ASSERT_EQ(results->size(), 2u);
    // The status is matched by identifier, so the order of the results does not matter. The colon
    // keeps process 123 from matching an identifier that ends in 5123.
    for (const auto& result : *results)
        EXPECT_EQ(result.status, result.candidateID.rawValue.ends_with(":" + std::to_string(ended.pid()))
                                     ? ResourceReliefActionStatus::alreadyExited
                                     : ResourceReliefActionStatus::requestSent);
    // Waits for the child's real end, so the signal checked below is the one that ended it and not
    // merely one that was sent.
    const int status = quitting.reap();
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM) << "asked, never killed";
    // Lets a refresh still running after the quit finish before the model and the children go out
    // of scope.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isRefreshing(); }, 10000));
}

}  // namespace
}  // namespace ZireviDUStateTests
