#pragma once

#include "CleanerCore/Model/AppCacheContext.h"
#include "CleanerCore/Model/CleanupCategory.h"
#include "CleanerCore/Model/CleanupRecommendationReason.h"
#include "CleanerCore/Model/CleanupSafety.h"

#include <functional>
#include <optional>
#include <string>

namespace ZireviDU {

class RedozuCopy;

// The texts of one interface language that the candidate list searches and titles its sections
// with.
struct CandidateListTextProvider {
    std::function<std::string(CleanerCore::CleanupCategory)> categoryName;
    std::function<std::string(CleanerCore::CleanupSafety)> safetyName;
    std::function<std::string(CleanerCore::CleanupRecommendationReason)> recommendationReason;
    std::function<std::string(CleanerCore::CleanupCategory)> recommendedAction;
    std::function<std::optional<std::string>(const std::optional<CleanerCore::AppCacheContext>&)>
        appCacheContextSummary;
};

// The provider of the copy's language: category and safety names, recommendation reasons and
// actions, and app-cache summaries, exactly as the copy writes them.
CandidateListTextProvider candidateListTextProvider(const RedozuCopy& copy);

}  // namespace ZireviDU
