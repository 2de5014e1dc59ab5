#include "CleanerCore/Foundation/HelpingThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using CleanerCore::HelpingThreads;

TEST(HelpingThreadsTests, EveryIndexOfEveryLoopRunsOnceBeforeTheLoopReturns)
{
    HelpingThreads helpers(3);
    for (std::size_t count : {0u, 1u, 2u, 7u, 64u, 513u, 5000u}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<std::atomic<int>> runs(count);
            helpers.run(count, [&runs](std::size_t index) { runs[index].fetch_add(1); });
            for (std::size_t index = 0; index < count; ++index)
                ASSERT_EQ(runs[index].load(), 1) << "count " << count << " index " << index;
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
