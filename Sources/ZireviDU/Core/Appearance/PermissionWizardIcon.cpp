/*
 * Picks the icon name for a wizard step from its role; only the review step also looks at the
 * issue kind.
 */
#include "ZireviDU/Core/Appearance/PermissionWizardIcon.h"

#include <array>
#include <cstddef>

namespace ZireviDU {

std::string_view permissionWizardIcon(const StoragePermissionWizardStep& step)
{
    // Indexed by the issue kind's position.
    static constexpr std::array<std::string_view, 6> reviewIcons{
        "externaldrive.fill", "folder.fill", "bookmark.fill", "person.crop.circle.fill", "lock.fill", "doc.text.fill",
    };
    // Stops the build when a kind is added without an icon. It compares counts only, so reordering
    // the kinds needs the same reordering here.
    static_assert(reviewIcons.size() == CleanerCore::RawValues<StoragePermissionIssueKind>::names.size());
    switch (step.role) {
    case StoragePermissionWizardStepRole::reviewBlockedItems:
        // The optional is tested before it is used as an index; a review step without a kind gets
        // the magnifying glass.
        return step.issueKind ? reviewIcons[static_cast<std::size_t>(*step.issueKind)] : "magnifyingglass";
    case StoragePermissionWizardStepRole::refreshCustomFolders:
        return "folder.badge.plus";
    case StoragePermissionWizardStepRole::grantSystemAccess:
        return "gearshape";
    case StoragePermissionWizardStepRole::rescan:
        return "arrow.clockwise";
    }
    return "magnifyingglass";
}

}  // namespace ZireviDU
