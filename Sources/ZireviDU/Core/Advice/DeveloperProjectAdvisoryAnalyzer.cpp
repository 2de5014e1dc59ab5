/*
 * Finds build, dependency and tool folders inside projects and grades them by how long ago they
 * changed. Candidates are taken one by one: each passes a category check, a path check against the
 * marker lists and a folder-name lookup, and what remains becomes a finding with its age and
 * activity level. The findings are sorted once, at the end. The split marker lists are built on
 * first use and then shared by later calls.
 */
#include "ZireviDU/Core/Advice/DeveloperProjectAdvisoryAnalyzer.h"

#include "CleanerCore/Foundation/LocalizedComparison.h"
#include "Platform/Foundation/Text.h"
#include "ZireviDU/Core/Advice/WholeDays.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ZireviDU::DeveloperProjectAdvisoryAnalyzer {
namespace {

using Components = std::vector<std::string>;

// A one-piece entry such as /.cache matches that folder at any depth, while
// /usr/local/lib/node_modules needs its four pieces in a row, so a project's own node_modules
// stays eligible.
constexpr std::array<std::string_view, 21> excludedGlobalCacheMarkers{
    "/.npm",          "/.gradle/caches",
    "/.pub-cache",    "/.cache",
    "/.local/share",  "/.config",
    "/.yarn",         "/.pnpm-store",
    "/Library/pnpm",  "/.cargo",
    "/.m2",           "/.nuget",
    "/go/pkg/mod",    "/.cocoapods",
    "/.bun",          "/usr/local/lib/node_modules",
    "/opt/homebrew/lib/node_modules", "/.docker",
    "/Library/Containers", "/Library/Group Containers",
    "/var/lib/docker",
};

constexpr std::array<std::string_view, 5> globalDeveloperMarkers{
    "/Library/Developer",
    "/Library/Developer/CoreSimulator",
    "/Library/Developer/Xcode/iOS DeviceSupport",
    "/Library/Caches",
    "/Library/Application Support",
};

// Names must be lower-case, since artifactNamed compares them with a lower-cased folder name: a
// folder called Pods is found through pods.
constexpr std::array<std::pair<std::string_view, DeveloperProjectArtifact>, 9> eligibleNames{{
    {"node_modules", DeveloperProjectArtifact::dependencyFolder},
    {".build", DeveloperProjectArtifact::swiftBuildFolder},
    {".dart_tool", DeveloperProjectArtifact::toolMetadataFolder},
    {"pods", DeveloperProjectArtifact::podsFolder},
    {".next", DeveloperProjectArtifact::webFrameworkFolder},
    {".turbo", DeveloperProjectArtifact::turboFolder},
    {"build", DeveloperProjectArtifact::genericBuildFolder},
    {"dist", DeveloperProjectArtifact::genericDistributionFolder},
    {"target", DeveloperProjectArtifact::genericTargetFolder},
}};

constexpr double staleAge = 30 * WholeDays::secondsPerDay;
constexpr double inactiveAge = 90 * WholeDays::secondsPerDay;

// Lower-cased components; backslashes count as separators and empty pieces vanish.
Components pathComponents(std::string_view path)
{
    Components components;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        // Leading, doubled and trailing separators give an empty piece: /Users//me/ yields users
        // and me.
        if (end > start) {
            components.push_back(Platform::Text::lowercased(path.substr(start, end - start)));
        }
        start = end + 1;
    }
    return components;
}

// The developer markers' components followed by the cache markers', split once.
const std::vector<Components>& disallowedPathMarkerComponents()
{
    // A function-local static is initialised once, even with concurrent first calls, and the
    // returned reference stays valid until the program ends.
    static const std::vector<Components> markers = [] {
        std::vector<Components> split;
        for (std::string_view marker : globalDeveloperMarkers) {
            split.push_back(pathComponents(marker));
        }
        for (std::string_view marker : excludedGlobalCacheMarkers) {
            split.push_back(pathComponents(marker));
        }
        return split;
    }();
    return markers;
}

bool containsRun(const Components& path, const Components& marker)
{
    // std::search finds an empty pattern at the start of any range, so without this test an empty
    // marker would match every non-empty path.
    if (marker.empty() || marker.size() > path.size()) {
        return false;
    }
    // The pieces must be adjacent and whole: users, me, library, caches, app contains the run
    // library, caches, but a folder named caches2 does not count.
    return std::search(path.begin(), path.end(), marker.begin(), marker.end()) != path.end();
}

std::optional<DeveloperProjectArtifact> artifactNamed(std::string_view folderName)
{
    const std::string lowered = Platform::Text::lowercased(folderName);
    const auto entry = std::find_if(eligibleNames.begin(), eligibleNames.end(),
                                    [&](const auto& pair) { return pair.first == lowered; });
    return entry != eligibleNames.end() ? std::optional(entry->second) : std::nullopt;
}

// Oldest activity first, then the larger folder, then the path as a file manager orders names.
bool comesFirst(const DeveloperProjectAdvisoryOpportunity& a, const DeveloperProjectAdvisoryOpportunity& b)
{
    // Relies on the enumerators' declared order, so findings without a date come last. A 1 GB
    // inactive folder precedes a 5 GB stale one.
    if (a.activityLevel != b.activityLevel) {
        return a.activityLevel < b.activityLevel;
    }
    if (a.sizeBytes != b.sizeBytes) {
        return a.sizeBytes > b.sizeBytes;
    }
    return CleanerCore::localizedStandardCompare(a.candidatePath, b.candidatePath) < 0;
}

}  // namespace

std::span<const std::string_view> excludedGlobalCachePathMarkers()
{
    return excludedGlobalCacheMarkers;
}

std::span<const std::string_view> globalDeveloperPathMarkers()
{
    return globalDeveloperMarkers;
}

bool isExcludedPath(std::string_view path)
{
    const Components components = pathComponents(path);
    const auto& markers = disallowedPathMarkerComponents();
    return std::any_of(markers.begin(), markers.end(),
                       [&](const Components& marker) { return containsRun(components, marker); });
}

DeveloperProjectActivityLevel activityLevel(std::optional<Platform::Date> lastModified, Platform::Date now)
{
    if (!lastModified) {
        return DeveloperProjectActivityLevel::unknown;
    }
    const double elapsed = now.secondsSince(*lastModified);
    // The longer limit is tested first because 100 days also passes the 30-day one. Both limits
    // are inclusive, and a negative elapsed time falls through to recent.
    if (elapsed >= inactiveAge) {
        return DeveloperProjectActivityLevel::inactive;
    }
    return elapsed >= staleAge ? DeveloperProjectActivityLevel::stale : DeveloperProjectActivityLevel::recent;
}

std::optional<DeveloperProjectAdvisoryOpportunity> opportunity(const CleanerCore::CleanupCandidate& candidate,
                                                               Platform::Date now)
{
    if (candidate.category != CleanerCore::CleanupCategory::customFolder) {
        return std::nullopt;
    }
    std::string candidatePath = candidate.url.standardizedPath();
    // A Build folder under /Library/Developer stops here, although its name alone would qualify.
    if (isExcludedPath(candidatePath)) {
        return std::nullopt;
    }
    const auto artifact = artifactNamed(candidate.url.lastPathComponent());
    if (!artifact) {
        return std::nullopt;
    }
    std::optional<std::int64_t> ageInDays;
    if (candidate.lastModified) {
        ageInDays = std::max<std::int64_t>(WholeDays::roundedDown(now.secondsSince(*candidate.lastModified)), 0);
    }
    // Values are matched to fields by position. The project path and the candidate path are both
    // strings, so swapping them would still compile. candidatePath can be moved because the
    // exclusion test is done with it and no later value reads it.
    return DeveloperProjectAdvisoryOpportunity{
        candidate.id,
        *artifact,
        activityLevel(candidate.lastModified, now),
        candidate.url.deletingLastPathComponent().standardizedPath(),
        std::move(candidatePath),
        candidate.displayName,
        candidate.sizeBytes,
        candidate.lastModified,
        ageInDays,
    };
}

DeveloperProjectAdvisorySummary summary(std::span<const CleanerCore::CleanupCandidate> candidates, Platform::Date now)
{
    DeveloperProjectAdvisorySummary result;
    for (const auto& candidate : candidates) {
        if (auto finding = opportunity(candidate, now)) {
            result.opportunities.push_back(std::move(*finding));
        }
    }
    // Stable, so findings that tie on level, size and path keep the order of the candidates.
    std::stable_sort(result.opportunities.begin(), result.opportunities.end(), comesFirst);
    return result;
}

}  // namespace ZireviDU::DeveloperProjectAdvisoryAnalyzer
