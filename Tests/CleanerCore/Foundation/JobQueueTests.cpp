/*
 * Drains a JobQueue on one or several threads while the running jobs add more jobs. The tree test
 * counts the runs of each node and reads the counts after all threads have finished; the other
 * test fixes the order on a single thread.
 */
#include "CleanerCore/Foundation/HelpingThreads.h"
#include "CleanerCore/Foundation/JobQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using CleanerCore::HelpingThreads;
using CleanerCore::JobQueue;

namespace {

// A job of a tree: node `index` adds its children 4 x index + 1 ... 4 x index + 4 while they exist.
struct Node {
    std::size_t index = 0;
};

void runTree(std::size_t nodes, std::size_t helpers, std::vector<std::atomic<int>>& runs)
{
    JobQueue<Node> queue;
    std::vector<Node> root{Node{0}};
    queue.add(root);
    HelpingThreads threads(helpers);
    // One drain for each helper and one for the caller.
    threads.run(helpers + 1, [&](std::size_t) {
        queue.drain([&](Node& node) {
            runs[node.index].fetch_add(1);
            std::vector<Node> children;
            // With 21 nodes, node 0 adds 1 to 4 and these add 5 to 20; the bound stops the leaves
            // from adding more.
            for (std::size_t child = 4 * node.index + 1; child <= 4 * node.index + 4 && child < nodes; ++child)
                children.push_back(Node{child});
            // Added before the parent's job returns, so pending work is always either queued or
            // still to come from a running job.
            queue.add(children);
        });
    });
}

}  // namespace

// Every thread's drain returns only once the jobs that jobs added have all run, each once.
TEST(JobQueueTests, JobsAddedByJobsAllRunOnceBeforeEveryDrainReturns)
{
    for (const std::size_t helpers : {0u, 1u, 3u, 7u}) {
        for (const std::size_t nodes : {1u, 2u, 5u, 21u, 1000u}) {
            for (int round = 0; round < 10; ++round) {
                std::vector<std::atomic<int>> runs(nodes);
                runTree(nodes, helpers, runs);
                for (std::size_t index = 0; index < nodes; ++index)
                    ASSERT_EQ(runs[index].load(), 1) << "helpers " << helpers << " nodes " << nodes << " node " << index;
            }
        }
    }
}

TEST(JobQueueTests, OneThreadTakesTheNewestJobFirst)
{
    JobQueue<int> queue;
    std::vector<int> jobs{1, 2, 3};
    queue.add(jobs);
    // Adding empties the caller's vector.
    EXPECT_TRUE(jobs.empty());
    std::vector<int> order;
    queue.drain([&](int job) {
        order.push_back(job);
        if (job == 3) {
            std::vector<int> more{4};
            queue.add(more);
        }
    });
    // Job 4 is added while 3 runs, which makes it newer than 2 and 1.
    EXPECT_EQ(order, (std::vector<int>{3, 4, 2, 1}));
}
