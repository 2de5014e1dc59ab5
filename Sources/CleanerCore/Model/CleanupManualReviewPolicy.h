#pragma once

#include "CleanerCore/Model/CleanupCategory.h"
#include "CleanerCore/Model/CleanupSafety.h"

namespace CleanerCore::CleanupManualReviewPolicy {

// True when the source forces it, the safety level asks for it, or the category always needs a
// person to look (developer tools, package managers, build archives, custom folders).
inline bool requiresManualReview(CleanupCategory category, CleanupSafety safety, bool requiresManualReviewBySource)
{
    return requiresManualReviewBySource || safety == CleanupSafety::manualReview ||
           requiresManualReviewByDefault(category);
}

}  // namespace CleanerCore::CleanupManualReviewPolicy
