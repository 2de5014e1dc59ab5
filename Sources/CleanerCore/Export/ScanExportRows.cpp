/*
 * Resets the reusable CSV row and turns a skipped item into a JSON object or into CSV cells. Both
 * forms pass the path and the reason through the caller's redaction context with the same labels.
 */
#include "CleanerCore/Export/ScanExportRows.h"

#include "CleanerCore/Export/ExportJSONObject.h"

namespace CleanerCore::ScanExportRows {

CSVRow& CSVRow::reset(ScanResultExportSource kind, std::string_view recordType, std::string_view section)
{
    // Candidate rows fill cells that skipped rows never set, so without this their old values
    // would show up again.
    for (auto& cell : cells_)
        cell.clear();
    (*this)[Column::exportKind] = rawValue(kind);
    (*this)[Column::recordType] = recordType;
    (*this)[Column::section] = section;
    return *this;
}

nlohmann::ordered_json skippedItemJSONRow(const SkippedItem& item, ReportExportRedactionContext& redaction)
{
    // Held in locals so that the order of the redaction calls does not depend on how the row is
    // built.
    auto path = redaction.path(item.url.path(), "skipped");
    auto reason = redaction.freeText(item.reason, "skipped-reason");
    return ExportJSONObject().set("path", std::move(path)).set("reason", std::move(reason)).build();
}

void fillSkippedItemCSVRow(CSVRow& row, ScanResultExportSource kind, std::string_view section,
                           const SkippedItem& item, ReportExportRedactionContext& redaction)
{
    row.reset(kind, "skipped", section);
    row[Column::path] = redaction.path(item.url.path(), "skipped");
    row[Column::reason] = redaction.freeText(item.reason, "skipped-reason");
}

}  // namespace CleanerCore::ScanExportRows
