#pragma once

#include "Platform/FileSystem/FileSystem.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Platform {

// Cumulative processor time of all processors together, in clock ticks.
struct CPUTicks {
    std::uint64_t user = 0;
    std::uint64_t system = 0;
    std::uint64_t idle = 0;
    std::uint64_t nice = 0;
    friend bool operator==(const CPUTicks&, const CPUTicks&) = default;
};

struct MemoryStatistics {
    std::uint64_t physicalBytes = 0;       // 0 when unknown
    std::optional<std::uint64_t> usedBytes;  // absent when it cannot be read
};

// How hot the machine runs, from coolest to hottest.
enum class ThermalLevel { nominal = 0, fair = 1, serious = 2, critical = 3 };

// The kernel's statistics of this machine. Each call is a fresh, stateless read that reports
// failure rather than a made-up value.
class SystemStatistics {
public:
    virtual ~SystemStatistics() = default;

    virtual MemoryStatistics memory() const = 0;
    virtual std::optional<CPUTicks> cpuTicks() const = 0;
    // The one-minute load average.
    virtual std::optional<double> loadAverage() const = 0;
    virtual int processorCount() const = 0;
    virtual int activeProcessorCount() const = 0;
    // Absent when the machine has no thermal sensors to judge by.
    virtual std::optional<ThermalLevel> thermalLevel() const = 0;
    // Seconds since the system started, leaving out time asleep.
    virtual double uptime() const = 0;
};

// Reads /proc and /sys below the given roots, so that tests can hand it fixture files.
class LinuxSystemStatistics final : public SystemStatistics {
public:
    explicit LinuxSystemStatistics(const FileSystem& fileSystem = systemFileSystem(), std::string procRoot = "/proc",
                                   std::string sysRoot = "/sys");

    MemoryStatistics memory() const override;
    std::optional<CPUTicks> cpuTicks() const override;
    std::optional<double> loadAverage() const override;
    int processorCount() const override;
    int activeProcessorCount() const override;
    std::optional<ThermalLevel> thermalLevel() const override;
    double uptime() const override;

private:
    std::optional<ThermalLevel> zoneLevel(const std::string& zone) const;
    std::optional<std::string> loadavgColumn(std::size_t index) const;

    const FileSystem& fileSystem_;
    std::string procRoot_;
    std::string sysRoot_;
};

// The statistics of the machine this process runs on.
const SystemStatistics& systemStatistics();

}  // namespace Platform
