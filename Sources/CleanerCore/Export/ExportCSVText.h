#pragma once

#include "CleanerCore/Export/ReportExportPrivacyMode.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CleanerCore {

// The text of a CSV export, built row by row so that a large export never holds its rows twice.
// Every cell passes the formula guard, is quoted only when it must be, cells are joined with ","
// and every row (the last too) ends with one line feed. The text is always valid UTF-8.
class ExportCSVText {
public:
    // Starts with the leading rows: the two-cell "privacy_mode","redacted" marker in a redacted
    // export, then the column names.
    // `rowCount` is about how many data rows will follow: growing a large text step by step
    // copies it again and again into fresh memory, while room reserved but never written is
    // never touched, so a generous guess costs no memory.
    ExportCSVText(ReportExportPrivacyMode privacyMode, std::span<const std::string_view> columns,
                  std::size_t rowCount = 0);

    void appendRow(std::span<const std::string> cells);
    void appendRow(std::span<const std::string_view> cells);
    std::string bytes() && { return std::move(text_); }

    // A cell whose first character after white space and control characters is "+", "-", "="
    // or "@" gets a leading "'", so that a spreadsheet reads it as text rather than a formula.
    static std::string spreadsheetSafeValue(std::string_view cell);
    // The bytes of whole rows at once, each row written with the cells it has.
    static std::string csvData(const std::vector<std::vector<std::string>>& rows);

private:
    ExportCSVText() = default;
    template <typename Cell>
    void appendCells(std::span<const Cell> cells);
    void appendCell(std::string_view cell);

    std::string text_;
};

}  // namespace CleanerCore
