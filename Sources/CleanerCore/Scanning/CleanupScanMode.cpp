#include "CleanerCore/Scanning/CleanupScanMode.h"

#include <algorithm>

namespace CleanerCore {

std::span<const CleanupScanMode> availableModes(bool includesDirectDistribution)
{
    if (includesDirectDistribution)
        return directDistributionModes;
    return appStoreModes;
}

CleanupScanMode sanitized(CleanupScanMode mode, bool includesDirectDistribution)
{
    const auto modes = availableModes(includesDirectDistribution);
    return std::find(modes.begin(), modes.end(), mode) != modes.end() ? mode : CleanupScanMode::standard;
}

}  // namespace CleanerCore
