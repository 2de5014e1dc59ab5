#pragma once

#include "CleanerCore/Model/CleanupCandidate.h"
#include "Platform/Foundation/Date.h"
#include "ZireviDU/Core/Advice/DeveloperProjectAdvisorySummary.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Picks the project-local build, dependency and tool folders among the custom-folder candidates
// of a cleanup scan and grades them by how long ago they changed. It only describes: nothing is
// selected or changed.
namespace ZireviDU::DeveloperProjectAdvisoryAnalyzer {

// Global package caches and container areas, and the developer-tool areas. A path anywhere
// below one of them (matched as whole components, without letter case, at any depth) gives no
// finding.
std::span<const std::string_view> excludedGlobalCachePathMarkers();
std::span<const std::string_view> globalDeveloperPathMarkers();

// All findings, in their order.
DeveloperProjectAdvisorySummary summary(std::span<const CleanerCore::CleanupCandidate> candidates, Platform::Date now);

// A finding for a custom-folder candidate outside the marked areas whose folder name is one the
// advisory knows; none otherwise.
std::optional<DeveloperProjectAdvisoryOpportunity> opportunity(const CleanerCore::CleanupCandidate& candidate,
                                                               Platform::Date now);

// Unknown without a date; inactive from 90 days, stale from 30, else recent (also for a date
// after `now`).
DeveloperProjectActivityLevel activityLevel(std::optional<Platform::Date> lastModified, Platform::Date now);

// Backslashes count as slashes.
bool isExcludedPath(std::string_view path);

}  // namespace ZireviDU::DeveloperProjectAdvisoryAnalyzer
