/*
 * Builds wizard steps and turns a step's fields into one text id, so steps with equal fields get
 * equal ids.
 */
#include "ZireviDU/Core/Advice/StoragePermissionWizardStep.h"

#include "ZireviDU/Core/Copy/CopyValues.h"

#include <algorithm>

namespace ZireviDU {

StoragePermissionWizardStep StoragePermissionWizardStep::make(StoragePermissionWizardStepRole role,
                                                              std::optional<StoragePermissionIssueKind> issueKind,
                                                              std::int64_t count, std::vector<std::string> samplePaths)
{
    return {role, issueKind, std::max<std::int64_t>(count, 0), std::move(samplePaths)};
}

std::string StoragePermissionWizardStep::id() const
{
    std::string text(CleanerCore::rawValue(role));
    if (issueKind) {
        text += ':';
        text += CleanerCore::rawValue(*issueKind);
    }
    // Without an issue kind, its part and its colon are both absent: role `reviewBlockedItems`,
    // count 2 and paths /a and /b give "reviewBlockedItems:2:/a|/b".
    text += ':' + std::to_string(count) + ':' + CopyValues::joined(samplePaths, "|");
    return text;
}

}  // namespace ZireviDU
