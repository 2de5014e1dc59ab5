/*
 * Condenses a list of candidates into totals: count, bytes, a tally per safety level and a ranked
 * summary per category. Both factory methods run the same template in one pass over the list and
 * differ only in how they reach a candidate from a list entry. The two risk queries then read the
 * finished safety tally, not the candidates, so they depend on it having been filled.
 */
#include "CleanerCore/Model/CleanupSelectionPreview.h"

#include <algorithm>
#include <array>

namespace CleanerCore {

CleanupSafetyBreakdown CleanupSafetyBreakdown::counting(const std::vector<CleanupCandidate>& candidates)
{
    CleanupSafetyBreakdown breakdown;
    for (const auto& candidate : candidates)
        breakdown.add(candidate.safety);
    return breakdown;
}

std::int64_t CleanupSafetyBreakdown::count(CleanupSafety safety) const
{
    switch (safety) {
    case CleanupSafety::safe:
        return safeCount;
    case CleanupSafety::caution:
        return cautionCount;
    case CleanupSafety::manualReview:
        return manualReviewCount;
    }
    // Reached only for a value outside the three declared levels.
    return 0;
}

void CleanupSafetyBreakdown::add(CleanupSafety safety)
{
    switch (safety) {
    case CleanupSafety::safe:
        ++safeCount;
        break;
    case CleanupSafety::caution:
        ++cautionCount;
        break;
    case CleanupSafety::manualReview:
        ++manualReviewCount;
        break;
    }
}

namespace {

template <typename Candidates, typename Member>
CleanupSelectionPreview previewOf(const Candidates& candidates, Member member)
{
    CleanupSelectionPreview preview;
    // One slot per category, indexed by the enum's position, so no search is needed. A category
    // without candidates keeps a count of 0 and is left out below.
    std::array<CleanupPreviewCategorySummary, allCases<CleanupCategory>().size()> perCategory{};
    for (const auto& entry : candidates) {
        const CleanupCandidate& candidate = member(entry);
        // Sums stop at the 64-bit limit instead of wrapping.
        preview.bytes = addingBytes(preview.bytes, candidate.sizeBytes);
        preview.safetyBreakdown.add(candidate.safety);
        auto& summary = perCategory[static_cast<std::size_t>(candidate.category)];
        // An untouched slot carries the default category, so the real one must be stored here.
        summary.category = candidate.category;
        ++summary.count;
        summary.bytes = addingBytes(summary.bytes, candidate.sizeBytes);
    }
    preview.count = static_cast<std::int64_t>(candidates.size());
    for (const auto& summary : perCategory)
        if (summary.count > 0)
            preview.categorySummaries.push_back(summary);
    std::sort(preview.categorySummaries.begin(), preview.categorySummaries.end(),
              [](const CleanupPreviewCategorySummary& a, const CleanupPreviewCategorySummary& b) {
                  // Categories of 500, 200 and 200 bytes put the 500 first; the raw value texts
                  // then order the other two, which makes the result independent of the input
                  // order.
                  if (a.bytes != b.bytes)
                      return a.bytes > b.bytes;
                  return rawValue(a.category) < rawValue(b.category);
              });
    return preview;
}

}  // namespace

CleanupSelectionPreview CleanupSelectionPreview::make(const std::vector<CleanupCandidate>& candidates)
{
    return previewOf(candidates, [](const CleanupCandidate& candidate) -> const CleanupCandidate& { return candidate; });
}

CleanupSelectionPreview CleanupSelectionPreview::summing(const std::vector<const CleanupCandidate*>& candidates)
{
    // Each pointer must be non-null and its candidate must live until the call returns.
    return previewOf(candidates, [](const CleanupCandidate* candidate) -> const CleanupCandidate& { return *candidate; });
}

bool CleanupSelectionPreview::containsNonSafeItems() const
{
    return safetyBreakdown.cautionCount > 0 || safetyBreakdown.manualReviewCount > 0;
}

std::optional<CleanupSafety> CleanupSelectionPreview::highestRisk() const
{
    // Walks the levels from last to first: with three safe and one caution item, manualReview
    // counts 0, so caution is returned.
    const auto levels = allCases<CleanupSafety>();
    for (auto level = levels.rbegin(); level != levels.rend(); ++level)
        if (safetyBreakdown.count(*level) > 0)
            return *level;
    return std::nullopt;
}

}  // namespace CleanerCore
