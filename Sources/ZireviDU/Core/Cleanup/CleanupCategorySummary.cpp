/*
 * Adds up the candidates' sizes per category in one pass, using two arrays indexed by category,
 * then turns each category that occurred into a row through make and sorts the rows by size.
 */
#include "ZireviDU/Core/Cleanup/CleanupCategorySummary.h"

#include "CleanerCore/Model/RecordFields.h"

#include <algorithm>
#include <array>

namespace ZireviDU {

CleanupCategorySummary CleanupCategorySummary::make(CleanerCore::CleanupCategory category, std::int64_t bytes)
{
    return {category, std::max<std::int64_t>(bytes, 0)};
}

std::vector<CleanupCategorySummary> CleanupCategorySummary::summaries(
    const std::vector<CleanerCore::CleanupCandidate>& candidates)
{
    constexpr auto categories = CleanerCore::allCases<CleanerCore::CleanupCategory>();
    std::array<std::int64_t, categories.size()> totals{};
    std::array<bool, categories.size()> present{};
    for (const auto& candidate : candidates) {
        // The enum value serves as the array index, so it has to equal the category's position in
        // allCases; no range check follows.
        const auto index = static_cast<std::size_t>(candidate.category);
        // Kept apart from the total so that a category whose candidates add up to 0 bytes still
        // gets its row.
        present[index] = true;
        totals[index] = CleanerCore::addingBytes(totals[index], candidate.sizeBytes);
    }
    std::vector<CleanupCategorySummary> result;
    for (std::size_t index = 0; index < categories.size(); ++index) {
        if (present[index])
            result.push_back(make(categories[index], totals[index]));
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const CleanupCategorySummary& a, const CleanupCategorySummary& b) { return a.bytes > b.bytes; });
    return result;
}

}  // namespace ZireviDU
