/*
 * Charges one value to the budget; at the default limit depth 64 passes and 65 throws, and a
 * refused value leaves the count unchanged.
 */
#include "CleanerCore/Audit/DiscardedJSONBudget.h"

namespace CleanerCore {

void DiscardedJSONBudget::consume(std::int64_t depth, const CodingPath& codingPath)
{
    if (depth > maximumDepth)
        throw DataCorruptedError(codingPath, "Discarded audit JSON exceeded maximum nesting depth");
    if (remainingValues <= 0)
        throw DataCorruptedError(codingPath, "Discarded audit JSON exceeded maximum value budget");
    --remainingValues;
}

}  // namespace CleanerCore
