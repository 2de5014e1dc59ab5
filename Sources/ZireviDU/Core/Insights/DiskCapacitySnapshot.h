#pragma once

#include "Platform/FileSystem/FileSystem.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ZireviDU {

// How large the volume holding the user's home folder is and how much of it is free. Both 0
// until the volume has been measured, or when it cannot be read.
struct DiskCapacitySnapshot {
    std::int64_t totalBytes = 0;
    std::int64_t freeBytes = 0;  // what the user may still write; never above the total

    // Reads the home folder's volume now (statvfs: blocks and blocks available to the user,
    // times the fragment size); 0 and 0 when it cannot be read. May block on a network home,
    // so callers run it on a worker.
    static DiskCapacitySnapshot current(const Platform::FileSystem& fileSystem, const std::string& homeDirectory);

    // From a volume's figures: the free value is the capacity for important use where the
    // volume gives one, else the plain available capacity; nothing without a total or without
    // either available figure. Negative figures count as 0, a free value above the total as the
    // total.
    static std::optional<DiskCapacitySnapshot> fromVolumeResources(std::optional<std::int64_t> totalCapacity,
                                                                   std::optional<std::int64_t> importantAvailableCapacity,
                                                                   std::optional<std::int64_t> availableCapacity);

    friend bool operator==(const DiskCapacitySnapshot&, const DiskCapacitySnapshot&) = default;
};

}  // namespace ZireviDU
