#pragma once

#include "CleanerCore/Model/RawValueEnum.h"
#include "Platform/Foundation/Date.h"
#include "ZireviDU/Core/Advice/CleanupReviewCadenceStatus.h"

#include <optional>

namespace ZireviDU {

// How often the user wants to be brought back to review cleanup candidates.
enum class CleanupReviewCadence { off, weekly, monthly };

}  // namespace ZireviDU

template <>
struct CleanerCore::RawValues<ZireviDU::CleanupReviewCadence> {
    static constexpr std::array<std::string_view, 3> names{"off", "weekly", "monthly"};
};

namespace ZireviDU {

using CleanerCore::from_json;
using CleanerCore::to_json;

inline std::optional<CleanupReviewCadence> cleanupReviewCadenceFromRawValue(std::string_view text)
{
    return CleanerCore::fromRawValue<CleanupReviewCadence>(text);
}

inline std::string_view id(CleanupReviewCadence cadence)
{
    return CleanerCore::rawValue(cadence);
}

// Seconds between reviews: 7 days, or 30 days of 86400 seconds whatever the calendar month;
// none when off.
std::optional<double> interval(CleanupReviewCadence cadence);

// The date plus the interval; none when off.
std::optional<Platform::Date> nextReviewDate(CleanupReviewCadence cadence, Platform::Date after);

// Disabled when off, not started without a (finite) last review, due from the moment the
// interval has passed, else upcoming with the whole days left rounded up (at least 1). A day
// count too large for 64 bits stays at the largest one.
CleanupReviewCadenceStatus status(CleanupReviewCadence cadence, std::optional<Platform::Date> lastReviewedAt,
                                  Platform::Date now);

}  // namespace ZireviDU
