/*
 * Defines the cleanup categories, their raw text names and the lookups built on them. An
 * enumerator's position ties it to its raw name, its row of texts and its recommendation reason,
 * so a new category must be inserted at the same place in all four lists.
 */
#pragma once

#include "CleanerCore/Model/RawValueEnum.h"

namespace CleanerCore {

// What kind of folder a cleanup item came from. Declaration order is the order of every listing
// by category.
enum class CleanupCategory {
    userCaches,
    userLogs,
    xcodeDerivedData,
    simulatorCaches,
    appSandboxCaches,
    appContainerCaches,
    groupContainerCaches,
    xcodeDeviceSupport,
    developerToolCaches,
    packageManagerCaches,
    buildArchives,
    temporaryFiles,
    customFolder,
};

template <>
struct RawValues<CleanupCategory> {
    // Raw names also begin each candidate's id, so renaming one changes the ids of its candidates.
    static constexpr std::array<std::string_view, 13> names{
        "userCaches",         "userLogs",            "xcodeDerivedData",     "simulatorCaches", "appSandboxCaches",
        "appContainerCaches", "groupContainerCaches", "xcodeDeviceSupport",  "developerToolCaches",
        "packageManagerCaches", "buildArchives",      "temporaryFiles",       "customFolder",
    };
};

inline std::optional<CleanupCategory> cleanupCategoryFromRawValue(std::string_view text)
{
    return fromRawValue<CleanupCategory>(text);
}

std::string_view displayName(CleanupCategory category);
std::string_view explanation(CleanupCategory category);
bool requiresManualReviewByDefault(CleanupCategory category);

}  // namespace CleanerCore
