#pragma once

#include "CleanerCore/Model/RawValueEnum.h"

namespace CleanerCore {

// How carefully an item must be reviewed. Wherever safety levels are ordered, `safe` comes
// first and `manualReview` last.
enum class CleanupSafety { safe, caution, manualReview };

template <>
struct RawValues<CleanupSafety> {
    static constexpr std::array<std::string_view, 3> names{"safe", "caution", "manualReview"};
};

inline std::optional<CleanupSafety> cleanupSafetyFromRawValue(std::string_view text)
{
    return fromRawValue<CleanupSafety>(text);
}

// The case's position; a lower value sorts first.
constexpr int sortPriority(CleanupSafety safety)
{
    return static_cast<int>(safety);
}

std::string_view displayName(CleanupSafety safety);

}  // namespace CleanerCore
