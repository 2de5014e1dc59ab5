/*
 * Builds the bytes of an export file and, in write(), hands them to ExportFile. data() chooses by
 * format: cleanup reports are built by the functions here, insight reports by
 * MacInsightReportExport. A cleanup export makes one redaction context and passes it by reference
 * through all candidates and then all skipped items, so placeholder numbers follow that order. The
 * selection is always matched against the candidate's real id, so it is marked correctly in
 * redacted files too.
 */
#include "CleanerCore/Export/ScanResultExporter.h"

#include "CleanerCore/Export/ExportCSVText.h"
#include "CleanerCore/Export/ExportFile.h"
#include "CleanerCore/Export/ExportJSONObject.h"
#include "CleanerCore/Export/ExportTimeText.h"
#include "CleanerCore/Export/MacInsightReportExport.h"
#include "CleanerCore/Export/ScanExportRows.h"

#include <algorithm>

namespace CleanerCore {
namespace {

using nlohmann::ordered_json;
using ScanExportRows::Column;

constexpr auto cleanupKind = ScanResultExportSource::cleanup;

// Redacted, the identifier is asked for first, then the path, then the name.
ordered_json candidateJSONRow(const CleanupCandidate& candidate, const ScanResultExporter::SelectedIDs& selectedIDs,
                              ReportExportRedactionContext& redaction)
{
    ExportJSONObject row;
    // One statement per value keeps the redaction calls in the order stated above.
    row.set("id", redaction.identifier(candidate.id, "cleanup-candidate"));
    row.set("path", redaction.path(candidate.url.path(), "cleanup-candidate"));
    row.set("displayName", redaction.name(candidate.displayName, "cleanup-candidate"));
    row.set("category", rawValue(candidate.category));
    row.set("sizeBytes", candidate.sizeBytes);
    // Without a date the key is left out altogether, whereas the CSV row has an empty cell.
    if (candidate.lastModified)
        row.set("lastModified", ExportTimeText::iso8601(*candidate.lastModified));
    row.set("safety", rawValue(candidate.safety));
    row.set("selectedByDefault", candidate.isSelectedByDefault);
    // Looks up the real id; the placeholder written under "id" would not be found in the set.
    row.set("selected", selectedIDs.contains(candidate.id));
    row.set("requiresManualReviewBySource", candidate.requiresManualReviewBySource);
    return row.build();
}

// Holds only counts and a byte total, so it needs no redaction context and is the same in both
// privacy modes.
ordered_json cleanupSummary(const ScanReport& report, const ScanResultExporter::SelectedIDs& selectedIDs)
{
    // Counts candidates of this report rather than the size of the set, which may hold ids from
    // elsewhere: with five ids of which three are in the report, the result is 3.
    const auto selectedCount = std::count_if(report.candidates.begin(), report.candidates.end(),
                                             [&](const auto& candidate) { return selectedIDs.contains(candidate.id); });
    return ExportJSONObject()
        .set("candidateCount", static_cast<std::int64_t>(report.candidates.size()))
        .set("selectedCount", static_cast<std::int64_t>(selectedCount))
        .set("reclaimableBytes", report.reclaimableBytes())
        .set("skippedCount", static_cast<std::int64_t>(report.skippedItems.size()))
        .build();
}

// Members in ascending key order. Candidates are redacted before skipped items, which is
// also the order of their keys, so both lists are written as they are built.
std::string cleanupJSONData(const ScanReport& report, const ScanResultExporter::SelectedIDs& selectedIDs,
                            ReportExportPrivacyMode privacyMode, Platform::Date exportedAt)
{
    // Shared by both lists, so an item that appears in both can be recognised. With two distinct
    // candidate paths, a new skipped path becomes "<path:skipped-3>", while a skipped path equal
    // to the first candidate's is shown as "<path:cleanup-candidate-1>".
    auto redaction = ReportExportRedactionContext::forPrivacyMode(privacyMode);
    ExportJSONWriter document;
    // Covers the rows of both lists, as they go into the same document.
    document.reserveRows(report.candidates.size() + report.skippedItems.size());
    document.beginList("candidates");
    for (const auto& candidate : report.candidates)
        document.appendToList(candidateJSONRow(candidate, selectedIDs, redaction));
    document.endList();
    document.member("exportedAt", ExportTimeText::iso8601(exportedAt));
    document.member("kind", rawValue(cleanupKind));
    // Written only when redacted, so a file without this member is a full export. Its place
    // between "kind" and "scannedAt" keeps the keys ascending.
    if (privacyMode == ReportExportPrivacyMode::redacted)
        document.member("privacyMode", rawValue(privacyMode));
    document.member("scannedAt", ExportTimeText::iso8601(report.scannedAt));
    document.member("schemaVersion", 1);
    document.beginList("skippedItems");
    for (const auto& item : report.skippedItems)
        document.appendToList(ScanExportRows::skippedItemJSONRow(item, redaction));
    document.endList();
    document.member("summary", cleanupSummary(report, selectedIDs));
    // Gives up the writer's content, so the document must not be used after this.
    return std::move(document).bytes();
}

// Redacted, the path is asked for before the name; the CSV carries no identifier.
void fillCandidateCSVRow(ScanExportRows::CSVRow& row, const CleanupCandidate& candidate,
                         const ScanResultExporter::SelectedIDs& selectedIDs, ReportExportRedactionContext& redaction)
{
    // Has to come first, as it empties the row. Columns not set below, such as the reason and the
    // duplicate columns, stay blank, and so does the date when the candidate has none.
    row.reset(cleanupKind, "candidate", "cleanup");
    row[Column::path] = redaction.path(candidate.url.path(), "cleanup-candidate");
    row[Column::displayName] = redaction.name(candidate.displayName, "cleanup-candidate");
    row[Column::category] = rawValue(candidate.category);
    row[Column::sizeBytes] = std::to_string(candidate.sizeBytes);
    if (candidate.lastModified)
        row[Column::lastModified] = ExportTimeText::iso8601(*candidate.lastModified);
    row[Column::safety] = rawValue(candidate.safety);
    row[Column::selectedByDefault] = ScanExportRows::boolText(candidate.isSelectedByDefault);
    row[Column::selected] = ScanExportRows::boolText(selectedIDs.contains(candidate.id));
    row[Column::manualReviewRequired] = ScanExportRows::boolText(candidate.requiresManualReviewBySource);
}

// Puts candidates and skipped items into one table, told apart by the record type column. Paths
// are met in the same order as in the JSON form and each kind is numbered on its own, so the path
// and name placeholders agree between the two formats of one report.
std::string cleanupCSVData(const ScanReport& report, const ScanResultExporter::SelectedIDs& selectedIDs,
                           ReportExportPrivacyMode privacyMode)
{
    auto redaction = ReportExportRedactionContext::forPrivacyMode(privacyMode);
    ExportCSVText text(privacyMode, ScanExportRows::columns, report.candidates.size() + report.skippedItems.size());
    // Refilled for each record, so the cells passed to appendRow() hold that record only until the
    // next fill.
    ScanExportRows::CSVRow row;
    for (const auto& candidate : report.candidates) {
        fillCandidateCSVRow(row, candidate, selectedIDs, redaction);
        text.appendRow(row.cells());
    }
    for (const auto& item : report.skippedItems) {
        ScanExportRows::fillSkippedItemCSVRow(row, cleanupKind, "cleanup", item, redaction);
        text.appendRow(row.cells());
    }
    return std::move(text).bytes();
}

}  // namespace

std::string ScanResultExporter::defaultFilename(ScanResultExportSource source, Platform::Date scannedAt,
                                                ScanResultExportFormat format, ReportExportPrivacyMode privacyMode)
{
    return ExportFile::filename(rawValue(source), scannedAt, format, privacyMode);
}

std::string ScanResultExporter::data(const ScanReport& report, const SelectedIDs& selectedIDs,
                                     ScanResultExportFormat format, ReportExportPrivacyMode privacyMode,
                                     Platform::Date exportedAt)
{
    // The CSV form has no place for the export time, so exportedAt affects the JSON form only.
    if (format == ScanResultExportFormat::csv)
        return cleanupCSVData(report, selectedIDs, privacyMode);
    return cleanupJSONData(report, selectedIDs, privacyMode, exportedAt);
}

std::string ScanResultExporter::data(const MacStorageInsightReport& report, const SelectedIDs& selectedIDs,
                                     ScanResultExportFormat format, ReportExportPrivacyMode privacyMode,
                                     Platform::Date exportedAt, const KeeperLocationRanks& ranks)
{
    // Here both exportedAt and ranks are left unused by the CSV form; they reach only the JSON
    // form.
    if (format == ScanResultExportFormat::csv)
        return MacInsightReportExport::csvData(report, selectedIDs, privacyMode);
    return MacInsightReportExport::jsonData(report, selectedIDs, privacyMode, exportedAt, ranks);
}

void ScanResultExporter::write(const ScanReport& report, const SelectedIDs& selectedIDs,
                               ScanResultExportFormat format, ReportExportPrivacyMode privacyMode,
                               const Platform::FileURL& destination, Platform::Date exportedAt,
                               const Platform::FileSystem& fileSystem)
{
    // The bytes are complete before writeAtomically() starts, so an encoding error leaves the
    // destination untouched.
    ExportFile::writeAtomically(data(report, selectedIDs, format, privacyMode, exportedAt), destination,
                                fileSystem);
}

void ScanResultExporter::write(const MacStorageInsightReport& report, const SelectedIDs& selectedIDs,
                               ScanResultExportFormat format, ReportExportPrivacyMode privacyMode,
                               const Platform::FileURL& destination, Platform::Date exportedAt,
                               const Platform::FileSystem& fileSystem, const KeeperLocationRanks& ranks)
{
    // The ranks go through data(), so a written file has the same keeper reasons as the bytes
    // data() returns for the same arguments.
    ExportFile::writeAtomically(data(report, selectedIDs, format, privacyMode, exportedAt, ranks), destination,
                                fileSystem);
}

}  // namespace CleanerCore
