/*
 * Turns cleanup history entries into the bytes of a CSV or JSON export and can write them to a
 * file. data() sorts a copy of the entries newest first and passes it to csvData() or jsonData(),
 * and write() hands the finished bytes to ExportFile. Both formats send paths and free texts
 * through one redaction context per export, whose placeholder numbers depend on the order of the
 * requests. That order is therefore part of the output, and moving a redaction call changes the
 * exported text. The JSON adds a summary over the same entries, which the CSV leaves out.
 */
#include "CleanerCore/Export/CleanupAuditExporter.h"

#include "CleanerCore/Audit/CleanupRestoreCenterSnapshot.h"

#include "CleanerCore/Export/ExportCSVText.h"
#include "CleanerCore/Export/ExportFile.h"
#include "CleanerCore/Export/ExportJSONObject.h"
#include "CleanerCore/Export/ExportTimeText.h"
#include "CleanerCore/Export/ReportExportRedactionContext.h"
#include "CleanerCore/Model/RecordFields.h"

#include <algorithm>
#include <array>
#include <functional>

namespace CleanerCore {
namespace {

using nlohmann::ordered_json;

// The order must match the cells auditCSVRow() returns. Nothing compares the two at run time, so a
// column added in one place only would shift the values under the wrong names.
constexpr std::array<std::string_view, 19> auditCSVColumns{
    "audit_id",
    "occurred_at",
    "operation",
    "source",
    "mode",
    "requested_item_count",
    "requested_bytes",
    "succeeded_item_count",
    "failed_item_count",
    "affected_bytes",
    "was_cancelled",
    "sample_paths",
    "failure_reasons",
    "cleaned_item_count",
    "cleaned_item_original_paths",
    "cleaned_item_trash_paths",
    "cleaned_item_restore_details_recorded_count",
    "was_interrupted",
    "unlisted_moved_item_count",
};

// Beside an entry that names fewer items than its clean moved: where the others are.
constexpr std::string_view unlistedMovedItemsNote =
    "The other moved items are in the Trash; the info file of each one there records its original location.";

// Several values inside one CSV cell.
constexpr std::string_view listSeparator = " | ";

// Works on a copy so the caller's list keeps its order, and the stable sort keeps ties as they
// came: times 5, 9, 5 give 9, then the first 5, then the second.
std::vector<CleanupAuditEntry> newestFirst(const std::vector<CleanupAuditEntry>& entries)
{
    auto sorted = entries;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.occurredAt > b.occurredAt; });
    return sorted;
}

// An entry without a mode gives an empty cell, since a CSV row needs every column. The JSON row
// drops the member instead.
std::string modeText(const CleanupAuditEntry& entry)
{
    return entry.mode ? std::string(rawValue(*entry.mode)) : std::string();
}

std::string boolText(bool value)
{
    return value ? "true" : "false";
}

// The transform returns an optional, and an item that yields none is skipped along with its
// separator: "a", none, "b" gives "a | b". Values are not escaped, so one that itself contains the
// separator looks like two.
template <typename Item, typename Transform>
std::string joined(const std::vector<Item>& items, Transform transform)
{
    std::string text;
    bool first = true;
    for (const auto& item : items) {
        auto value = transform(item);
        if (!value)
            continue;
        // Uses a flag rather than testing for empty text, so an empty first value still counts: ""
        // and "b" give " | b".
        if (!first)
            text += listSeparator;
        text += *value;
        first = false;
    }
    return text;
}

// The CSV carries only this count for the entry, while the JSON states the same fact for each
// cleaned item.
std::int64_t restoreDetailsRecordedCount(const CleanupAuditEntry& entry)
{
    return std::count_if(entry.cleanedItems.begin(), entry.cleanedItems.end(),
                         [](const CleanedItem& item) { return item.hasRecordedRestoreIdentity(); });
}

// The cells of one entry. Redacted values are asked for in a fixed order (former paths, Trash
// paths, sample paths, failure texts), which fixes their placeholder numbers.
std::vector<std::string> auditCSVRow(const CleanupAuditEntry& entry, ReportExportRedactionContext& redaction)
{
    // The four lists are built as locals because their columns come in another order: sample paths
    // stand before the former paths in the row. Building them inside the returned list would
    // renumber the placeholders.
    auto originalPaths = joined(entry.cleanedItems, [&](const CleanedItem& item) {
        return std::optional(redaction.path(item.candidate.url.path(), "cleaned-original"));
    });
    // Items without a destination are left out, so this cell can hold fewer values than the former
    // paths cell, and the two cannot be paired by position.
    auto trashPaths = joined(entry.cleanedItems, [&](const CleanedItem& item) -> std::optional<std::string> {
        if (!item.destinationURL)
            return std::nullopt;
        return redaction.path(item.destinationURL->path(), "cleaned-trash");
    });
    auto samplePaths = joined(entry.samplePaths,
                              [&](const std::string& path) { return std::optional(redaction.path(path, "sample")); });
    auto failureReasons = joined(entry.failureReasons, [&](const std::string& reason) {
        return std::optional(redaction.freeText(reason, "failure-reason"));
    });
    // One cell for each name in auditCSVColumns, in the same order. Quoting and the formula guard
    // are applied later by ExportCSVText, so the cells hold plain text here.
    return {
        entry.id.uuidString(),
        ExportTimeText::iso8601(entry.occurredAt),
        std::string(rawValue(entry.operation)),
        std::string(rawValue(entry.source)),
        modeText(entry),
        std::to_string(entry.requestedItemCount),
        std::to_string(entry.requestedBytes),
        std::to_string(entry.succeededItemCount),
        std::to_string(entry.failedItemCount),
        std::to_string(entry.affectedBytes),
        boolText(entry.wasCancelled),
        std::move(samplePaths),
        std::move(failureReasons),
        std::to_string(entry.cleanedItems.size()),
        std::move(originalPaths),
        std::move(trashPaths),
        std::to_string(restoreDetailsRecordedCount(entry)),
        boolText(entry.wasInterrupted),
        std::to_string(CleanupRestoreCenterSnapshot::unlistedMovedItemCountOf(entry)),
    };
}

std::string csvData(const std::vector<CleanupAuditEntry>& entries, ReportExportPrivacyMode privacyMode)
{
    // One context serves all entries, so redaction state carries over from row to row and the
    // order of the entries matters as well.
    auto redaction = ReportExportRedactionContext::forPrivacyMode(privacyMode);
    // The factor 4 asks for four times the usual room per entry: 10 entries count as 40 rows,
    // which at 512 bytes each reserves 20,480 bytes.
    ExportCSVText text(privacyMode, auditCSVColumns, entries.size() * 4);  // cells list up to 20 paths
    for (const auto& entry : entries) {
        const auto row = auditCSVRow(entry, redaction);
        text.appendRow(std::span<const std::string>(row));
    }
    // bytes() can be called only on an rvalue because it moves the text out, so the writer must
    // not be used afterwards.
    return std::move(text).bytes();
}

// The redaction calls for path, name and Trash path run in the order of these statements, which
// auditJSONRow() relies on. An item without a destination has no trashPath member and asks for no
// placeholder.
ordered_json cleanedItemJSONRow(const CleanedItem& item, ReportExportRedactionContext& redaction)
{
    ExportJSONObject row;
    row.set("originalPath", redaction.path(item.candidate.url.path(), "cleaned-original"));
    row.set("displayName", redaction.name(item.candidate.displayName, "cleaned-item"));
    row.set("category", rawValue(item.candidate.category));
    row.set("sizeBytes", item.candidate.sizeBytes);
    if (item.destinationURL)
        row.set("trashPath", redaction.path(item.destinationURL->path(), "cleaned-trash"));
    row.set("restoreDetailsRecorded", item.hasRecordedRestoreIdentity());
    return row.build();
}

// Redacted values are asked for in a fixed order (sample paths, failure texts, then each
// cleaned item's former path, name and Trash path), which fixes their placeholder numbers.
ordered_json auditJSONRow(const CleanupAuditEntry& entry, ReportExportRedactionContext& redaction)
{
    // The three arrays are filled before the row is put together, so the order of the set() calls
    // below can change without touching the placeholder numbers.
    auto samplePaths = ordered_json::array();
    for (const auto& path : entry.samplePaths)
        samplePaths.push_back(redaction.path(path, "sample"));
    auto failureReasons = ordered_json::array();
    for (const auto& reason : entry.failureReasons)
        failureReasons.push_back(redaction.freeText(reason, "failure-reason"));
    auto cleanedItems = ordered_json::array();
    for (const auto& item : entry.cleanedItems)
        cleanedItems.push_back(cleanedItemJSONRow(item, redaction));

    ExportJSONObject row;
    row.set("id", entry.id.uuidString());
    row.set("occurredAt", ExportTimeText::iso8601(entry.occurredAt));
    row.set("operation", rawValue(entry.operation));
    row.set("source", rawValue(entry.source));
    // Left out when the entry has no mode, so a reader must treat the member as optional.
    if (entry.mode)
        row.set("mode", rawValue(*entry.mode));
    row.set("requestedItemCount", entry.requestedItemCount);
    row.set("requestedBytes", entry.requestedBytes);
    row.set("succeededItemCount", entry.succeededItemCount);
    row.set("failedItemCount", entry.failedItemCount);
    row.set("affectedBytes", entry.affectedBytes);
    row.set("wasCancelled", entry.wasCancelled);
    // Only a clean the program never finished carries it, so other exports stay as they were.
    if (entry.wasInterrupted)
        row.set("wasInterrupted", true);
    row.set("samplePaths", std::move(samplePaths));
    row.set("failureReasons", std::move(failureReasons));
    row.set("cleanedItems", std::move(cleanedItems));
    // Only an entry that names fewer items than its clean moved carries them.
    if (const auto unlisted = CleanupRestoreCenterSnapshot::unlistedMovedItemCountOf(entry); unlisted > 0) {
        // The count and its note are set together, so a reader finds either both or neither. The
        // CSV has the count in every row, zero included, and no note.
        row.set("unlistedMovedItemCount", unlisted);
        row.set("unlistedMovedItemsNote", std::string(unlistedMovedItemsNote));
    }
    return row.build();
}

// Adds up all entries in one pass. Only numbers come out, so the summary needs no redaction and is
// the same in full and redacted exports.
ordered_json auditSummary(const std::vector<CleanupAuditEntry>& entries)
{
    std::int64_t cleanCount = 0, restoreCount = 0, cancelledCount = 0, cleanedItemCount = 0;
    std::int64_t requestedBytes = 0, affectedBytes = 0, failedItemCount = 0;
    std::int64_t trashMovedItemCount = 0, trashMovedBytes = 0;
    for (const auto& entry : entries) {
        // Any operation other than a clean counts as a restore, so cleanCount and restoreCount
        // together equal entryCount. A further kind of operation would be counted as a restore
        // until this is changed.
        const bool isClean = entry.operation == CleanupAuditOperation::clean;
        cleanCount += isClean ? 1 : 0;
        restoreCount += isClean ? 0 : 1;
        cancelledCount += entry.wasCancelled ? 1 : 0;
        // The byte totals cover cleans and restores alike, and addingBytes also adds up the item
        // counts.
        requestedBytes = addingBytes(requestedBytes, entry.requestedBytes);
        affectedBytes = addingBytes(affectedBytes, entry.affectedBytes);
        failedItemCount = addingBytes(failedItemCount, entry.failedItemCount);
        // A negative count is taken as 0, so cleans with 3 and -1 succeeded items add up to 3.
        if (isClean)
            cleanedItemCount = addingBytes(cleanedItemCount, std::max<std::int64_t>(entry.succeededItemCount, 0));
        // Counts the items the entries list, whatever the operation. An entry can name fewer items
        // than its clean moved, so with 30 succeeded and 20 listed, all moved to the Trash,
        // cleanedItemCount grows by 30 and trashMovedItemCount by 20.
        for (const auto& item : entry.cleanedItems) {
            if (!item.isTrashMoved())
                continue;
            ++trashMovedItemCount;
            trashMovedBytes = addingBytes(trashMovedBytes, item.candidate.sizeBytes);
        }
    }
    return ExportJSONObject()
        .set("entryCount", static_cast<std::int64_t>(entries.size()))
        .set("cleanCount", cleanCount)
        .set("restoreCount", restoreCount)
        .set("requestedBytes", requestedBytes)
        .set("affectedBytes", affectedBytes)
        .set("failedItemCount", failedItemCount)
        .set("cancelledCount", cancelledCount)
        .set("cleanedItemCount", cleanedItemCount)
        .set("trashMovedItemCount", trashMovedItemCount)
        .set("trashMovedBytes", trashMovedBytes)
        .build();
}

// Members in ascending key order; the entries are the one list, so they are written as built.
std::string jsonData(const std::vector<CleanupAuditEntry>& entries, ReportExportPrivacyMode privacyMode,
                     Platform::Date exportedAt)
{
    auto redaction = ReportExportRedactionContext::forPrivacyMode(privacyMode);
    ExportJSONWriter document;
    // Room for one row per entry plus the largest number of cleaned items an entry is expected to
    // list.
    document.reserveRows(entries.size() * (1 + CleanupAuditEntry::cleanedItemLimit));
    document.beginList("entries");
    // Each row is built and handed over before the next, and the list must be ended before other
    // members are written.
    for (const auto& entry : entries)
        document.appendToList(auditJSONRow(entry, redaction));
    document.endList();
    document.member("exportedAt", ExportTimeText::iso8601(exportedAt));
    document.member("kind", "cleanupAudit");
    // Only a redacted export has this member, so its absence marks a full one. It stands between
    // kind and schemaVersion to keep the keys ascending, and a new member has to be placed by the
    // same rule.
    if (privacyMode == ReportExportPrivacyMode::redacted)
        document.member("privacyMode", rawValue(privacyMode));
    document.member("schemaVersion", 1);
    document.member("summary", auditSummary(entries));
    return std::move(document).bytes();
}

}  // namespace

std::string CleanupAuditExporter::defaultFilename(Platform::Date exportedAt, ScanResultExportFormat format,
                                                  ReportExportPrivacyMode privacyMode)
{
    return ExportFile::filename("cleanup-history", exportedAt, format, privacyMode);
}

// Sorting happens here, so both formats list the entries in the same order. Any format other than
// CSV is written as JSON.
std::string CleanupAuditExporter::data(const std::vector<CleanupAuditEntry>& entries,
                                       ScanResultExportFormat format, ReportExportPrivacyMode privacyMode,
                                       Platform::Date exportedAt)
{
    const auto sorted = newestFirst(entries);
    if (format == ScanResultExportFormat::csv)
        return csvData(sorted, privacyMode);
    return jsonData(sorted, privacyMode, exportedAt);
}

void CleanupAuditExporter::write(const std::vector<CleanupAuditEntry>& entries, ScanResultExportFormat format,
                                 ReportExportPrivacyMode privacyMode, const Platform::FileURL& destination,
                                 Platform::Date exportedAt, const Platform::FileSystem& fileSystem)
{
    // The bytes are complete before the write begins, so an error while building them leaves the
    // destination as it was.
    ExportFile::writeAtomically(data(entries, format, privacyMode, exportedAt), destination, fileSystem);
}

}  // namespace CleanerCore
