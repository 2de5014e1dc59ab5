#pragma once

#include "CleanerCore/Model/RawValueEnum.h"
#include "Platform/Foundation/Date.h"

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

// When a snooze of this duration made at `start` ends; absent for one that lasts until the item
// is shown again.
inline std::optional<Platform::Date> expirationDate(CleanupIgnoreDuration duration, Platform::Date start)
{
    switch (duration) {
    case CleanupIgnoreDuration::oneDay:
        return start.addingSeconds(86400);
    case CleanupIgnoreDuration::oneWeek:
        return start.addingSeconds(604800);
    case CleanupIgnoreDuration::untilShownAgain:
        break;
    }
    return std::nullopt;
}

}  // namespace ZireviDU
