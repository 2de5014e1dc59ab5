#pragma once

#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "CleanerCore/Audit/CleanupRestoreCenterSnapshot.h"
#include "CleanerCore/Audit/CleanupStorageImpactReport.h"
#include "CleanerCore/Cleaning/CleanResult.h"
#include "CleanerCore/Model/CleanupCandidate.h"
#include "CleanerCore/Model/CleanupSelectionPreview.h"
#include "CleanerCore/Model/SkippedItem.h"
#include "Platform/Foundation/Date.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// What the cleanup screens decide from the view models' values: which history they show, which
// clean the Restore Center lists, which clean the impact card reports, when the move button
// works, and how dates and names are written.
namespace ZireviDU::CleanupScreenDecisions {

// The cleanup entries, then the insight entries, one per id (an id in both lists keeps the
// insight one), newest first.
std::vector<CleanerCore::CleanupAuditEntry> combinedAuditEntries(
    const std::vector<CleanerCore::CleanupAuditEntry>& cleanupEntries,
    const std::vector<CleanerCore::CleanupAuditEntry>& insightEntries);

// The latest clean of this session when it moved anything to the Trash; otherwise the newest
// logged clean with Trash locations that no later-or-equal restore of its source follows;
// otherwise an empty snapshot.
CleanerCore::CleanupRestoreCenterSnapshot cleanupHistoryRestoreCenterSnapshot(
    const std::optional<CleanerCore::CleanResult>& lastCleanResult,
    const std::vector<CleanerCore::CleanupAuditEntry>& combinedEntries);

// The report of the newest clean of `source` (of equal times, the first in the list).
std::optional<CleanerCore::CleanupStorageImpactReport> latestCleanupImpactReport(
    const std::vector<CleanerCore::CleanupAuditEntry>& entries, CleanerCore::CleanupAuditSource source);

// What the last-clean card shows: the logged report's figures when there is one, else the
// session's own result.
struct LastCleanFigures {
    std::int64_t bytes = 0;
    std::int64_t succeeded = 0;
    std::int64_t failed = 0;
};
LastCleanFigures lastCleanFigures(const CleanerCore::CleanResult& result,
                                  const std::optional<CleanerCore::CleanupStorageImpactReport>& report);

// The move button works in the Cleanup section, with something selected, while nothing runs.
bool canCleanCleanupSelection(bool isCleanupSectionShown, std::int64_t selectedCount, bool isBusy);

// The date as the language writes year, short month, day, hour and minute (ICU skeleton
// "yMMMdjm"), in the system's time zone.
std::string auditDateString(Platform::Date date, AppLanguage language);

// Folder access: the permission-related skipped items of the cleanup scan, then of the insight
// scan; whether the Cleanup section shows its access card (any custom folder, or a permission
// skip of the cleanup scan); whether the settings show their access diagnostics (any such skip
// of either scan, or any custom folder).
std::vector<CleanerCore::SkippedItem> settingsPermissionSkippedItems(
    const std::vector<CleanerCore::SkippedItem>& cleanupSkipped, const std::vector<CleanerCore::SkippedItem>& insightSkipped);
bool shouldShowCleanupAccessPanel(std::size_t customFolderCount,
                                  const std::vector<CleanerCore::SkippedItem>& cleanupSkipped);
bool shouldShowSettingsAccessDiagnostics(std::size_t customFolderCount,
                                         const std::vector<CleanerCore::SkippedItem>& cleanupSkipped,
                                         const std::vector<CleanerCore::SkippedItem>& insightSkipped);

// The categories present among the candidates, in the categories' own order.
std::vector<CleanerCore::CleanupCategory> cleanupCategories(const std::vector<CleanerCore::CleanupCandidate>& candidates);

// The preview card's category block: the first three summaries, and what the rest add up to.
struct PreviewCategoryBlock {
    std::vector<CleanerCore::CleanupPreviewCategorySummary> shown;
    std::int64_t hiddenCategoryCount = 0;
    std::int64_t hiddenItemCount = 0;
    std::int64_t hiddenBytes = 0;  // saturating
};
PreviewCategoryBlock previewCategoryBlock(const CleanerCore::CleanupSelectionPreview& preview);

// The Restore Center's eligible items: the authorised ones, and only when restoring is allowed.
std::vector<CleanerCore::CleanedItem> restoreEligibleItems(const CleanerCore::CleanupRestoreCenterSnapshot& snapshot);
// The selected ids that are eligible now (ids kept from an earlier snapshot count nowhere).
std::unordered_set<std::string> selectedEligibleIDs(const CleanerCore::CleanupRestoreCenterSnapshot& snapshot,
                                                    const std::unordered_set<std::string>& selectedIDs);
// Sum of the items' sizes, held at the largest value instead of wrapping.
std::int64_t itemBytes(const std::vector<CleanerCore::CleanedItem>& items);

// A name or path read from disk as it is shown: control and bidirectional characters escaped,
// the home folder written as "~" only at a component boundary.
std::string shownName(std::string_view name);
std::string shownPath(std::string_view path, std::string_view homeDirectory);
// The folder holding the item ("/" for an item at the root).
std::string parentPath(std::string_view path);

}  // namespace ZireviDU::CleanupScreenDecisions
