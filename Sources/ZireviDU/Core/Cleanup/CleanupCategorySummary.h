#pragma once

#include "CleanerCore/Model/CleanupCandidate.h"
#include "CleanerCore/Model/CleanupCategory.h"

#include <cstdint>
#include <vector>

namespace ZireviDU {

// The bytes one category holds in a report; identified by its category.
struct CleanupCategorySummary {
    CleanerCore::CleanupCategory category = CleanerCore::CleanupCategory::userCaches;
    std::int64_t bytes = 0;

    // A negative total becomes 0.
    static CleanupCategorySummary make(CleanerCore::CleanupCategory category, std::int64_t bytes);
    CleanerCore::CleanupCategory id() const { return category; }

    // One per category present, largest first (stable: equal totals keep category order).
    static std::vector<CleanupCategorySummary> summaries(const std::vector<CleanerCore::CleanupCandidate>& candidates);

    friend bool operator==(const CleanupCategorySummary&, const CleanupCategorySummary&) = default;
};

}  // namespace ZireviDU
