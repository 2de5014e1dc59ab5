/*
 * Builds the set of text lookups for one interface language. Each lambda holds its own copy of the
 * catalogue, so the provider stays usable after the caller's object is gone.
 */
#include "ZireviDU/Core/Cleanup/CandidateListTextProvider.h"

#include "ZireviDU/Core/Copy/RedozuCopy.h"

namespace ZireviDU {

CandidateListTextProvider candidateListTextProvider(const RedozuCopy& copy)
{
    // Filled by position: categoryName and recommendedAction share a signature, so swapping them
    // would still compile.
    return {
        [copy](CleanerCore::CleanupCategory category) { return copy.categoryName(category); },
        [copy](CleanerCore::CleanupSafety safety) { return copy.safetyName(safety); },
        [copy](CleanerCore::CleanupRecommendationReason reason) { return copy.recommendationReason(reason); },
        [copy](CleanerCore::CleanupCategory category) { return copy.categoryRecommendedAction(category); },
        [copy](const std::optional<CleanerCore::AppCacheContext>& context) {
            return copy.appCacheContextSummary(context);
        },
    };
}

}  // namespace ZireviDU
