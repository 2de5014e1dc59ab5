/*
 * Gives each cleanup category a recommendation reason by matching positions in two enums. No table
 * connects them: the conversion is a cast, so reordering either enum alone would silently pair
 * categories with the wrong reasons.
 */
#pragma once

#include "CleanerCore/Model/CleanupCategory.h"

namespace CleanerCore {

// Why an item is proposed: one reason per category, in the categories' order.
enum class CleanupRecommendationReason {
    regenerableUserCache,
    diagnosticLog,
    xcodeBuildArtifact,
    simulatorCache,
    appSandboxCache,
    appContainerCache,
    sharedContainerCache,
    xcodeDeviceSupport,
    developerToolCache,
    packageManagerCache,
    buildArchive,
    temporaryItem,
    userSelectedFolder,
};

template <>
struct RawValues<CleanupRecommendationReason> {
    static constexpr std::array<std::string_view, 13> names{
        "regenerableUserCache", "diagnosticLog",      "xcodeBuildArtifact",  "simulatorCache", "appSandboxCache",
        "appContainerCache",    "sharedContainerCache", "xcodeDeviceSupport", "developerToolCache",
        "packageManagerCache",  "buildArchive",       "temporaryItem",       "userSelectedFolder",
    };
};

// Catches a name added to one list but not the other; it cannot notice a different order.
static_assert(RawValues<CleanupRecommendationReason>::names.size() == RawValues<CleanupCategory>::names.size(),
              "every category has exactly one recommendation reason");

inline std::optional<CleanupRecommendationReason> cleanupRecommendationReasonFromRawValue(std::string_view text)
{
    return fromRawValue<CleanupRecommendationReason>(text);
}

// The reason at the category's position; never fails.
constexpr CleanupRecommendationReason recommendationReason(CleanupCategory category)
{
    // groupContainerCaches is number 6 in its enum and becomes sharedContainerCache, number 6
    // here. Neither enum assigns explicit values, which keeps the numbers equal to the positions.
    return static_cast<CleanupRecommendationReason>(static_cast<int>(category));
}

}  // namespace CleanerCore
