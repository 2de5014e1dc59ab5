#pragma once

#include "CleanerCore/Export/ReportExportRedactionContext.h"
#include "CleanerCore/Export/ScanResultExportSource.h"
#include "CleanerCore/Model/SkippedItem.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

// Pieces shared by the cleanup-scan and insight-report exports: the 17-column CSV layout and
// the skipped-item rows.
namespace CleanerCore::ScanExportRows {

using SelectedIDs = std::unordered_set<std::string>;

enum class Column : std::size_t {
    exportKind,
    recordType,
    section,
    path,
    displayName,
    category,
    insightKind,
    sizeBytes,
    lastModified,
    safety,
    selectedByDefault,
    selected,
    manualReviewRequired,
    reason,
    detail,
    duplicateGroupID,
    duplicateRole,
};

inline constexpr std::array<std::string_view, 17> columns{
    "export_kind",       "record_type", "section",  "path",                   "display_name", "category",
    "insight_kind",      "size_bytes",  "last_modified", "safety",             "selected_by_default",
    "selected",          "manual_review_required", "reason", "detail",         "duplicate_group_id",
    "duplicate_role",
};

// One data row: every column present, empty unless set. An export reuses one row for all its
// rows, so the cells keep their storage from row to row.
class CSVRow {
public:
    // Empties every cell and sets the three that say what the row describes.
    CSVRow& reset(ScanResultExportSource kind, std::string_view recordType, std::string_view section);

    std::string& operator[](Column column) { return cells_[static_cast<std::size_t>(column)]; }
    std::span<const std::string> cells() const { return cells_; }

private:
    std::array<std::string, columns.size()> cells_;
};

inline std::string boolText(bool value)
{
    return value ? "true" : "false";
}

// Redacted, the path is asked for before the reason.
nlohmann::ordered_json skippedItemJSONRow(const SkippedItem& item, ReportExportRedactionContext& redaction);
void fillSkippedItemCSVRow(CSVRow& row, ScanResultExportSource kind, std::string_view section,
                           const SkippedItem& item, ReportExportRedactionContext& redaction);

}  // namespace CleanerCore::ScanExportRows
