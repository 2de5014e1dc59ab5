#pragma once

#include "CleanerCore/Model/RawValueEnum.h"

namespace ZireviDU {

// The project-local folders the project advisory recognises, each by one folder name (compared
// lower-cased): node_modules, .build, .dart_tool, pods, .next, .turbo, build, dist, target.
enum class DeveloperProjectArtifact {
    dependencyFolder,
    swiftBuildFolder,
    toolMetadataFolder,
    podsFolder,
    webFrameworkFolder,
    turboFolder,
    genericBuildFolder,
    genericDistributionFolder,
    genericTargetFolder,
};

// How long ago a project folder last changed; also the order findings are listed in.
enum class DeveloperProjectActivityLevel { inactive, stale, recent, unknown };

}  // namespace ZireviDU

template <>
struct CleanerCore::RawValues<ZireviDU::DeveloperProjectArtifact> {
    static constexpr std::array<std::string_view, 9> names{
        "dependencyFolder",   "swiftBuildFolder",   "toolMetadataFolder",        "podsFolder",         "webFrameworkFolder",
        "turboFolder",        "genericBuildFolder", "genericDistributionFolder", "genericTargetFolder",
    };
};

template <>
struct CleanerCore::RawValues<ZireviDU::DeveloperProjectActivityLevel> {
    static constexpr std::array<std::string_view, 4> names{"inactive", "stale", "recent", "unknown"};
};

namespace ZireviDU {

inline std::optional<DeveloperProjectArtifact> developerProjectArtifactFromRawValue(std::string_view text)
{
    return CleanerCore::fromRawValue<DeveloperProjectArtifact>(text);
}

inline std::optional<DeveloperProjectActivityLevel> developerProjectActivityLevelFromRawValue(std::string_view text)
{
    return CleanerCore::fromRawValue<DeveloperProjectActivityLevel>(text);
}

inline std::string_view id(DeveloperProjectArtifact artifact)
{
    return CleanerCore::rawValue(artifact);
}

}  // namespace ZireviDU
