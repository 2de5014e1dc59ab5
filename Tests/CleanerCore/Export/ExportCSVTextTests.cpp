#include "CleanerCore/Export/ExportCSVText.h"

#include <gtest/gtest.h>

#include <array>

using CleanerCore::ExportCSVText;
using CleanerCore::ReportExportPrivacyMode;

TEST(ExportCSVText, GuardsFormulasAndQuotesOnlyWhenNeeded)
{
    struct Case {
        const char* cell;
        const char* written;
    };
    const Case cases[] = {
        {"-5", "'-5"},
        {"+x", "'+x"},
        {"@x", "'@x"},
        {"  =x", "'  =x"},                      // the guard goes before the blanks
        {"\t@x", "'\t@x"},
        {"\u00a0+x", "'\u00a0+x"},              // a no-break space is white space too
        {"\x01\u3000=x", "'\x01\u3000=x"},      // controls and ideographic spaces are skipped
        {"x=1", "x=1"},
        {"'=x", "'=x"},
        {"", ""},
        {" \t ", " \t "},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"line\nbreak", "\"line\nbreak\""},
        {"carriage\rreturn", "\"carriage\rreturn\""},
        {"=a,b", "\"'=a,b\""},                   // guard inside the quotes
        {" ;trailing\t", " ;trailing\t"},       // semicolons, tabs and blanks cause no quoting
        {"para\u2028graph", "para\u2028graph"},  // not a CSV line break
        {"bad\xff\xfe", "bad\uFFFD\uFFFD"},      // the file stays valid UTF-8
        {"\xc3=x", "\uFFFD=x"},                  // a broken byte is not white space
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportCSVText::csvData({{c.cell}}), std::string(c.written) + "\n") << c.cell;
    EXPECT_EQ(ExportCSVText::spreadsheetSafeValue(" -5"), "' -5");
    EXPECT_EQ(ExportCSVText::spreadsheetSafeValue("5-"), "5-");
}

TEST(ExportCSVText, JoinsCellsAndEndsEveryRowWithOneLineFeed)
{
    EXPECT_EQ(ExportCSVText::csvData({}), "");
    EXPECT_EQ(ExportCSVText::csvData({{"a", "", "c"}, {"d"}, {}}), "a,,c\nd\n\n");
}

TEST(ExportCSVText, StartsARedactedFileWithTheTwoCellMarkerRow)
{
    constexpr std::array<std::string_view, 3> columns{"path", "size", "=odd"};
    ExportCSVText full(ReportExportPrivacyMode::full, columns);
    EXPECT_EQ(std::move(full).bytes(), "path,size,'=odd\n");

    ExportCSVText redacted(ReportExportPrivacyMode::redacted, columns);
    const std::array<std::string, 3> row{"<path:x-1>", "-1", "a\"b"};
    redacted.appendRow(std::span<const std::string>(row));
    EXPECT_EQ(std::move(redacted).bytes(), "privacy_mode,redacted\npath,size,'=odd\n<path:x-1>,'-1,\"a\"\"b\"\n");
}
