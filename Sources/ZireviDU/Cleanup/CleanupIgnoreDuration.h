#pragma once

#include "CleanerCore/Model/RawValueEnum.h"

namespace ZireviDU {

// How long a snoozed cleanup candidate stays out of the review list; the order is the order of
// the snooze menu.
enum class CleanupIgnoreDuration { oneDay, oneWeek, untilShownAgain };

}  // namespace ZireviDU

template <>
struct CleanerCore::RawValues<ZireviDU::CleanupIgnoreDuration> {
    static constexpr std::array<std::string_view, 3> names{"oneDay", "oneWeek", "untilShownAgain"};
};

namespace ZireviDU {

inline std::optional<CleanupIgnoreDuration> cleanupIgnoreDurationFromRawValue(std::string_view text)
{
    return CleanerCore::fromRawValue<CleanupIgnoreDuration>(text);
}

}  // namespace ZireviDU
