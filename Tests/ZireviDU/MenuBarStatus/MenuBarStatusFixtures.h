/*
 * Builds a menu bar snapshot from the caller's disk figures and system texts, with memory at 8 of
 * 16 GiB and CPU load at 0.25, so the derived memory and CPU fractions stay known.
 */
#pragma once

#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarStatusSnapshot.h"

#include <cstdint>
#include <string>

namespace MenuBarStatusFixtures {

// A sample with the given disk figures and system texts; everything else fixed.
inline ZireviDU::RedozuMenuBarStatusSnapshot sample(std::int64_t total, std::int64_t free,
                                                    std::string memoryPressure = "Normal",
                                                    std::string thermalState = "Nominal")
{
    CleanerCore::SystemResourceSnapshot system;
    system.physicalMemoryBytes = 16ULL << 30;
    system.usedMemoryBytes = 8ULL << 30;
    system.memoryPressure = std::move(memoryPressure);
    system.thermalState = std::move(thermalState);
    system.normalizedCPULoad = 0.25;
    // Disk figures are passed on as given, so a test can hand the constructor negative or
    // impossible ones.
    return ZireviDU::RedozuMenuBarStatusSnapshot(Platform::Date{800000000}, total, free, system);
}

}  // namespace MenuBarStatusFixtures
