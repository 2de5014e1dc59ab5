/*
 * Builds CSV text in one growing string. Both appendRow() overloads share appendCells(), which
 * adds the separators and the line end, and appendCell() makes each cell valid UTF-8, guards it
 * against being read as a formula and quotes it if needed. The public constructor writes the
 * leading rows, so data rows can follow at once, while csvData() starts from empty text and writes
 * only the rows it is given.
 */
#include "CleanerCore/Export/ExportCSVText.h"

#include "CleanerCore/Export/ExportCharacters.h"
#include "Platform/Foundation/Text.h"

#include <unicode/utf8.h>

#include <array>
#include <cstdint>

namespace CleanerCore {
namespace {

// The first character that is neither white space nor a control character, or U+FFFF.
char32_t firstVisibleCharacter(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0 || !ExportCharacters::isWhiteSpaceOrControl(static_cast<char32_t>(c)))
            return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
    }
    // Reached for text that is empty or holds only white space and control characters. U+FFFF is
    // no formula sign, so such a cell gets no guard.
    return U'\uFFFF';
}

// Negative numbers match too, so "-5" is written as '-5. Only a cell that starts with a space, a
// control character or a non-ASCII byte needs the slower scan.
bool startsFormula(std::string_view cell)
{
    if (!cell.empty() && cell.front() > ' ' && cell.front() < 0x7f)  // the common case: a visible ASCII start
        return cell.front() == '+' || cell.front() == '-' || cell.front() == '=' || cell.front() == '@';
    const char32_t first = firstVisibleCharacter(cell);
    return first == U'+' || first == U'-' || first == U'=' || first == U'@';
}

bool needsQuotes(std::string_view cell)
{
    return cell.find_first_of(",\"\n\r") != std::string_view::npos;
}

}  // namespace

ExportCSVText::ExportCSVText(ReportExportPrivacyMode privacyMode, std::span<const std::string_view> columns,
                             std::size_t rowCount)
{
    constexpr std::size_t reservedBytesPerRow = 512;  // more than a row takes unless its texts are unusually long
    // Only a reservation: a row count of 0 reserves nothing, and longer text still grows as usual.
    text_.reserve(rowCount * reservedBytesPerRow);
    if (privacyMode == ReportExportPrivacyMode::redacted) {
        constexpr std::array<std::string_view, 2> marker{"privacy_mode", "redacted"};
        appendRow(std::span<const std::string_view>(marker));
    }
    appendRow(columns);
}

void ExportCSVText::appendRow(std::span<const std::string> cells)
{
    appendCells(cells);
}

void ExportCSVText::appendRow(std::span<const std::string_view> cells)
{
    appendCells(cells);
}

template <typename Cell>
void ExportCSVText::appendCells(std::span<const Cell> cells)
{
    for (std::size_t index = 0; index < cells.size(); ++index) {
        if (index > 0)
            text_ += ',';
        appendCell(cells[index]);
    }
    text_ += '\n';
}

void ExportCSVText::appendCell(std::string_view cell)
{
    if (!Platform::Text::isValidUTF8(cell)) {
        // The repaired copy is valid, so this calls itself only once. Repair comes first so that
        // the guard and the quoting look at the text that is really written.
        appendCell(ExportCharacters::validUTF8(cell));
        return;
    }
    const bool guarded = startsFormula(cell);
    if (!needsQuotes(cell)) {
        if (guarded)
            text_ += '\'';
        text_ += cell;
        return;
    }
    text_ += '"';
    // The guard goes inside the quotes, where it is part of the cell's value. The cell =A1,"x"
    // becomes "'=A1,""x""", with each inner quote doubled.
    if (guarded)
        text_ += '\'';
    for (const char c : cell) {
        if (c == '"')
            text_ += '"';
        text_ += c;
    }
    text_ += '"';
}

// Applies the guard alone, without quoting or UTF-8 repair, so the result is a cell value and not
// yet CSV text.
std::string ExportCSVText::spreadsheetSafeValue(std::string_view cell)
{
    return startsFormula(cell) ? "'" + std::string(cell) : std::string(cell);
}

std::string ExportCSVText::csvData(const std::vector<std::vector<std::string>>& rows)
{
    ExportCSVText text;
    for (const auto& row : rows)
        text.appendRow(std::span<const std::string>(row));
    return std::move(text).bytes();
}

}  // namespace CleanerCore
