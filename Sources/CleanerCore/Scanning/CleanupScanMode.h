#pragma once

#include "CleanerCore/Model/RawValueEnum.h"

#include <span>

namespace CleanerCore {

// How far a cleanup scan reaches. `direct` is offered only in the direct (not sandboxed) variant.
enum class CleanupScanMode { standard, aggressive, direct };

template <>
struct RawValues<CleanupScanMode> {
    static constexpr std::array<std::string_view, 3> names{"standard", "aggressive", "direct"};
};

inline std::optional<CleanupScanMode> cleanupScanModeFromRawValue(std::string_view text)
{
    return fromRawValue<CleanupScanMode>(text);
}

inline constexpr std::array<CleanupScanMode, 2> appStoreModes{CleanupScanMode::standard, CleanupScanMode::aggressive};
inline constexpr std::array<CleanupScanMode, 3> directDistributionModes{
    CleanupScanMode::standard, CleanupScanMode::aggressive, CleanupScanMode::direct};

// The modes the running distribution variant offers, in order.
std::span<const CleanupScanMode> availableModes(bool includesDirectDistribution);
// The mode itself when the variant offers it, else `standard`.
CleanupScanMode sanitized(CleanupScanMode mode, bool includesDirectDistribution);

}  // namespace CleanerCore
