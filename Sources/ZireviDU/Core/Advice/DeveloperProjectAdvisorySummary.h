#pragma once

#include "Platform/Foundation/Date.h"
#include "ZireviDU/Core/Advice/DeveloperProjectArtifact.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ZireviDU {

// One project-local build or dependency folder among a scan's custom-folder candidates.
struct DeveloperProjectAdvisoryOpportunity {
    std::string id;  // the candidate's id
    DeveloperProjectArtifact artifact = DeveloperProjectArtifact::dependencyFolder;
    DeveloperProjectActivityLevel activityLevel = DeveloperProjectActivityLevel::unknown;
    std::string projectPath;    // standardized path of the folder holding the candidate
    std::string candidatePath;  // standardized path of the candidate
    std::string displayName;
    std::int64_t sizeBytes = 0;
    std::optional<Platform::Date> lastModified;
    // Whole days since the last change, at least 0; absent without a date.
    std::optional<std::int64_t> ageInDays;

    friend bool operator==(const DeveloperProjectAdvisoryOpportunity&,
                           const DeveloperProjectAdvisoryOpportunity&) = default;
};

// The findings of one scan: oldest activity first, then largest, then by path.
struct DeveloperProjectAdvisorySummary {
    std::vector<DeveloperProjectAdvisoryOpportunity> opportunities;

    // Distinct project paths among the findings.
    std::int64_t projectCount() const;
    std::int64_t inactiveOrStaleCount() const;
    // The first three findings.
    std::vector<DeveloperProjectAdvisoryOpportunity> topOpportunities() const;

    friend bool operator==(const DeveloperProjectAdvisorySummary&, const DeveloperProjectAdvisorySummary&) = default;
};

}  // namespace ZireviDU
