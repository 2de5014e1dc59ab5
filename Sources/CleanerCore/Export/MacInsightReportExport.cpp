/*
 * Writes one insight report as a JSON document or as CSV rows. Each form creates a single
 * redaction context and passes it through all its row builders, so a value seen again can be
 * matched with its earlier placeholder. Because placeholders are numbered by first sighting, the
 * order in which rows are built is part of the output, separate from the order in which they are
 * written. The JSON side builds row objects and hands them to the ordered writer; the CSV side
 * refills one row object and appends its cells.
 */
#include "CleanerCore/Export/MacInsightReportExport.h"

#include "CleanerCore/Export/ExportCSVText.h"
#include "CleanerCore/Export/ExportJSONObject.h"
#include "CleanerCore/Export/ExportTimeText.h"
#include "CleanerCore/Export/ReportExportRedactionContext.h"
#include "CleanerCore/Export/ScanExportRows.h"
#include "CleanerCore/Export/SystemSnapshotExportRow.h"

#include <functional>
#include <optional>
#include <string_view>

namespace CleanerCore::MacInsightReportExport {
namespace {

using nlohmann::ordered_json;
using ScanExportRows::Column;

constexpr auto insightKind = ScanResultExportSource::macInsights;

// Where a file of a duplicate group stands: the group's identifier as written, and its role.
struct DuplicateMembership {
    // Does not own its text. Both callers keep the group's identifier in a local while they fill
    // the rows of that group.
    std::string_view groupID;
    bool isKeeper = false;

    std::string_view role() const { return isKeeper ? "keeper" : "duplicate"; }
};

// Calls `visit` for every file of the lists that can be selected, duplicates included.
void forEachSelectableFile(const MacStorageInsightReport& report, const std::function<void(const FileInsight&)>& visit)
{
    // A file that stands on several lists is visited once for each, so a visitor that counts files
    // has to drop repeats itself. Heat map items are left out.
    for (const auto* list : {&report.largeFiles, &report.downloadFiles, &report.securityFindings})
        for (const auto& file : *list)
            visit(file);
    for (const auto& group : report.duplicateGroups)
        for (const auto& file : group.files)
            visit(file);
}

std::int64_t duplicateFileCount(const MacStorageInsightReport& report)
{
    // Keepers count too: a group of three files adds 3, not 2.
    std::int64_t count = 0;
    for (const auto& group : report.duplicateGroups)
        count += static_cast<std::int64_t>(group.files.size());
    return count;
}

// About how many rows the report's export holds, to reserve room for them.
std::size_t rowCount(const MacStorageInsightReport& report)
{
    // The final 1 is the system snapshot. The sum only sizes buffers and may be too high: two
    // groups of three files count as 8, while the CSV writes 6 rows for them.
    return report.heatmapItems.size() + report.largeFiles.size() + report.downloadFiles.size() +
           report.duplicateGroups.size() + static_cast<std::size_t>(duplicateFileCount(report)) +
           report.securityFindings.size() + report.skippedItems.size() + 1;
}

// ---- JSON

ordered_json heatmapJSONRow(const StorageMapItem& item, ReportExportRedactionContext& redaction)
{
    // build() sorts the keys, so the order of these calls does not shape the row. It does decide
    // the order in which the redaction context is asked: identifier, path, name.
    ExportJSONObject row;
    row.set("id", redaction.identifier(item.id, "heatmap"));
    row.set("path", redaction.path(item.url.path(), "heatmap"));
    row.set("displayName", redaction.name(item.displayName, "heatmap"));
    row.set("sizeBytes", item.sizeBytes);
    row.set("itemCount", item.itemCount);
    row.set("isTruncated", item.isTruncated);
    return row.build();
}

// Redacted, the identifier, path, name, parent folder and detail are asked for in that order.
ordered_json fileJSONRow(const FileInsight& file, const SelectedIDs& selectedIDs,
                         ReportExportRedactionContext& redaction,
                         const std::optional<DuplicateMembership>& membership = std::nullopt)
{
    ExportJSONObject row;
    row.set("id", redaction.identifier(file.id, "file"));
    row.set("path", redaction.path(file.url.path(), "file"));
    row.set("displayName", redaction.name(file.displayName, "file"));
    row.set("parentPath", redaction.path(file.parentPath, "parent"));
    row.set("sizeBytes", file.sizeBytes);
    // Without a known date the member is left out, not written as null.
    if (file.lastModified)
        row.set("lastModified", ExportTimeText::iso8601(*file.lastModified));
    row.set("kind", rawValue(file.kind));
    row.set("detail", redaction.freeText(file.detail, "file-detail"));
    row.set("safety", rawValue(file.safety));
    // Looked up by the file's real identifier, since the selection knows nothing of placeholders.
    row.set("selected", selectedIDs.contains(file.id));
    // Only files inside a duplicate group carry these two members; rows of the other lists lack
    // the keys altogether.
    if (membership) {
        row.set("duplicateGroupID", membership->groupID);
        row.set("duplicateRole", membership->role());
    }
    return row.build();
}

ExportJSONList fileJSONRows(const std::vector<FileInsight>& files, const SelectedIDs& selectedIDs,
                            ReportExportRedactionContext& redaction)
{
    // Building the rows already asks the shared context for placeholders, so moving a call to this
    // function can renumber them even if the list is written at the same place.
    ExportJSONList rows(files.size());
    for (const auto& file : files)
        rows.append(fileJSONRow(file, selectedIDs, redaction));
    return rows;
}

ordered_json keeperReasons(const DuplicateFileGroup& group, const KeeperLocationRanks& ranks)
{
    // Stays an empty array when there is no recommendation, so the member is present in every
    // group.
    auto reasons = ordered_json::array();
    if (const auto recommendation = group.keeperRecommendation(ranks))
        for (const auto reason : recommendation->reasons)
            reasons.push_back(rawValue(reason));
    return reasons;
}

// Redacted, the group's identifier is asked for before any of its files.
ordered_json duplicateGroupJSONRow(const DuplicateFileGroup& group, const SelectedIDs& selectedIDs,
                                   ReportExportRedactionContext& redaction, const KeeperLocationRanks& ranks)
{
    const auto groupID = redaction.identifier(group.id, "duplicate-group");
    auto files = ordered_json::array();
    // The role follows from position alone: the first file is the keeper and the rest are
    // duplicates, whatever the recommendation below says. Reordering a group's files therefore
    // changes the exported roles.
    for (std::size_t index = 0; index < group.files.size(); ++index)
        files.push_back(fileJSONRow(group.files[index], selectedIDs, redaction,
                                    DuplicateMembership{.groupID = groupID, .isKeeper = index == 0}));
    ExportJSONObject row;
    row.set("id", groupID);
    row.set("sizeBytes", group.sizeBytes);
    row.set("wastedBytes", group.wastedBytes());
    row.set("keeperRecommendationReasons", keeperReasons(group, ranks));
    row.set("files", std::move(files));
    return row.build();
}

ordered_json insightSummary(const MacStorageInsightReport& report, const SelectedIDs& selectedIDs)
{
    const auto count = [](const auto& list) { return static_cast<std::int64_t>(list.size()); };
    // set() returns a reference to this temporary, which lives until the end of the statement;
    // build() returns the object by value. A file listed under both large files and downloads adds
    // to both counts here but only once to selectedCount.
    return ExportJSONObject()
        .set("heatmapItemCount", count(report.heatmapItems))
        .set("largeFileCount", count(report.largeFiles))
        .set("downloadFileCount", count(report.downloadFiles))
        .set("duplicateGroupCount", count(report.duplicateGroups))
        .set("duplicateFileCount", duplicateFileCount(report))
        .set("duplicateWastedBytes", report.duplicateWastedBytes())
        .set("securityFindingCount", count(report.securityFindings))
        .set("selectedCount", selectedFileCount(report, selectedIDs))
        .set("skippedCount", count(report.skippedItems))
        .set("isTruncated", report.isTruncated)
        .build();
}

// ---- CSV

struct FileSection {
    std::string_view name;         // the "section" cell, also the label of paths and names
    std::string_view detailLabel;
};

// The JSON rows use the label "file" for every list, while the CSV passes the section name, so
// redacted values can be labelled differently in the two forms.
constexpr FileSection largeFilesSection{"largeFiles", "largeFiles-detail"};
constexpr FileSection downloadsSection{"downloads", "downloads-detail"};
constexpr FileSection duplicatesSection{"duplicates", "duplicates-detail"};
constexpr FileSection securitySection{"security", "security-detail"};

// Redacted, the path is asked for before the name; the CSV carries no identifier.
void fillHeatmapCSVRow(ScanExportRows::CSVRow& row, const StorageMapItem& item,
                       ReportExportRedactionContext& redaction)
{
    row.reset(insightKind, "heatmap", "heatmap");
    row[Column::path] = redaction.path(item.url.path(), "heatmap");
    row[Column::displayName] = redaction.name(item.displayName, "heatmap");
    row[Column::sizeBytes] = std::to_string(item.sizeBytes);
    // The item count and the flag share the detail cell: 12 items give "items=12; truncated="
    // followed by the flag's text.
    row[Column::detail] =
        "items=" + std::to_string(item.itemCount) + "; truncated=" + ScanExportRows::boolText(item.isTruncated);
}

// Redacted, the path, name and detail are asked for in that order.
void fillFileCSVRow(ScanExportRows::CSVRow& row, const FileInsight& file, const FileSection& section,
                    const SelectedIDs& selectedIDs, ReportExportRedactionContext& redaction,
                    const std::optional<DuplicateMembership>& membership = std::nullopt)
{
    // One row object serves all rows, and some cells below are set only under a condition, so the
    // reset has to come before any of them.
    row.reset(insightKind, "file", section.name);
    row[Column::path] = redaction.path(file.url.path(), section.name);
    row[Column::displayName] = redaction.name(file.displayName, section.name);
    row[Column::insightKind] = rawValue(file.kind);
    row[Column::sizeBytes] = std::to_string(file.sizeBytes);
    if (file.lastModified)
        row[Column::lastModified] = ExportTimeText::iso8601(*file.lastModified);
    row[Column::safety] = rawValue(file.safety);
    row[Column::selected] = ScanExportRows::boolText(selectedIDs.contains(file.id));
    row[Column::detail] = redaction.freeText(file.detail, section.detailLabel);
    if (membership) {
        row[Column::duplicateGroupID] = membership->groupID;
        row[Column::duplicateRole] = membership->role();
    }
}

void fillSystemSnapshotCSVRow(ScanExportRows::CSVRow& row, const SystemResourceSnapshot& snapshot,
                              ReportExportRedactionContext& redaction)
{
    // The snapshot describes no file: its capture time goes into the lastModified column and its
    // readings into the detail cell as one text.
    const auto snapshotRow = SystemSnapshotExportRow::make(snapshot, redaction);
    row.reset(insightKind, "system_snapshot", "system");
    row[Column::displayName] = "System Snapshot";
    row[Column::lastModified] = snapshotRow.capturedAt;
    row[Column::detail] = snapshotRow.csvDetail();
}

// Collects the CSV text of one export. Each append method fills the shared row and copies its
// cells to the text before the next fill overwrites them. The order of the calls fixes both the
// order of the rows and the order in which the redaction context first sees each value.
class InsightCSVRows {
public:
    InsightCSVRows(const SelectedIDs& selectedIDs, ReportExportPrivacyMode privacyMode, std::size_t rowCount)
        : selectedIDs_(selectedIDs),
          redaction_(ReportExportRedactionContext::forPrivacyMode(privacyMode)),
          text_(privacyMode, ScanExportRows::columns, rowCount)
    {
    }

    void appendHeatmap(const std::vector<StorageMapItem>& items)
    {
        for (const auto& item : items) {
            fillHeatmapCSVRow(row_, item, redaction_);
            appendRow();
        }
    }

    void appendFiles(const std::vector<FileInsight>& files, const FileSection& section)
    {
        for (const auto& file : files) {
            fillFileCSVRow(row_, file, section, selectedIDs_, redaction_);
            appendRow();
        }
    }

    void appendDuplicateGroups(const std::vector<DuplicateFileGroup>& groups)
    {
        for (const auto& group : groups) {
            // Asked for once per group, before its files, and repeated in each of their rows. A
            // group without files leaves no row, whereas the JSON still writes it with an empty
            // file list.
            const auto groupID = redaction_.identifier(group.id, "duplicate-group");
            for (std::size_t index = 0; index < group.files.size(); ++index) {
                fillFileCSVRow(row_, group.files[index], duplicatesSection, selectedIDs_, redaction_,
                               DuplicateMembership{.groupID = groupID, .isKeeper = index == 0});
                appendRow();
            }
        }
    }

    void appendSystemSnapshot(const SystemResourceSnapshot& snapshot)
    {
        fillSystemSnapshotCSVRow(row_, snapshot, redaction_);
        appendRow();
    }

    void appendSkippedItems(const std::vector<SkippedItem>& items)
    {
        for (const auto& item : items) {
            ScanExportRows::fillSkippedItemCSVRow(row_, insightKind, "skipped", item, redaction_);
            appendRow();
        }
    }

    // Moves the text out, so this is the last call on the object.
    std::string bytes() && { return std::move(text_).bytes(); }

private:
    void appendRow() { text_.appendRow(row_.cells()); }

    // A reference, so the selection must outlive this object.
    const SelectedIDs& selectedIDs_;
    ReportExportRedactionContext redaction_;
    ExportCSVText text_;
    ScanExportRows::CSVRow row_;  // reused for every row
};

}  // namespace

std::int64_t selectedFileCount(const MacStorageInsightReport& report, const SelectedIDs& selectedIDs)
{
    // Views into the report's own identifiers, which stay in place during the count. Going through
    // the files rather than the selection ignores selected identifiers that the report does not
    // hold, and the set counts a file found on three lists once.
    std::unordered_set<std::string_view> counted;
    forEachSelectableFile(report, [&](const FileInsight& file) {
        if (selectedIDs.contains(file.id))
            counted.insert(file.id);
    });
    return static_cast<std::int64_t>(counted.size());
}

// Members in ascending key order. Placeholders are numbered in the order heat map, large
// files, downloads, duplicates, security findings, skipped items, snapshot; the heat map and the
// large files come later in key order, so they are built first and written when their turn comes.
std::string jsonData(const MacStorageInsightReport& report, const SelectedIDs& selectedIDs,
                     ReportExportPrivacyMode privacyMode, Platform::Date exportedAt, const KeeperLocationRanks& ranks)
{
    // One context for the whole document; a second one would start its numbering afresh and break
    // the match between lists.
    auto redaction = ReportExportRedactionContext::forPrivacyMode(privacyMode);
    ExportJSONList heatmapItems;
    for (const auto& item : report.heatmapItems)
        heatmapItems.append(heatmapJSONRow(item, redaction));
    auto largeFiles = fileJSONRows(report.largeFiles, selectedIDs, redaction);

    ExportJSONWriter document;
    // Covers the heat map and large file rows as well, because their finished text is copied into
    // the document later.
    document.reserveRows(rowCount(report));
    // From here on the members must follow byte order, or the writer throws: "scannedAt" comes
    // before "schemaVersion", and that before "securityFindings". A new member has to be slotted
    // in accordingly, and if it asks for placeholders, its place in the numbering needs a decision
    // too.
    document.member("downloadFiles", fileJSONRows(report.downloadFiles, selectedIDs, redaction));
    document.beginList("duplicateGroups");
    for (const auto& group : report.duplicateGroups)
        document.appendToList(duplicateGroupJSONRow(group, selectedIDs, redaction, ranks));
    document.endList();
    document.member("exportedAt", ExportTimeText::iso8601(exportedAt));
    document.member("heatmapItems", std::move(heatmapItems));
    document.member("kind", rawValue(insightKind));
    document.member("largeFiles", std::move(largeFiles));
    // A full export has no such member, so its absence tells a reader that nothing was redacted by
    // mode.
    if (privacyMode == ReportExportPrivacyMode::redacted)
        document.member("privacyMode", rawValue(privacyMode));
    document.member("scannedAt", ExportTimeText::iso8601(report.scannedAt));
    document.member("schemaVersion", 1);
    document.member("securityFindings", fileJSONRows(report.securityFindings, selectedIDs, redaction));
    ExportJSONList skippedItems;
    for (const auto& item : report.skippedItems)
        skippedItems.append(ScanExportRows::skippedItemJSONRow(item, redaction));
    document.member("skippedItems", std::move(skippedItems));
    // Holds only counts, sizes and a flag and never asks for a placeholder, so its position does
    // not affect the numbering.
    document.member("summary", insightSummary(report, selectedIDs));
    document.member("systemSnapshot", SystemSnapshotExportRow::make(report.systemSnapshot, redaction).json());
    return std::move(document).bytes();
}

std::string csvData(const MacStorageInsightReport& report, const SelectedIDs& selectedIDs,
                    ReportExportPrivacyMode privacyMode)
{
    // The calls below set the row order. The snapshot comes before the skipped items here but
    // after them in the JSON, and each form has its own context, so placeholder numbers need not
    // match between the two.
    InsightCSVRows rows(selectedIDs, privacyMode, rowCount(report));
    rows.appendHeatmap(report.heatmapItems);
    rows.appendFiles(report.largeFiles, largeFilesSection);
    rows.appendFiles(report.downloadFiles, downloadsSection);
    rows.appendDuplicateGroups(report.duplicateGroups);
    rows.appendFiles(report.securityFindings, securitySection);
    rows.appendSystemSnapshot(report.systemSnapshot);
    rows.appendSkippedItems(report.skippedItems);
    return std::move(rows).bytes();
}

}  // namespace CleanerCore::MacInsightReportExport
