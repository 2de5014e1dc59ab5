#include "CleanerCore/Foundation/ParallelJobs.h"

#include "Platform/System/SystemStatistics.h"

#include <gtest/gtest.h>

using CleanerCore::ParallelJobs;

namespace {

// A machine of `usable` processors (of 16 active) under a given load.
struct Machine final : Platform::SystemStatistics {
    int usable = 8;
    std::optional<double> load;
    std::optional<int> runnable;

    Platform::MemoryStatistics memory() const override { return {}; }
    std::optional<Platform::CPUTicks> cpuTicks() const override { return std::nullopt; }
    std::optional<double> loadAverage() const override { return load; }
    std::optional<int> runnableTaskCount() const override { return runnable; }
    int processorCount() const override { return 16; }
    int activeProcessorCount() const override { return 16; }
    int usableProcessorCount() const override { return usable; }
    std::optional<Platform::ThermalLevel> thermalLevel() const override { return std::nullopt; }
    double uptime() const override { return 1; }
};

}  // namespace

TEST(ParallelJobsTests, IdleWorkersAreTheUsableProcessorsLessTheLoadAtLeastOne)
{
    struct Case {
        int usable;
        std::optional<double> load;
        std::optional<int> runnable;  // the asking task included
        std::size_t maximum;
        std::size_t expected;
    };
    const Case cases[] = {
        {8, 0.2, 1, 8, 8},            {8, std::nullopt, std::nullopt, 4, 4},  // idle: as many as allowed
        {8, 6.6, 9, 8, 1},            {8, 30.0, std::nullopt, 8, 1},          // busy: the caller's thread alone
        {8, 7.9, 2, 8, 7},            {8, 1.0, 12, 8, 7},                     // the less busy reading counts
        {2, 0.5, std::nullopt, 8, 2}, {2, 1.4, 4, 8, 1},                      // half a processor rounds away
        {1, 0.0, 1, 8, 1},            {4, -1.0, 0, 8, 4},                     // one processor; odd readings
    };
    for (const auto& c : cases) {
        Machine machine;
        machine.usable = c.usable;
        machine.load = c.load;
        machine.runnable = c.runnable;
        EXPECT_EQ(ParallelJobs::idleWorkerCount(c.maximum, machine), c.expected)
            << c.usable << " processors, load " << c.load.value_or(-99) << ", runnable " << c.runnable.value_or(-99);
    }
}
