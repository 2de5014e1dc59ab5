#pragma once

#include "CleanerCore/Model/CleanupCandidate.h"
#include "CleanerCore/Model/CleanupCategory.h"
#include "CleanerCore/Model/CleanupSafety.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace CleanerCore {

// Number of candidates per safety level.
struct CleanupSafetyBreakdown {
    std::int64_t safeCount = 0;
    std::int64_t cautionCount = 0;
    std::int64_t manualReviewCount = 0;

    static CleanupSafetyBreakdown counting(const std::vector<CleanupCandidate>& candidates);

    std::int64_t count(CleanupSafety safety) const;
    // Adds one candidate of this safety level.
    void add(CleanupSafety safety);

    friend bool operator==(const CleanupSafetyBreakdown&, const CleanupSafetyBreakdown&) = default;
};

// What one category contributes to a selection; identified by its category.
struct CleanupPreviewCategorySummary {
    CleanupCategory category = CleanupCategory::userCaches;
    std::int64_t count = 0;
    std::int64_t bytes = 0;

    CleanupCategory id() const { return category; }

    friend bool operator==(const CleanupPreviewCategorySummary&, const CleanupPreviewCategorySummary&) = default;
};

// What a selection amounts to before anything is moved to the Trash.
struct CleanupSelectionPreview {
    std::int64_t count = 0;  // duplicates count each time
    std::int64_t bytes = 0;
    CleanupSafetyBreakdown safetyBreakdown;
    // One per category present, largest first; equal sizes by the category's raw value.
    std::vector<CleanupPreviewCategorySummary> categorySummaries;

    static CleanupSelectionPreview make(const std::vector<CleanupCandidate>& candidates);
    // The same over candidates held elsewhere, so that a large selection is summed without copies.
    static CleanupSelectionPreview summing(const std::vector<const CleanupCandidate*>& candidates);

    bool containsNonSafeItems() const;
    // The most careful safety level present; absent for an empty selection.
    std::optional<CleanupSafety> highestRisk() const;

    friend bool operator==(const CleanupSelectionPreview&, const CleanupSelectionPreview&) = default;
};

}  // namespace CleanerCore
