#include "CleanerCore/Foundation/HelpingThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <vector>

using CleanerCore::HelpingThreads;

// Helpers that sleep between loops, and helpers that watch for the next loop first.
TEST(HelpingThreadsTests, EveryIndexOfEveryLoopRunsOnceBeforeTheLoopReturns)
{
    for (const auto watch : {std::chrono::microseconds(0), std::chrono::microseconds(200)}) {
        HelpingThreads helpers(3, watch);
        for (std::size_t count : {0u, 1u, 2u, 7u, 64u, 513u, 5000u}) {
            for (int round = 0; round < 20; ++round) {
                std::vector<std::atomic<int>> runs(count);
                helpers.run(count, [&runs](std::size_t index) { runs[index].fetch_add(1); });
                for (std::size_t index = 0; index < count; ++index)
                    ASSERT_EQ(runs[index].load(), 1)
                        << "watch " << watch.count() << " count " << count << " index " << index;
            }
        }
    }
}

TEST(HelpingThreadsTests, WithoutHelpersTheCallerRunsTheLoopInOrder)
{
    HelpingThreads alone(0);
    std::vector<std::size_t> order;
    alone.run(5, [&order](std::size_t index) { order.push_back(index); });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}

// Each job learns which thread runs it, so that it may use that thread's own memory: a worker's
// jobs never overlap, and the numbers stay below the helpers' count and one.
TEST(HelpingThreadsTests, JobsOfOneWorkerNeverOverlap)
{
    constexpr std::size_t helpers = 3;
    HelpingThreads threads(helpers);
    std::vector<std::atomic<int>> busy(helpers + 1);
    std::atomic<int> overlaps{0};
    std::atomic<int> outOfRange{0};
    for (int round = 0; round < 20; ++round) {
        threads.run(std::size_t{500}, [&](std::size_t, std::size_t worker) {
            if (worker > helpers) {
                ++outOfRange;
                return;
            }
            if (busy[worker].fetch_add(1) != 0)
                ++overlaps;
            busy[worker].fetch_sub(1);
        });
    }
    EXPECT_EQ(outOfRange.load(), 0);
    EXPECT_EQ(overlaps.load(), 0);
}

// A job that throws ends its loop with that error; the threads serve the next loop as before.
TEST(HelpingThreadsTests, AJobsErrorReachesTheCaller)
{
    for (const std::size_t helpers : {0u, 2u}) {
        HelpingThreads threads(helpers);
        EXPECT_THROW(threads.run(std::size_t{200},
                                 [](std::size_t index, std::size_t) {
                                     if (index == 7)
                                         throw std::runtime_error("unreadable");
                                 }),
                     std::runtime_error)
            << helpers;
        std::atomic<int> runs{0};
        threads.run(std::size_t{50}, [&runs](std::size_t) { ++runs; });
        EXPECT_EQ(runs.load(), 50) << helpers;
    }
}
