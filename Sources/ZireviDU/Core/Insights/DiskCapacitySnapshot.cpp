/*
 * Reduces a volume's raw capacity figures to a snapshot whose free space lies between zero and its
 * total. current looks up the volume holding the home folder and passes its numbers to
 * fromVolumeResources; if the volume cannot be read, it returns a default snapshot instead of
 * failing.
 */
#include "ZireviDU/Core/Insights/DiskCapacitySnapshot.h"

#include "Platform/Foundation/FileURL.h"

#include <algorithm>
#include <limits>

namespace ZireviDU {
namespace {

std::int64_t clampedToSigned(std::uint64_t value)
{
    // Compared as unsigned, so a value beyond the signed range becomes the largest signed number
    // and does not wrap to a negative one.
    return static_cast<std::int64_t>(std::min<std::uint64_t>(value, std::numeric_limits<std::int64_t>::max()));
}

}  // namespace

std::optional<DiskCapacitySnapshot> DiskCapacitySnapshot::fromVolumeResources(
    std::optional<std::int64_t> totalCapacity, std::optional<std::int64_t> importantAvailableCapacity,
    std::optional<std::int64_t> availableCapacity)
{
    // Tests presence, not size: an important capacity of 0 still wins over availableCapacity.
    const auto available = importantAvailableCapacity ? importantAvailableCapacity : availableCapacity;
    if (!totalCapacity || !available)
        return std::nullopt;
    // Raised to zero first because clamp needs its lower bound not to exceed its upper. A total of
    // 100 with 120 available gives 100 free; a total of -5 gives 0 and 0.
    const auto total = std::max<std::int64_t>(*totalCapacity, 0);
    return DiskCapacitySnapshot{total, std::clamp<std::int64_t>(*available, 0, total)};
}

DiskCapacitySnapshot DiskCapacitySnapshot::current(const Platform::FileSystem& fileSystem,
                                                   const std::string& homeDirectory)
{
    const auto home = Platform::FileURL::fileURLWithPath(homeDirectory, true).standardized();
    const auto volume = fileSystem.volume(home.path());
    if (!volume)
        return DiskCapacitySnapshot{};
    // Linux knows no separate capacity for important use: what an unprivileged user may still
    // write (the blocks not kept for root) is what is free.
    return fromVolumeResources(clampedToSigned(volume->totalBytes), clampedToSigned(volume->availableBytes),
                               std::nullopt)
        .value_or(DiskCapacitySnapshot{});
}

}  // namespace ZireviDU
