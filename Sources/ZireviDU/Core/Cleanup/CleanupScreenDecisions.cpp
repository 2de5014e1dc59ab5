/*
 * Holds the choices behind the cleanup screens as free functions that work on the values passed in
 * and keep no state between calls. For history, combinedAuditEntries merges the two logs newest
 * first, and cleanupHistoryRestoreCenterSnapshot relies on that order to pick the clean that can
 * be restored. The snapshot then passes through restoreEligibleItems, which selectedEligibleIDs
 * uses to narrow the user's selection. The rest picks figures for the cards, decides which access
 * panels appear and formats dates, names and paths.
 */
#include "ZireviDU/Core/Cleanup/CleanupScreenDecisions.h"

#include "ZireviDU/Core/Appearance/DashboardStyle.h"
#include "ZireviDU/Core/Appearance/DisplayText.h"
#include "ZireviDU/Core/Advice/StoragePermissionAdvisor.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

namespace ZireviDU::CleanupScreenDecisions {

using CleanerCore::CleanupAuditEntry;
using CleanerCore::CleanupAuditOperation;
using CleanerCore::CleanupAuditSource;
using CleanerCore::CleanupRestoreCenterSnapshot;

std::vector<CleanupAuditEntry> combinedAuditEntries(const std::vector<CleanupAuditEntry>& cleanupEntries,
                                                    const std::vector<CleanupAuditEntry>& insightEntries)
{
    // Keyed by id, first appearance keeps its place so equal times stay in list order.
    std::unordered_map<CleanerCore::UUID, std::size_t> slotByID;
    std::vector<CleanupAuditEntry> combined;
    combined.reserve(cleanupEntries.size() + insightEntries.size());
    for (const auto* list : {&cleanupEntries, &insightEntries}) {
        for (const CleanupAuditEntry& entry : *list) {
            // The current size is the slot the entry would take if its id is new. For a known id
            // try_emplace changes nothing and returns the earlier slot, whose entry is then
            // replaced: lists A, B and B' give A, B'.
            const auto [slot, inserted] = slotByID.try_emplace(entry.id, combined.size());
            if (inserted) {
                combined.push_back(entry);
            } else {
                combined[slot->second] = entry;
            }
        }
    }
    // Sorting comes after the merge because a replaced entry may carry another time than the one
    // whose slot it took. The strict comparison leaves entries of equal time in merge order.
    std::stable_sort(combined.begin(), combined.end(), [](const CleanupAuditEntry& a, const CleanupAuditEntry& b) {
        return a.occurredAt.secondsSinceReferenceDate > b.occurredAt.secondsSinceReferenceDate;
    });
    return combined;
}

namespace {

bool hasTrashLocation(const CleanupAuditEntry& entry)
{
    return std::any_of(entry.cleanedItems.begin(), entry.cleanedItems.end(),
                       [](const CleanerCore::CleanedItem& item) { return item.destinationURL.has_value(); });
}

}  // namespace

// Expects combinedEntries newest first, as combinedAuditEntries returns them: the search for a
// logged clean stops at the first match and does not compare the cleans with each other.
CleanupRestoreCenterSnapshot cleanupHistoryRestoreCenterSnapshot(
    const std::optional<CleanerCore::CleanResult>& lastCleanResult, const std::vector<CleanupAuditEntry>& combinedEntries)
{
    if (lastCleanResult) {
        CleanupRestoreCenterSnapshot live = CleanupRestoreCenterSnapshot::make(lastCleanResult);
        // A clean that moved nothing to the Trash has nothing to put back, so the search goes on
        // in the log.
        if (live.trashMovedItemCount() > 0) {
            return live;
        }
    }
    // Latest restore time per source, gathered in a full pass before the cleans are looked at,
    // since a restore of one source must not rule out cleans of another. A restore attempt counts
    // whatever its outcome.
    std::map<CleanupAuditSource, double> latestRestore;
    for (const CleanupAuditEntry& entry : combinedEntries) {
        if (entry.operation != CleanupAuditOperation::restore) {
            continue;
        }
        const double time = entry.occurredAt.secondsSinceReferenceDate;
        auto [slot, inserted] = latestRestore.try_emplace(entry.source, time);
        if (!inserted && time > slot->second) {
            slot->second = time;
        }
    }
    for (const CleanupAuditEntry& entry : combinedEntries) {
        if (entry.operation != CleanupAuditOperation::clean || !hasTrashLocation(entry)) {
            continue;
        }
        const auto restore = latestRestore.find(entry.source);
        // A clean qualifies only when it is strictly later than the last restore of its source.
        // With a restore at 200, cleans at 150 and 200 are passed over and one at 210 is taken; a
        // source with no restore has no such limit.
        if (restore == latestRestore.end() || entry.occurredAt.secondsSinceReferenceDate > restore->second) {
            return CleanupRestoreCenterSnapshot::make(entry);
        }
    }
    // The typed empty optional selects the same overload as the live result above.
    return CleanupRestoreCenterSnapshot::make(std::optional<CleanerCore::CleanResult>());
}

std::optional<CleanerCore::CleanupStorageImpactReport> latestCleanupImpactReport(
    const std::vector<CleanupAuditEntry>& entries, CleanupAuditSource source)
{
    // Points into the caller's list, so nothing is copied while searching and the report is made
    // once, for the winner. Times are compared here, so the list may be in any order.
    const CleanupAuditEntry* best = nullptr;
    for (const CleanupAuditEntry& entry : entries) {
        if (entry.operation != CleanupAuditOperation::clean || entry.source != source) {
            continue;
        }
        if (best == nullptr ||
            entry.occurredAt.secondsSinceReferenceDate > best->occurredAt.secondsSinceReferenceDate) {
            best = &entry;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return CleanerCore::CleanupStorageImpactReport::make(*best);
}

LastCleanFigures lastCleanFigures(const CleanerCore::CleanResult& result,
                                  const std::optional<CleanerCore::CleanupStorageImpactReport>& report)
{
    // The three figures come from one origin, never mixed, so the bytes and the item counts
    // describe the same record.
    if (report) {
        return {report->affectedBytes, report->succeededItemCount, report->failedItemCount};
    }
    return {result.reclaimedBytes(), static_cast<std::int64_t>(result.cleanedItems.size()),
            static_cast<std::int64_t>(result.failedItems.size())};
}

bool canCleanCleanupSelection(bool isCleanupSectionShown, std::int64_t selectedCount, bool isBusy)
{
    return isCleanupSectionShown && selectedCount >= 1 && !isBusy;
}

std::string auditDateString(Platform::Date date, AppLanguage language)
{
    const icu::Locale icuLocale = locale(language);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale, status));
    // Checked before the generator is used, because it may be null after a failure. An empty
    // string tells the caller that no date could be written.
    if (U_FAILURE(status)) {
        return {};
    }
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString("yMMMdjm"), status);
    icu::SimpleDateFormat formatter(pattern, icuLocale, status);
    // One check covers both calls above: ICU functions given a failed status return without doing
    // their work and leave the status as it is.
    if (U_FAILURE(status)) {
        return {};
    }
    icu::UnicodeString text;
    // UDate counts milliseconds since 1970, hence the factor: 1.5 seconds become 1500.
    formatter.format(static_cast<UDate>(date.unixSeconds() * 1000.0), text);
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

std::vector<CleanerCore::SkippedItem> settingsPermissionSkippedItems(
    const std::vector<CleanerCore::SkippedItem>& cleanupSkipped, const std::vector<CleanerCore::SkippedItem>& insightSkipped)
{
    // Works on a copy, cleanup items first. An item skipped by both scans is in the joined list
    // twice, as nothing is merged here.
    std::vector<CleanerCore::SkippedItem> joined = cleanupSkipped;
    joined.insert(joined.end(), insightSkipped.begin(), insightSkipped.end());
    return StoragePermissionAdvisor::permissionRelatedSkippedItems(joined);
}

bool shouldShowCleanupAccessPanel(std::size_t customFolderCount, const std::vector<CleanerCore::SkippedItem>& cleanupSkipped)
{
    // Insight skips are left out on purpose of this check, unlike in
    // shouldShowSettingsAccessDiagnostics, so the two can differ for the same scans.
    return customFolderCount > 0 || !StoragePermissionAdvisor::permissionRelatedSkippedItems(cleanupSkipped).empty();
}

bool shouldShowSettingsAccessDiagnostics(std::size_t customFolderCount,
                                         const std::vector<CleanerCore::SkippedItem>& cleanupSkipped,
                                         const std::vector<CleanerCore::SkippedItem>& insightSkipped)
{
    return !settingsPermissionSkippedItems(cleanupSkipped, insightSkipped).empty() || customFolderCount > 0;
}

std::vector<CleanerCore::CleanupCategory> cleanupCategories(const std::vector<CleanerCore::CleanupCandidate>& candidates)
{
    constexpr std::size_t categoryCount = CleanerCore::RawValues<CleanerCore::CleanupCategory>::names.size();
    std::array<bool, categoryCount> present{};
    for (const CleanerCore::CleanupCandidate& candidate : candidates) {
        present[static_cast<std::size_t>(candidate.category)] = true;
    }
    std::vector<CleanerCore::CleanupCategory> categories;
    for (std::size_t index = 0; index < categoryCount; ++index) {
        if (present[index]) {
            // The index is cast straight back to the enum, which holds only while the categories
            // are numbered from 0 without gaps and in the order of their raw names.
            categories.push_back(static_cast<CleanerCore::CleanupCategory>(index));
        }
    }
    return categories;
}

// Keeps the order of the preview's summaries. With five of them, the first three are shown; if the
// last two hold 4 and 6 items, the block reports 2 hidden categories and 10 hidden items.
PreviewCategoryBlock previewCategoryBlock(const CleanerCore::CleanupSelectionPreview& preview)
{
    constexpr std::size_t shownLimit = 3;
    PreviewCategoryBlock block;
    for (std::size_t index = 0; index < preview.categorySummaries.size(); ++index) {
        const auto& summary = preview.categorySummaries[index];
        if (index < shownLimit) {
            block.shown.push_back(summary);
            continue;
        }
        ++block.hiddenCategoryCount;
        block.hiddenItemCount = DashboardStyle::saturatingByteSum(block.hiddenItemCount, summary.count);
        block.hiddenBytes = DashboardStyle::saturatingByteSum(block.hiddenBytes, summary.bytes);
    }
    return block;
}

std::vector<CleanerCore::CleanedItem> restoreEligibleItems(const CleanupRestoreCenterSnapshot& snapshot)
{
    if (!snapshot.allowsRestoreAttempts) {
        return {};
    }
    return snapshot.restoreAuthorizedItems;
}

std::unordered_set<std::string> selectedEligibleIDs(const CleanupRestoreCenterSnapshot& snapshot,
                                                    const std::unordered_set<std::string>& selectedIDs)
{
    std::unordered_set<std::string> ids;
    // Walks the eligible items instead of the selection, so a selected id with no eligible item
    // drops out: a and x selected, with a and b eligible, leave only a.
    for (const CleanerCore::CleanedItem& item : restoreEligibleItems(snapshot)) {
        if (selectedIDs.contains(item.candidate.id)) {
            ids.insert(item.candidate.id);
        }
    }
    return ids;
}

std::int64_t itemBytes(const std::vector<CleanerCore::CleanedItem>& items)
{
    std::int64_t total = 0;
    for (const CleanerCore::CleanedItem& item : items) {
        total = DashboardStyle::saturatingByteSum(total, item.candidate.sizeBytes);
    }
    return total;
}

std::string shownName(std::string_view name)
{
    return DisplayText::escapedForDisplay(name);
}

std::string shownPath(std::string_view path, std::string_view homeDirectory)
{
    // The home folder is shortened before escaping, since escaping can change characters of the
    // path and the prefix would then no longer match homeDirectory.
    return DisplayText::escapedForDisplay(DisplayText::abbreviatingWithTilde(path, homeDirectory));
}

std::string parentPath(std::string_view path)
{
    // Trailing slashes go first, or "/a/b/" would yield "/a/b" instead of "/a". The size check
    // keeps a lone "/", whose parent is then "/" again.
    while (path.size() > 1 && path.back() == '/') {
        path.remove_suffix(1);
    }
    const std::size_t slash = path.rfind('/');
    // A bare name such as "a" has no folder part and gives an empty string.
    if (slash == std::string_view::npos) {
        return {};
    }
    if (slash == 0) {
        return "/";
    }
    return std::string(path.substr(0, slash));
}

}  // namespace ZireviDU::CleanupScreenDecisions
