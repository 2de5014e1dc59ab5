#pragma once

#include <cstdint>

namespace ZireviDU {

// How large the volume holding the user's home folder is and how much of it is free. Both 0
// until the volume has been measured, or when it cannot be read.
struct DiskCapacitySnapshot {
    std::int64_t totalBytes = 0;
    std::int64_t freeBytes = 0;

    friend bool operator==(const DiskCapacitySnapshot&, const DiskCapacitySnapshot&) = default;
};

}  // namespace ZireviDU
