/*
 * Checks how a system snapshot is derived from memory, CPU tick, load and thermal readings.
 * Readings come either from fixture files parsed by the Linux statistics or from values set by
 * hand, and both go through SystemResourceSnapshot::sample together with a CPUUsageSampler. The
 * sampler keeps the last tick reading it could get, so the order of calls on one sampler decides
 * what the next snapshot reports. When two readings give no fraction, the load average per active
 * processor takes over. Further tests cover failing and damaged files, the JSON round trip and the
 * real machine.
 */
#include "CleanerCore/System/SystemResourceSnapshot.h"
#include "Platform/FileSystem/FaultInjectingFileSystem.h"
#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>

using namespace CleanerCore;
using Platform::CPUTicks;
using Platform::ThermalLevel;
using TestSupport::FixtureTree;

namespace {

// Fixture /proc and /sys folders read through the Linux statistics.
struct MachineFixture {
    // The tree and the file system must stay declared above the statistics, because members are
    // initialised in declaration order and the statistics initialiser uses both.
    FixtureTree tree;
    Platform::FaultInjectingFileSystem fileSystem;
    Platform::LinuxSystemStatistics statistics{fileSystem, tree.path("proc"), tree.path("sys")};
    CPUUsageSampler sampler;

    // The baseline is half the memory in use, 960 ticks in total, a load of 3.00 and a thermal
    // folder without zones. Tests rely on these numbers when they write a second tick sample.
    MachineFixture()
    {
        memory(100, 50);
        ticks(100, 10, 50, 800);
        tree.fileWithContents("proc/loadavg", "3.00 2.50 2.00 2/345 6789\n");
        tree.directory("sys/class/thermal");
    }

    // MemFree stays at 1 kB so that it differs from MemAvailable; a reader that took the wrong
    // line would miss the expected free bytes. Sizes are multiplied by 1024 when read, so 100 kB
    // becomes 102400 bytes.
    void memory(int totalKilobytes, int availableKilobytes)
    {
        tree.fileWithContents("proc/meminfo", "MemTotal:     " + std::to_string(totalKilobytes) +
                                                  " kB\nMemFree:  1 kB\nMemAvailable: " +
                                                  std::to_string(availableKilobytes) + " kB\n");
    }

    // The aggregate line holds user, nice, system, idle in that order, while CPUTicks lists user,
    // system, idle, nice. The cpu0 line never changes, so reading it in place of the aggregate
    // would show no progress between samples.
    void ticks(int user, int nice, int system, int idle)
    {
        tree.fileWithContents("proc/stat", "cpu  " + std::to_string(user) + " " + std::to_string(nice) + " " +
                                               std::to_string(system) + " " + std::to_string(idle) +
                                               " 0 0 0 0 0 0\ncpu0 1 2 3 4 0 0 0 0 0 0\nbtime 1700000000\n");
    }

    // A thermal zone at `celsius` with the given trip points (type, degrees Celsius).
    void zone(int number, int celsius, std::vector<std::pair<std::string, int>> trips)
    {
        const auto folder = "sys/class/thermal/thermal_zone" + std::to_string(number);
        // The kernel reports thermal values in thousandths of a degree, so 85 degrees is written
        // as 85000.
        tree.fileWithContents(folder + "/temp", std::to_string(celsius * 1000) + "\n");
        for (std::size_t index = 0; index < trips.size(); ++index) {
            const auto stem = folder + "/trip_point_" + std::to_string(index);
            tree.fileWithContents(stem + "_type", trips[index].first + "\n");
            tree.fileWithContents(stem + "_temp", std::to_string(trips[index].second * 1000) + "\n");
        }
    }

    // Reuses the fixture's sampler, so a snapshot also becomes the baseline for the next one. Two
    // calls without new ticks between them fall back to the load average.
    SystemResourceSnapshot snapshot() { return SystemResourceSnapshot::sample(statistics, sampler); }
};

// Statistics a test sets by hand, for readings no fixture file can express.
struct FixedStatistics final : Platform::SystemStatistics {
    // The second number is used bytes, not available bytes as in the fixture's memory().
    Platform::MemoryStatistics memoryValue{100, 10};
    // Left empty, this forces the load average fallback.
    std::optional<CPUTicks> ticks;
    std::optional<double> load = 3.0;
    int active = 8;
    std::optional<ThermalLevel> thermal = ThermalLevel::nominal;

    Platform::MemoryStatistics memory() const override { return memoryValue; }
    std::optional<CPUTicks> cpuTicks() const override { return ticks; }
    std::optional<double> loadAverage() const override { return load; }
    // Fixed at 8 whatever `active` says, so a load divided by the wrong count shows up: 0.5 with
    // no active processors must give 0.5, not 0.0625.
    int processorCount() const override { return 8; }
    int activeProcessorCount() const override { return active; }
    std::optional<ThermalLevel> thermalLevel() const override { return thermal; }
    double uptime() const override { return 42; }
};

}  // namespace

TEST(SystemResourceSnapshotTests, MemoryPressureFollowsTheUsedShareWithInclusiveBounds)
{
    struct Case {
        int availableKilobytes;
        const char* pressure;
    };
    // Of 100 kB, 15 available means 85 percent used, which is already High; 30 means 70 percent,
    // already Moderate; 31 means 69 percent, still Normal.
    const Case cases[] = {{15, "High"}, {0, "High"}, {30, "Moderate"}, {31, "Normal"}, {100, "Normal"}};
    MachineFixture machine;
    for (const auto& c : cases) {
        machine.memory(100, c.availableKilobytes);
        const auto snapshot = machine.snapshot();
        EXPECT_EQ(snapshot.memoryPressure, c.pressure) << c.availableKilobytes;
        EXPECT_EQ(snapshot.physicalMemoryBytes, 102400u);
        EXPECT_EQ(snapshot.usedMemoryBytes, static_cast<std::uint64_t>(100 - c.availableKilobytes) * 1024);
        EXPECT_EQ(snapshot.freeMemoryBytes(), static_cast<std::uint64_t>(c.availableKilobytes) * 1024);
    }
}

TEST(SystemResourceSnapshotTests, TwoTickSamplesGiveTheBusyShareOfTheInterval)
{
    MachineFixture machine;
    // The first sample has nothing to compare with: load 3.0 over 8 processors.
    FixedStatistics fixed;
    fixed.ticks = CPUTicks{.user = 100, .system = 50, .idle = 800, .nice = 10};
    CPUUsageSampler sampler;
    EXPECT_DOUBLE_EQ(SystemResourceSnapshot::sample(fixed, sampler).normalizedCPULoad, 0.375);

    // From files: busy grows by 80 (user 60, system 20) and the total by 180.
    EXPECT_FALSE(machine.sampler.currentCPUUsageFraction(machine.statistics).has_value());
    // Idle grows by 100 and nice stays at 10, so the total goes from 960 to 1140.
    machine.ticks(160, 10, 70, 900);
    EXPECT_NEAR(machine.snapshot().normalizedCPULoad, 80.0 / 180.0, 1e-12);

    // Identical counters give no fraction, so the load average stands in.
    EXPECT_FALSE(machine.sampler.currentCPUUsageFraction(machine.statistics).has_value());
    // The processor count is whatever the statistics report, so the expected value is computed
    // here: 4 processors give 0.75, while 2 would give 1.5 and are capped at 1.0.
    const double loadPerProcessor = 3.0 / std::max(machine.statistics.activeProcessorCount(), 1);
    EXPECT_DOUBLE_EQ(machine.snapshot().normalizedCPULoad, std::min(loadPerProcessor, 1.0));
}

// The calls form one sequence on a single sampler and cannot be reordered. After the 80 of 180
// step, busy time falls from 240 to 30 while the total rises from 1140 to 2030, giving 0.0; the
// last sample then totals 4, which is a shrink and gives nothing.
TEST(SystemResourceSnapshotTests, SamplerComparesWithTheLastSuccessfulRead)
{
    FixedStatistics fixed;
    CPUUsageSampler sampler;
    const auto fraction = [&](std::optional<CPUTicks> ticks) {
        fixed.ticks = ticks;
        return sampler.currentCPUUsageFraction(fixed);
    };
    EXPECT_FALSE(fraction(CPUTicks{100, 50, 800, 10}));
    // Unreadable counters leave the stored sample alone.
    EXPECT_FALSE(fraction(std::nullopt));
    // Still measured against the first sample, 960 ticks in total. Had the unreadable reading
    // cleared it, the optional dereferenced here would be empty.
    EXPECT_NEAR(*fraction(CPUTicks{160, 70, 900, 10}), 80.0 / 180.0, 1e-12);
    // Busy time going backwards while the total grew counts as idle.
    EXPECT_EQ(fraction(CPUTicks{10, 10, 2000, 10}), 0.0);
    // Wrapped counters (the total shrank) say nothing.
    EXPECT_FALSE(fraction(CPUTicks{1, 1, 1, 1}));
}

TEST(SystemResourceSnapshotTests, LoadFallbackIsPerActiveProcessorAndClamped)
{
    struct Case {
        std::optional<double> load;
        int active;
        double loadAverage;
        std::int64_t storedActive;
        double normalized;
    };
    // A load of 12 over 8 processors is 1.5 and is capped at 1.0, though the stored average stays
    // 12. Zero active processors are stored as 1, which also avoids a division by zero. Negative,
    // missing and NaN loads all become 0.
    const Case cases[] = {{3.0, 8, 3.0, 8, 0.375},           {12.0, 8, 12.0, 8, 1.0}, {0.5, 0, 0.5, 1, 0.5},
                          {-2.0, 4, 0.0, 4, 0.0},            {std::nullopt, 4, 0, 4, 0},
                          {std::nan(""), 4, 0.0, 4, 0.0}};
    for (const auto& c : cases) {
        FixedStatistics fixed;
        fixed.load = c.load;
        fixed.active = c.active;
        CPUUsageSampler sampler;
        const auto snapshot = SystemResourceSnapshot::sample(fixed, sampler);
        // NaN is unequal to itself, so the NaN case passes here just when it was replaced by 0.
        EXPECT_EQ(snapshot.cpuLoadAverage, c.loadAverage);
        EXPECT_EQ(snapshot.activeProcessorCount, c.storedActive);
        EXPECT_DOUBLE_EQ(snapshot.normalizedCPULoad, c.normalized);
    }
}

TEST(SystemResourceSnapshotTests, UsedMemoryNeverExceedsPhysicalMemory)
{
    FixedStatistics fixed;
    // 250 bytes used out of 100 are cut to 100, which leaves 0 free instead of a negative or
    // wrapped difference.
    fixed.memoryValue = {100, 250};
    CPUUsageSampler sampler;
    const auto snapshot = SystemResourceSnapshot::sample(fixed, sampler);
    EXPECT_EQ(snapshot.usedMemoryBytes, 100u);
    EXPECT_EQ(snapshot.freeMemoryBytes(), 0u);
    EXPECT_EQ(snapshot.memoryPressure, "High");
}

TEST(SystemResourceSnapshotTests, ThermalStateFromZoneTripPoints)
{
    // The temperature at an index belongs to the zone at the same index, so both lists need the
    // same length.
    struct Case {
        std::vector<std::vector<std::pair<std::string, int>>> zones;  // trip points of each zone
        std::vector<int> temperatures;
        const char* state;
    };
    // Reaching passive gives Fair, hot gives Serious and critical gives Critical, with the bound
    // included: 85 is already Fair. The active trip does not raise the state, so 60 stays Nominal
    // although it is above 50.
    const std::vector<std::pair<std::string, int>> laptop{{"active", 50}, {"passive", 85}, {"hot", 95}, {"critical", 105}};
    const Case cases[] = {
        {{}, {}, "Unknown"},
        {{laptop}, {60}, "Nominal"},
        {{laptop}, {85}, "Fair"},
        {{laptop}, {99}, "Serious"},
        {{laptop}, {110}, "Critical"},
        {{laptop, laptop}, {40, 100}, "Serious"},  // the hottest zone decides
        {{{}}, {70}, "Nominal"},                    // a sensor without trip points is below all of them
        {{{{"critical", 0}}}, {70}, "Nominal"},     // a trip point of 0 is unused
    };
    for (const auto& c : cases) {
        // A fresh tree per case keeps zones of an earlier case from being read again.
        MachineFixture machine;
        for (std::size_t index = 0; index < c.zones.size(); ++index)
            machine.zone(static_cast<int>(index), c.temperatures[index], c.zones[index]);
        EXPECT_EQ(machine.snapshot().thermalState, c.state) << c.state;
    }

    FixedStatistics fixed;
    // A level outside the four that have a state name must come out as Unknown rather than as one
    // of them.
    fixed.thermal = static_cast<ThermalLevel>(4);
    CPUUsageSampler sampler;
    EXPECT_EQ(SystemResourceSnapshot::sample(fixed, sampler).thermalState, "Unknown");
}

TEST(SystemResourceSnapshotTests, ThermalZonesReachedThroughKernelLinksAreRead)
{
    MachineFixture machine;
    // The zone entry is a symbolic link whose relative target resolves from sys/class/thermal to
    // sys/devices, so a scan accepting just real folders would miss it. The cooling device has no
    // temperature and must not disturb the result; 99 degrees is past the hot trip at 95.
    machine.tree.fileWithContents("sys/devices/virtual/thermal/thermal_zone0/temp", "99000\n")
        .fileWithContents("sys/devices/virtual/thermal/thermal_zone0/trip_point_0_type", "hot\n")
        .fileWithContents("sys/devices/virtual/thermal/thermal_zone0/trip_point_0_temp", "95000\n")
        .link("sys/class/thermal/thermal_zone0", "../../devices/virtual/thermal/thermal_zone0")
        .directory("sys/class/thermal/cooling_device0");
    EXPECT_EQ(machine.snapshot().thermalState, "Serious");
}

TEST(SystemResourceSnapshotTests, UnreadableFilesGiveTheFallbacksAndNeverThrow)
{
    MachineFixture machine;
    // While readable, this zone would be Serious, so Unknown below shows that the failed read took
    // effect.
    machine.zone(0, 99, {{"hot", 95}});
    machine.snapshot();  // stores a tick sample
    for (const auto* name : {"proc/meminfo", "proc/stat", "proc/loadavg", "sys/class/thermal/thermal_zone0/temp"})
        machine.fileSystem.fail(Platform::FileOperation::openFileForReadingAt, machine.tree.path(name), EACCES);
    // Declared outside the macro so the value assigned inside it can be checked afterwards.
    SystemResourceSnapshot snapshot;
    ASSERT_NO_THROW(snapshot = machine.snapshot());
    EXPECT_EQ(snapshot.physicalMemoryBytes, 0u);
    EXPECT_EQ(snapshot.usedMemoryBytes, 0u);
    EXPECT_EQ(snapshot.memoryPressure, "Unknown");
    EXPECT_EQ(snapshot.cpuLoadAverage, 0.0);
    // Ticks and load both fail here, so no source is left and the result is 0.
    EXPECT_EQ(snapshot.normalizedCPULoad, 0.0);
    EXPECT_EQ(snapshot.thermalState, "Unknown");
    EXPECT_GE(snapshot.activeProcessorCount, 1);
    EXPECT_EQ(snapshot.temperatureDetail, SystemResourceSnapshot::fixedTemperatureDetail);

    // Once readable again, the ticks compare with the sample taken before the failure.
    machine.fileSystem.reset();
    machine.ticks(160, 10, 70, 900);
    EXPECT_NEAR(machine.snapshot().normalizedCPULoad, 80.0 / 180.0, 1e-12);
}

TEST(SystemResourceSnapshotTests, MemoryReadingWithoutAvailableMemoryIsUnknownNotHealthy)
{
    MachineFixture machine;
    // MemFree must not stand in for the absent MemAvailable. The total is still reported, and the
    // 0 used bytes mean not measured, which the Unknown pressure makes clear.
    machine.tree.fileWithContents("proc/meminfo", "MemTotal: 100 kB\nMemFree: 90 kB\n");
    const auto snapshot = machine.snapshot();
    EXPECT_EQ(snapshot.physicalMemoryBytes, 102400u);
    EXPECT_EQ(snapshot.usedMemoryBytes, 0u);
    EXPECT_EQ(snapshot.memoryPressure, "Unknown");
    for (const auto* damaged : {"MemTotal: lots kB\nMemAvailable: 1 kB\n", "", "MemTotal: 99999999999999999999 kB\n"}) {
        machine.tree.fileWithContents("proc/meminfo", damaged);
        EXPECT_EQ(machine.snapshot().memoryPressure, "Unknown") << damaged;
    }
}

TEST(SystemResourceSnapshotTests, CurrentReadsThisMachine)
{
    // Real readings vary by host, so the checks are limited to bounds that hold on any working
    // machine.
    const auto snapshot = SystemResourceSnapshot::current();
    EXPECT_GT(snapshot.physicalMemoryBytes, 0u);
    EXPECT_LE(snapshot.usedMemoryBytes, snapshot.physicalMemoryBytes);
    EXPECT_GE(snapshot.activeProcessorCount, 1);
    EXPECT_GE(snapshot.normalizedCPULoad, 0.0);
    EXPECT_LE(snapshot.normalizedCPULoad, 1.0);
    EXPECT_GT(snapshot.uptime, 0.0);
    EXPECT_EQ(snapshot.temperatureDetail, SystemResourceSnapshot::fixedTemperatureDetail);
}

TEST(SystemResourceSnapshotTests, JsonHasElevenRequiredKeysAndNoDerivedOnes)
{
    // The fractions 0.5, 0.25 and 1.25 are exact in binary, so the round trip can be compared for
    // strict equality.
    const SystemResourceSnapshot snapshot{Platform::Date{700000000.5}, 1000, 400, "Normal", 1.25, 0.5, 8, 4, "Fair",
                                          3600.25, std::string(SystemResourceSnapshot::fixedTemperatureDetail)};
    const nlohmann::json json = snapshot;
    EXPECT_EQ(json.size(), 11u);
    EXPECT_FALSE(json.contains("freeMemoryBytes"));
    EXPECT_EQ(json["capturedAt"], 700000000.5);
    EXPECT_TRUE(json["processorCount"].is_number_integer());
    EXPECT_EQ(json.get<SystemResourceSnapshot>(), snapshot);
    EXPECT_EQ(std::hash<SystemResourceSnapshot>{}(json.get<SystemResourceSnapshot>()),
              std::hash<SystemResourceSnapshot>{}(snapshot));
    for (const auto& [key, value] : json.items()) {
        // Starting from a full copy leaves one key out at a time, so the error is tied to that
        // key.
        auto missing = json;
        missing.erase(key);
        EXPECT_THROW(missing.get<SystemResourceSnapshot>(), Platform::Json::DecodingError) << key;
    }
}

TEST(SystemResourceSnapshotTests, TheLoadFileGivesTheOneMinuteLoadAverage)
{
    MachineFixture machine;
    EXPECT_EQ(machine.statistics.loadAverage(), 3.0);
    // The first field must be a number as a whole: 3.00x is rejected, not read as 3.00.
    for (const auto* damaged : {"3.00x 2.50 2.00 2/345 6789\n", "\n", ",5 2.50\n"}) {
        machine.tree.fileWithContents("proc/loadavg", damaged);
        EXPECT_FALSE(machine.statistics.loadAverage().has_value()) << damaged;
    }
}
