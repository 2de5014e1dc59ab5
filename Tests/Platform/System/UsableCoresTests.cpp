#include "Platform/System/UsableCores.h"
#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using Platform::UsableCores;
using TestSupport::FixtureTree;

namespace {

// How one processor's ticks moved between the two samples.
struct Moved {
    int busy;
    int idle;
};

// /proc/stat with a summed line and one line per processor, each from a common starting point
// moved by `moved`: user, nice, system, idle, iowait, irq, softirq, steal, guest, guest_nice.
std::string statText(const std::vector<Moved>& moved)
{
    std::string text = "cpu  9 9 9 9 0 0 0 0 0 0\n";
    for (std::size_t processor = 0; processor < moved.size(); ++processor) {
        const auto& [busy, idle] = moved[processor];
        const auto user = 1000 + busy / 2, system = 400 + busy - busy / 2, idleTicks = 5000 + idle / 2,
                   ioWait = 30 + idle - idle / 2;
        text += "cpu" + std::to_string(processor) + " " + std::to_string(user) + " 0 " + std::to_string(system) +
                " " + std::to_string(idleTicks) + " " + std::to_string(ioWait) + " 0 0 0 0 0\n";
    }
    return text + "intr 12345 0 0\nbtime 1700000000\n";
}

// A /proc whose stat file the test writes, on a clock the test moves.
struct FakeProc {
    FixtureTree tree;
    std::chrono::steady_clock::time_point now{};

    UsableCores cores(std::vector<int> allowed)
    {
        return UsableCores(Platform::systemFileSystem(), tree.path("proc"), [allowed] { return allowed; },
                           [this] { return now; });
    }
    void stat(const std::string& text) { tree.fileWithContents("proc/stat", text); }
    void stat(const std::vector<Moved>& moved) { stat(statText(moved)); }
    void wait(std::chrono::milliseconds span) { now += span; }
};

using namespace std::chrono_literals;

constexpr Moved busy{10, 0}, idle{0, 10}, half{5, 5}, mostlyBusy{6, 4}, still{0, 0};

}  // namespace

TEST(UsableCoresTests, IdleCoresAreCountedAmongTheAllowedOnesOnly)
{
    struct Case {
        const char* name;
        std::vector<Moved> moved;  // cpu0, cpu1, …
        std::vector<int> allowed;
        std::size_t count;
        std::size_t idleCount;
    };
    const std::vector<Moved> lowBusyHighIdle{busy, busy, busy, busy, idle, idle, idle, idle};
    const Case cases[] = {
        {"idle cores among busy ones", lowBusyHighIdle, {4, 5, 6, 7}, 4, 4},
        {"busy cores among idle ones", lowBusyHighIdle, {0, 1, 2, 3}, 4, 0},
        {"a mixed mask", lowBusyHighIdle, {2, 3, 4}, 3, 1},
        {"all busy", {busy, busy, busy, busy}, {0, 1, 2, 3}, 4, 0},
        {"half busy each", {half, half, half, half}, {0, 1, 2, 3}, 4, 2},
        {"mostly busy, rounded to the nearest", {mostlyBusy, mostlyBusy, mostlyBusy}, {0, 1, 2}, 3, 1},
        {"one core allowed, idle", lowBusyHighIdle, {6}, 1, 1},
        {"one core allowed, busy", lowBusyHighIdle, {1}, 1, 0},
        {"no tick passed tells nothing", {still, busy}, {0, 1}, 2, 1},
        {"an allowed core without a line", {busy, busy}, {0, 1, 9}, 3, 1},
        {"an unreadable mask still leaves one", lowBusyHighIdle, {}, 1, 1},
    };
    for (const auto& c : cases) {
        FakeProc proc;
        const auto cores = proc.cores(c.allowed);
        proc.stat(std::vector<Moved>(c.moved.size(), still));
        cores.sampleAhead();
        proc.stat(c.moved);
        proc.wait(50ms);
        EXPECT_EQ(cores.count(), c.count) << c.name;
        EXPECT_EQ(cores.idleCount(), c.idleCount) << c.name;
    }
}

TEST(UsableCoresTests, AStatFileThatCannotBeReadLeavesEveryAllowedCore)
{
    for (const std::string damaged : {"", "cpu0 x y z\ncpu1 1 2\n", "cpu 1 2 3 4 5\n", "cpux 1 2 3 4 5\n"}) {
        FakeProc proc;
        const auto cores = proc.cores({0, 1, 2});
        proc.stat(damaged);
        cores.sampleAhead();
        proc.wait(50ms);
        EXPECT_EQ(cores.idleCount(), 3u) << damaged;
    }
    FakeProc empty;
    const auto missing = empty.cores({3, 4});
    missing.sampleAhead();
    empty.wait(50ms);
    EXPECT_EQ(missing.idleCount(), 2u);
}

TEST(UsableCoresTests, CountersThatRunBackwardsCountAsIdle)
{
    FakeProc proc;
    const auto cores = proc.cores({0, 1});
    proc.stat({busy, busy});
    cores.sampleAhead();
    // cpu0 went back by a whole busy span (a processor taken offline and back); cpu1 stood still.
    proc.stat({still, busy});
    proc.wait(50ms);
    EXPECT_EQ(cores.idleCount(), 2u);
}

// Every question is answered at once: from the mask alone before anything can be measured, then
// from the span since the first sample (which a question too soon does not restart), and the
// same answer for a second.
TEST(UsableCoresTests, AQuestionIsAnsweredAtOnceAndKeptForASecond)
{
    FakeProc proc;
    const auto cores = proc.cores({0, 1});
    proc.stat({still, still});
    EXPECT_EQ(cores.idleCount(), 2u) << "nothing measured yet";
    proc.stat({busy, busy});
    proc.wait(20ms);
    EXPECT_EQ(cores.idleCount(), 2u) << "too soon after the first sample";
    proc.wait(30ms);
    EXPECT_EQ(cores.idleCount(), 0u) << "measured over the 50 ms since the first sample";
    proc.stat({idle, idle});
    proc.wait(900ms);
    EXPECT_EQ(cores.idleCount(), 0u) << "the answer stands for a second";
    proc.wait(200ms);
    EXPECT_EQ(cores.idleCount(), 2u) << "measured again, from where the last answer ended";
    proc.wait(1500ms);
    cores.sampleAhead();
    proc.stat({busy, busy});
    proc.wait(10ms);
    EXPECT_EQ(cores.idleCount(), 2u) << "too soon after a new sample: the last answer stands";
}

// Before anything can be measured, the tasks running on the whole machine at the first sample
// stand in: each one beside the reader takes a processor, the rest are idle.
TEST(UsableCoresTests, BeforeAnyMeasurementTheMachinesRunningTasksTellWhatIsIdle)
{
    struct Case {
        const char* runningTasks;
        std::size_t idleCount;
    };
    const std::vector<Moved> eight(8, still);
    for (const auto& c : {Case{"1", 4}, Case{"6", 3}, Case{"8", 1}, Case{"30", 0}, Case{"0", 4}, Case{"x", 4}}) {
        FakeProc proc;
        const auto cores = proc.cores({4, 5, 6, 7});
        proc.stat(statText(eight) + "procs_running " + c.runningTasks + "\nprocs_blocked 0\n");
        cores.sampleAhead();
        proc.wait(10ms);
        EXPECT_EQ(cores.idleCount(), c.idleCount) << "procs_running " << c.runningTasks;
    }
}

TEST(UsableCoresTests, ThisProcessMayRunOnTheProcessorsOfItsMask)
{
    const auto allowed = UsableCores::affinity();
    ASSERT_FALSE(allowed.empty());
    EXPECT_EQ(Platform::usableCores().count(), allowed.size());
    EXPECT_LE(Platform::usableCores().idleCount(), allowed.size());
}
