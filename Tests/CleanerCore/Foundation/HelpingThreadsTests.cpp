#include "CleanerCore/Foundation/HelpingThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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
