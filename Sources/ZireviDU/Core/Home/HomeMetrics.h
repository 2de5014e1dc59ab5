#pragma once

#include "CleanerCore/Model/ScanReport.h"
#include "CleanerCore/System/SystemResourceSnapshot.h"
#include "ZireviDU/Core/Insights/DiskCapacitySnapshot.h"

#include <cstdint>
#include <string>

// The figures of the home page: free space for the ring, the latest report's candidate counts
// for the tiles, and the shares of the four live cards. Pure; computed at every draw.
namespace ZireviDU::HomeMetrics {

// Share of the home volume that is free, 0 to 1; 0 until the volume has been measured.
double diskFreeFraction(const DiskCapacitySnapshot& disk);
// That share as a whole percent rounded down ("37%"), "—" until the volume has been measured.
// Computed in integers, so 29 free of 100 reads "29%" and only a full volume reads "100%".
std::string diskFreePercentageText(const DiskCapacitySnapshot& disk);

// Candidates the scan selects by default, and those it leaves for manual review.
std::int64_t safeCandidateCount(const CleanerCore::ScanReport& report);
std::int64_t reviewCandidateCount(const CleanerCore::ScanReport& report);

// The live cards' shares, each 0 to 1: positive infinity counts as full, NaN and negative
// infinity as empty.
double clampedShare(double value);
double cpuNowFraction(const CleanerCore::SystemResourceSnapshot& snapshot);
// The one-minute load average per active core (one core when fewer than two are reported).
double cpuAverageFraction(const CleanerCore::SystemResourceSnapshot& snapshot);
double memoryFraction(const CleanerCore::SystemResourceSnapshot& snapshot);

// A share as the nearest whole percent ("38%"), whatever the process locale.
std::string nearestPercentText(double fraction);

}  // namespace ZireviDU::HomeMetrics
