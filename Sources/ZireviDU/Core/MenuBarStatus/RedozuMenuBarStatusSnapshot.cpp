/*
 * Builds the sample behind the status item and derives its fractions. The constructor clamps the
 * disk figures, and the fraction methods return 0 when the total is unknown. Each fraction
 * computed here passes through clampedUnitFraction(), so it lies within 0 to 1.
 */
#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarStatusSnapshot.h"

#include <algorithm>
#include <utility>

namespace ZireviDU {

double clampedUnitFraction(double value)
{
    // Written as a negation so that not-a-number, for which every comparison is false, also ends
    // up as 0.
    if (!(value > 0)) {
        return 0;
    }
    return value >= 1 ? 1 : value;
}

namespace {

double diskFraction(std::int64_t part, std::int64_t total)
{
    if (total <= 0) {
        return 0;
    }
    // Converted before dividing, because integer division would give 0 for any part smaller than
    // the total.
    return clampedUnitFraction(static_cast<double>(part) / static_cast<double>(total));
}

}  // namespace

// Free space is clamped against the already clamped total, so diskTotalBytes_ must stay declared
// before diskFreeBytes_. A total of 100 with 150 free is stored as 100 and 100.
RedozuMenuBarStatusSnapshot::RedozuMenuBarStatusSnapshot(Platform::Date capturedAt, std::int64_t diskTotalBytes,
                                                         std::int64_t diskFreeBytes,
                                                         CleanerCore::SystemResourceSnapshot systemSnapshot)
    : capturedAt(capturedAt),
      systemSnapshot(std::move(systemSnapshot)),
      diskTotalBytes_(std::max<std::int64_t>(diskTotalBytes, 0)),
      diskFreeBytes_(std::min(diskTotalBytes_, std::max<std::int64_t>(diskFreeBytes, 0)))
{
}

RedozuMenuBarStatusSnapshot RedozuMenuBarStatusSnapshot::current(
    const std::function<DiskCapacitySnapshot()>& diskCapacity)
{
    // An empty function gives a default capacity instead of throwing std::bad_function_call.
    const DiskCapacitySnapshot disk = diskCapacity ? diskCapacity() : DiskCapacitySnapshot{};
    CleanerCore::SystemResourceSnapshot system = CleanerCore::SystemResourceSnapshot::current();
    return RedozuMenuBarStatusSnapshot(Platform::Date::now(), disk.totalBytes, disk.freeBytes, std::move(system));
}

std::int64_t RedozuMenuBarStatusSnapshot::diskUsedBytes() const
{
    return std::max<std::int64_t>(diskTotalBytes_ - diskFreeBytes_, 0);
}

double RedozuMenuBarStatusSnapshot::diskUsedFraction() const
{
    return diskFraction(diskUsedBytes(), diskTotalBytes_);
}

double RedozuMenuBarStatusSnapshot::diskFreeFraction() const
{
    return diskFraction(diskFreeBytes_, diskTotalBytes_);
}

double RedozuMenuBarStatusSnapshot::memoryUsedFraction() const
{
    const std::uint64_t physical = systemSnapshot.physicalMemoryBytes;
    if (physical == 0) {
        return 0;
    }
    const std::uint64_t used = std::min(systemSnapshot.usedMemoryBytes, physical);
    return clampedUnitFraction(static_cast<double>(used) / static_cast<double>(physical));
}

}  // namespace ZireviDU
