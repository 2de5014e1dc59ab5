/*
 * Computes the home page's figures from a disk snapshot, a scan report and a system sample. The
 * disk functions give the free share as a number and as text, and the live shares all end in
 * clampedShare(), whose result nearestPercentText() can format. Disk text rounds down while live
 * shares round to nearest, so the two formatters are not interchangeable.
 */
#include "ZireviDU/Core/Home/HomeMetrics.h"

#include "Platform/Foundation/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ZireviDU::HomeMetrics {
namespace {

constexpr std::string_view emDash = "\u2014";

// The product of two 64-bit counts needs 128 bits.
__extension__ using Wide = __int128;

// Counts one side of the default selection, so the safe and review counts together equal the
// number of candidates.
std::int64_t countSelectedByDefault(const CleanerCore::ScanReport& report, bool selected)
{
    return std::count_if(report.candidates.begin(), report.candidates.end(),
                         [selected](const auto& candidate) { return candidate.isSelectedByDefault == selected; });
}

}  // namespace

double diskFreeFraction(const DiskCapacitySnapshot& disk)
{
    // A total of zero or less means there is no measurement to divide by.
    if (disk.totalBytes < 1)
        return 0;
    const double quotient = static_cast<double>(disk.freeBytes) / static_cast<double>(disk.totalBytes);
    if (std::isnan(quotient) || quotient < 0)
        return 0;
    return std::min(quotient, 1.0);
}

std::string diskFreePercentageText(const DiskCapacitySnapshot& disk)
{
    if (disk.totalBytes < 1)
        return std::string(emDash);
    // A double quotient puts 0.29 × 100 just under 29; integers never do.
    const auto free = static_cast<Wide>(std::clamp(disk.freeBytes, std::int64_t{0}, disk.totalBytes));
    // Multiplying before dividing keeps the precision: 999 free of 1000 gives 99900 / 1000, which
    // truncates to 99. In 64 bits the product could overflow for very large volumes.
    const auto percent = static_cast<std::int64_t>(free * 100 / disk.totalBytes);
    return Platform::Text::decimal(percent) + "%";
}

std::int64_t safeCandidateCount(const CleanerCore::ScanReport& report)
{
    return countSelectedByDefault(report, true);
}

std::int64_t reviewCandidateCount(const CleanerCore::ScanReport& report)
{
    return countSelectedByDefault(report, false);
}

double clampedShare(double value)
{
    // NaN needs its own test because it fails every ordered comparison.
    if (std::isnan(value) || value < 0)
        return 0;
    return std::min(value, 1.0);
}

double cpuNowFraction(const CleanerCore::SystemResourceSnapshot& snapshot)
{
    return clampedShare(snapshot.normalizedCPULoad);
}

double cpuAverageFraction(const CleanerCore::SystemResourceSnapshot& snapshot)
{
    // At least one core is assumed, so the divisor is never zero; a load average of 3 on 4 cores
    // gives 0.75.
    const auto cores = snapshot.activeProcessorCount >= 2 ? snapshot.activeProcessorCount : 1;
    return clampedShare(snapshot.cpuLoadAverage / static_cast<double>(cores));
}

double memoryFraction(const CleanerCore::SystemResourceSnapshot& snapshot)
{
    if (snapshot.physicalMemoryBytes == 0)
        return 0;
    return clampedShare(static_cast<double>(snapshot.usedMemoryBytes) /
                        static_cast<double>(snapshot.physicalMemoryBytes));
}

// Clamping first keeps the cast to an integer in range. In the default rounding mode 0.125 gives
// 12.5 and reads "12%", while 0.375 gives 37.5 and reads "38%".
std::string nearestPercentText(double fraction)
{
    // Half-way values round to even, as "%.0f" does.
    return Platform::Text::decimal(static_cast<std::int64_t>(std::nearbyint(clampedShare(fraction) * 100))) + "%";
}

}  // namespace ZireviDU::HomeMetrics
