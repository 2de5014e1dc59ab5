#include "ZireviDU/Core/Advice/CleanupReviewCadence.h"

#include "ZireviDU/Core/Advice/WholeDays.h"

#include <algorithm>
#include <cmath>

namespace ZireviDU {

std::optional<double> interval(CleanupReviewCadence cadence)
{
    switch (cadence) {
    case CleanupReviewCadence::off:
        return std::nullopt;
    case CleanupReviewCadence::weekly:
        return 7 * WholeDays::secondsPerDay;
    case CleanupReviewCadence::monthly:
        return 30 * WholeDays::secondsPerDay;
    }
    return std::nullopt;
}

std::optional<Platform::Date> nextReviewDate(CleanupReviewCadence cadence, Platform::Date after)
{
    const auto seconds = interval(cadence);
    if (!seconds) {
        return std::nullopt;
    }
    return after.addingSeconds(*seconds);
}

CleanupReviewCadenceStatus status(CleanupReviewCadence cadence, std::optional<Platform::Date> lastReviewedAt,
                                  Platform::Date now)
{
    using Kind = CleanupReviewCadenceStatus::Kind;
    // A time that is not a number or infinite can only come from hand-edited preferences; it
    // counts as never reviewed.
    const bool hasUsableReview = lastReviewedAt && std::isfinite(lastReviewedAt->secondsSinceReferenceDate);
    const auto next = hasUsableReview ? nextReviewDate(cadence, *lastReviewedAt) : std::nullopt;
    if (!next) {
        return {cadence == CleanupReviewCadence::off ? Kind::disabled : Kind::notStarted, std::nullopt, std::nullopt};
    }
    const double remaining = next->secondsSince(now);
    if (remaining <= 0) {
        return {Kind::due, next, 0};
    }
    // A day count too large for 64 bits stays at the largest one.
    return {Kind::upcoming, next, std::max<std::int64_t>(WholeDays::roundedUp(remaining), 1)};
}

}  // namespace ZireviDU
