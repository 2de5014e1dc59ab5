/*
 * Counts and excerpts a scan's findings by reading the list as it stands, so the excerpt depends
 * on the list having been sorted beforehand.
 */
#include "ZireviDU/Core/Advice/DeveloperProjectAdvisorySummary.h"

#include <algorithm>
#include <unordered_set>

namespace ZireviDU {

std::int64_t DeveloperProjectAdvisorySummary::projectCount() const
{
    // The views point into the findings' own strings, which outlive the set. App/build and
    // App/node_modules share one project path and count once.
    std::unordered_set<std::string_view> projects;
    for (const auto& opportunity : opportunities) {
        projects.insert(opportunity.projectPath);
    }
    return static_cast<std::int64_t>(projects.size());
}

std::int64_t DeveloperProjectAdvisorySummary::inactiveOrStaleCount() const
{
    return std::count_if(opportunities.begin(), opportunities.end(), [](const auto& opportunity) {
        return opportunity.activityLevel == DeveloperProjectActivityLevel::inactive ||
               opportunity.activityLevel == DeveloperProjectActivityLevel::stale;
    });
}

std::vector<DeveloperProjectAdvisoryOpportunity> DeveloperProjectAdvisorySummary::topOpportunities() const
{
    constexpr std::size_t shown = 3;
    // With two findings, min gives 2 and the range stops at the end.
    return {opportunities.begin(), opportunities.begin() + static_cast<std::ptrdiff_t>(std::min(shown, opportunities.size()))};
}

}  // namespace ZireviDU
