#pragma once

#include "CleanerCore/System/SystemResourceSnapshot.h"
#include "Platform/Foundation/Date.h"
#include "ZireviDU/Core/Insights/DiskCapacitySnapshot.h"

#include <cstdint>
#include <functional>

namespace ZireviDU {

// One sample for the status item: the capacity of the home volume and the system state. The
// disk figures are clamped when the sample is made, so free space is always within 0...total.
class RedozuMenuBarStatusSnapshot {
public:
    RedozuMenuBarStatusSnapshot() = default;
    RedozuMenuBarStatusSnapshot(Platform::Date capturedAt, std::int64_t diskTotalBytes, std::int64_t diskFreeBytes,
                                CleanerCore::SystemResourceSnapshot systemSnapshot);

    // Samples the home volume through `diskCapacity`, then the system, then the clock. Blocks
    // while the machine is read, so callers keep it off the interface thread.
    static RedozuMenuBarStatusSnapshot current(const std::function<DiskCapacitySnapshot()>& diskCapacity);

    Platform::Date capturedAt;
    std::int64_t diskTotalBytes() const { return diskTotalBytes_; }
    std::int64_t diskFreeBytes() const { return diskFreeBytes_; }
    CleanerCore::SystemResourceSnapshot systemSnapshot;

    std::int64_t diskUsedBytes() const;
    double diskUsedFraction() const;
    double diskFreeFraction() const;
    // The system's load, passed through unclamped.
    double cpuLoadFraction() const { return systemSnapshot.normalizedCPULoad; }
    double memoryUsedFraction() const;

    friend bool operator==(const RedozuMenuBarStatusSnapshot&, const RedozuMenuBarStatusSnapshot&) = default;

private:
    std::int64_t diskTotalBytes_ = 0;
    std::int64_t diskFreeBytes_ = 0;
};

// Below 0 and not-a-number become 0, 1 and above become 1.
double clampedUnitFraction(double value);

}  // namespace ZireviDU
