#include "CleanerCore/Foundation/ParallelJobs.h"

#include "Platform/System/SystemStatistics.h"

#include <gtest/gtest.h>

using CleanerCore::ParallelJobs;

namespace {

// A machine of `usable` processors (of 16 active) under a given load.
struct Machine final : Platform::SystemStatistics {
    int usable = 8;
    std::optional<double> load;

    Platform::MemoryStatistics memory() const override { return {}; }
    std::optional<Platform::CPUTicks> cpuTicks() const override { return std::nullopt; }
    std::optional<double> loadAverage() const override { return load; }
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
        std::size_t maximum;
        std::size_t expected;
    };
    const Case cases[] = {
        {8, 0.2, 8, 8},            {8, std::nullopt, 4, 4},  // idle: as many as allowed
        {8, 6.6, 8, 1},            {8, 30.0, 8, 1},          // busy: the caller's thread alone
        {2, 0.5, 8, 2},            {2, 1.4, 8, 1},           // half a processor busy rounds away
        {1, 0.0, 8, 1},            {4, -1.0, 8, 4},          // one processor; an odd reading
    };
    for (const auto& c : cases) {
        Machine machine;
        machine.usable = c.usable;
        machine.load = c.load;
        EXPECT_EQ(ParallelJobs::idleWorkerCount(c.maximum, machine), c.expected)
            << c.usable << " processors, load " << c.load.value_or(-99);
    }
}
