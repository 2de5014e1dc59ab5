#pragma once

#include "CleanerCore/Model/RawValueEnum.h"
#include "ZireviDU/Core/Advice/StoragePermissionIssueKind.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ZireviDU {

enum class StoragePermissionWizardStepRole { reviewBlockedItems, refreshCustomFolders, grantSystemAccess, rescan };

// One step of the access wizard. Only a step that reviews blocked items carries an issue kind
// and a count that matter.
struct StoragePermissionWizardStep {
    StoragePermissionWizardStepRole role = StoragePermissionWizardStepRole::reviewBlockedItems;
    std::optional<StoragePermissionIssueKind> issueKind;
    std::int64_t count = 0;
    std::vector<std::string> samplePaths;

    // Stores a negative count as 0.
    static StoragePermissionWizardStep make(StoragePermissionWizardStepRole role,
                                            std::optional<StoragePermissionIssueKind> issueKind, std::int64_t count,
                                            std::vector<std::string> samplePaths);

    // The role, the issue kind when there is one, the count and the sample paths joined with
    // "|", all joined with ":" ("grantSystemAccess:0:" for a step without kind or paths).
    std::string id() const;

    friend bool operator==(const StoragePermissionWizardStep&, const StoragePermissionWizardStep&) = default;
};

}  // namespace ZireviDU

template <>
struct CleanerCore::RawValues<ZireviDU::StoragePermissionWizardStepRole> {
    static constexpr std::array<std::string_view, 4> names{"reviewBlockedItems", "refreshCustomFolders",
                                                           "grantSystemAccess", "rescan"};
};

namespace ZireviDU {

inline std::optional<StoragePermissionWizardStepRole> storagePermissionWizardStepRoleFromRawValue(std::string_view text)
{
    return CleanerCore::fromRawValue<StoragePermissionWizardStepRole>(text);
}

}  // namespace ZireviDU
