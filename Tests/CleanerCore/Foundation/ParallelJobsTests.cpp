#include "CleanerCore/Foundation/ParallelJobs.h"

#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <numeric>
#include <string>

using CleanerCore::ParallelJobs;

namespace {

// `allowed` processors of which the first `idle` stood idle between the samples while the rest
// were busy; a machine-wide load of 30 on processors this process may not use is in the same file.
struct Machine {
    TestSupport::FixtureTree tree;
    std::chrono::steady_clock::time_point now{};
    Platform::UsableCores cores;

    static std::string stat(int allowed, int idle, int ticks)
    {
        std::string text = "cpu  0 0 0 0 0 0 0 0 0 0\n";
        for (int processor = 0; processor < allowed; ++processor) {
            const auto busy = processor < idle ? 0 : ticks;
            text += "cpu" + std::to_string(processor) + " " + std::to_string(busy) + " 0 0 " +
                    std::to_string(ticks - busy) + " 0 0 0 0 0 0\n";
        }
        return text;
    }

    Machine(int allowed, int idle)
        : cores(Platform::systemFileSystem(), tree.path("proc"),
                [allowed] {
                    std::vector<int> processors(static_cast<std::size_t>(allowed));
                    std::iota(processors.begin(), processors.end(), 0);
                    return processors;
                },
                [this] { return now; })
    {
        tree.fileWithContents("proc/stat", stat(allowed, idle, 0));
        tree.fileWithContents("proc/loadavg", "30.00 30.00 30.00 31/345 6789\n");
        cores.sampleAhead();
        tree.fileWithContents("proc/stat", stat(allowed, idle, 10));
        now += std::chrono::milliseconds(100);
    }
};

}  // namespace

TEST(ParallelJobsTests, WorkersFollowTheAllowedProcessorsAndTheirIdleShare)
{
    struct Case {
        int allowed;
        int idle;
        std::size_t maximum;
        std::size_t idleWorkers;
        std::size_t hashingWorkers;
        std::size_t usableWorkers;
    };
    const Case cases[] = {
        {4, 4, 8, 4, 4, 4},  // idle cores are all taken, whatever the machine-wide load
        {8, 8, 4, 4, 4, 4},  // up to the maximum; hashing never takes more than four
        {8, 0, 8, 1, 4, 8},  // all busy: the caller's thread alone, yet even work takes every one
        {2, 1, 8, 1, 2, 2},  // two allowed: two hashing workers
        {1, 1, 8, 1, 1, 1},  // one core allowed
        {4, 3, 0, 1, 4, 1},  // a maximum of 0 still leaves the caller
    };
    for (const auto& c : cases) {
        Machine machine(c.allowed, c.idle);
        EXPECT_EQ(ParallelJobs::idleWorkerCount(c.maximum, machine.cores), c.idleWorkers)
            << c.allowed << " allowed, " << c.idle << " idle, up to " << c.maximum;
        EXPECT_EQ(ParallelJobs::hashingWorkerCount(machine.cores), c.hashingWorkers) << c.allowed << " allowed";
        EXPECT_EQ(ParallelJobs::usableWorkerCount(c.maximum, machine.cores), c.usableWorkers)
            << c.allowed << " allowed, up to " << c.maximum;
    }
}
