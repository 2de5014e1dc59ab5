#pragma once

#include "CleanerCore/Model/RawValueEnum.h"

#include <optional>
#include <string_view>

namespace ZireviDU {

// A section the dashboard is asked to open from outside its window (the status item, a second
// launch). The dashboard shows them as its home, cleanup, memory-analysis and system sections.
enum class RedozuDashboardLaunchDestination { dashboard, cleanupReview, memoryReview, systemReview };

}  // namespace ZireviDU

template <>
struct CleanerCore::RawValues<ZireviDU::RedozuDashboardLaunchDestination> {
    static constexpr std::array<std::string_view, 4> names{"dashboard", "cleanupReview", "memoryReview",
                                                           "systemReview"};
};

namespace ZireviDU {

inline std::optional<RedozuDashboardLaunchDestination> redozuDashboardLaunchDestinationFromRawValue(
    std::string_view text)
{
    return CleanerCore::fromRawValue<RedozuDashboardLaunchDestination>(text);
}

}  // namespace ZireviDU
