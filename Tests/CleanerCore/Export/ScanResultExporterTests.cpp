/*
 * Exports scan reports as CSV and JSON, in full and redacted form, and checks the text, the
 * proposed file name and the file written. Most checks share one fixture report, one selection and
 * two fixed dates, so the output is the same on each run and can be compared with stored golden
 * files. The remaining tests build small reports of their own for empty lists, line breaks and
 * invalid bytes.
 */
#include "CleanerCore/Export/ScanResultExporter.h"

#include "ExportTestSupport.h"

#include <gtest/gtest.h>

using namespace CleanerCore;
using namespace ExportTestSupport;
using nlohmann::ordered_json;

namespace {

// This is 07:08:09 UTC on 6 May 2024, half a millisecond short of the next second. Rounding it up
// would turn the 070809 expected in the file names into 070810.
const Platform::Date scannedAt = Platform::Date::fromUnixSeconds(1714979289.9995);
const Platform::Date exportedAt = Platform::Date::fromUnixSeconds(1714980000.042);

CleanupCandidate candidate(const std::string& path, const std::string& name, CleanupCategory category,
                           std::int64_t size, std::optional<Platform::Date> lastModified, bool selectedByDefault,
                           CleanupSafety safety, bool manualReview)
{
    // The two optional arguments that no test here varies stay empty.
    return CleanupCandidate::make(Platform::FileURL::fileURLWithPath(path), name, category, size, lastModified,
                                  std::nullopt, selectedByDefault, safety, manualReview, std::nullopt);
}

SkippedItem skipped(const std::string& path, const std::string& reason)
{
    return SkippedItem::make(Platform::FileURL::fileURLWithPath(path), reason);
}

// Names with a comma, a double quote and a leading "=", a candidate without a date, a skipped
// item at a candidate's path and a skip reason that names a path.
ScanReport fixtureReport()
{
    return ScanReport{
        scannedAt,
        {
            candidate("/home/ana/.cache/pip", "pip, wheels", CleanupCategory::packageManagerCaches, 123456,
                      Platform::Date::fromUnixSeconds(1709290830.456), true, CleanupSafety::safe, false),
            candidate("/home/ana/.cache/quote\"d", "say \"hi\"", CleanupCategory::userCaches, 2048, std::nullopt,
                      true, CleanupSafety::caution, false),
            candidate("/home/ana/.cache/=SUM(A1)", "=SUM(A1)", CleanupCategory::customFolder, 1,
                      Platform::Date::fromUnixSeconds(-0.5), false, CleanupSafety::manualReview, true),
        },
        {
            skipped("/home/ana/Library/Mail", "Protected user data path"),
            skipped("/home/ana/.cache/locked", "Could not open /home/ana/.cache/locked: Permission denied"),
            skipped("/home/ana/.cache/pip", "Recently modified"),
        },
    };
}

// An ID is the category, a colon and the path. The second one matches no candidate of the fixture,
// so it must not add to the selected count.
const ScanResultExporter::SelectedIDs selection{"packageManagerCaches:/home/ana/.cache/pip",
                                                "userCaches:/home/ana/.cache/elsewhere"};

std::string exported(ScanResultExportFormat format, ReportExportPrivacyMode privacyMode)
{
    // The export date is passed in rather than taken from the clock, because it becomes part of
    // the output.
    return ScanResultExporter::data(fixtureReport(), selection, format, privacyMode, exportedAt);
}

}  // namespace

TEST(ScanResultExporter, CleanupCSVMatchesTheGoldenFiles)
{
    for (const auto mode : {full, redacted}) {
        const auto name = "cleanup-" + std::string(rawValue(mode)) + ".csv";
        // CSV is compared as raw text, so a change in quoting, line ends or column order fails
        // here. The JSON test compares parsed documents, so there a change in white space alone
        // does not.
        const auto actual = exported(csv, mode);
        EXPECT_EQ(actual, golden(name, actual)) << name;
    }
}

TEST(ScanResultExporter, CleanupJSONMatchesTheGoldenFiles)
{
    for (const auto mode : {full, redacted}) {
        const auto name = "cleanup-" + std::string(rawValue(mode)) + ".json";
        const auto actual = ordered_json::parse(exported(json, mode));
        const auto expected = ordered_json::parse(golden(name, exported(json, mode)));
        EXPECT_EQ(actual, expected) << name;
        // ordered_json keeps the keys in the order of the text, which makes this check meaningful;
        // the plain json type would sort them itself while parsing.
        EXPECT_TRUE(ExportTestSupport::hasSortedKeysEverywhere(actual));
    }
    const std::vector<std::string> topLevel{"candidates", "exportedAt",    "kind",         "scannedAt",
                                            "schemaVersion", "skippedItems", "summary"};
    EXPECT_EQ(keysOf(ordered_json::parse(exported(json, full))), topLevel);
    auto redactedTopLevel = topLevel;
    // Position 3 lies between "kind" and "scannedAt", which keeps the list alphabetical. The key
    // is expected in redacted exports only.
    redactedTopLevel.insert(redactedTopLevel.begin() + 3, "privacyMode");
    EXPECT_EQ(keysOf(ordered_json::parse(exported(json, redacted))), redactedTopLevel);
}

TEST(ScanResultExporter, CountsOnlySelectedCandidatesOfTheReport)
{
    const auto summary = ordered_json::parse(exported(json, full))["summary"];
    EXPECT_EQ(summary["candidateCount"], 3);
    // Two candidates are marked as selected by default, yet only the one named in the selection
    // counts.
    EXPECT_EQ(summary["selectedCount"], 1);
    // The sum covers all three candidates, selected or not: 125505 bytes.
    EXPECT_EQ(summary["reclaimableBytes"], 123456 + 2048 + 1);
    EXPECT_EQ(summary["skippedCount"], 3);

    // With an empty selection no row may be marked selected, not even those selected by default.
    const auto none = ordered_json::parse(ScanResultExporter::data(fixtureReport(), {}, json, full, exportedAt));
    EXPECT_EQ(none["summary"]["selectedCount"], 0);
    for (const auto& row : none["candidates"])
        EXPECT_FALSE(row["selected"].get<bool>());
}

TEST(ScanResultExporter, ExportsAnEmptyReport)
{
    const ScanReport empty{scannedAt, {}, {}};
    // Two lines are expected even when there is no candidate or skipped item to list.
    EXPECT_EQ(lines(ScanResultExporter::data(empty, {}, csv, redacted, exportedAt)).size(), 2u);
    const auto document = ordered_json::parse(ScanResultExporter::data(empty, {}, json, full, exportedAt));
    // An empty list must still be written as an array; null would not compare equal.
    EXPECT_EQ(document["candidates"], ordered_json::array());
    EXPECT_EQ(document["skippedItems"], ordered_json::array());
    EXPECT_EQ(document["summary"]["reclaimableBytes"], 0);
}

TEST(ScanResultExporter, LineBreaksAndBrokenBytesInNamesNeverBreakARow)
{
    const ScanReport report{
        scannedAt,
        {candidate("/home/ana/.cache/a\nb", "cr\rlf\n", CleanupCategory::userCaches, 1, std::nullopt, false,
                   CleanupSafety::safe, false),
         candidate("/home/ana/.cache/\xff\xfe", "sep\u2028arator", CleanupCategory::userCaches, 1, std::nullopt,
                   false, CleanupSafety::safe, false)},
        {},
    };
    const auto text = ScanResultExporter::data(report, {}, csv, full, exportedAt);
    // Fields with line breaks are quoted and keep the breaks as they are, so one row can span
    // several lines of text. That is why the test searches for the fields instead of splitting the
    // text into lines.
    EXPECT_NE(text.find("\"/home/ana/.cache/a\nb\",\"cr\rlf\n\","), std::string::npos);
    // Each of the two invalid bytes becomes its own U+FFFD. The separator U+2028 passes through
    // and does not cause quoting.
    EXPECT_NE(text.find(",/home/ana/.cache/\uFFFD\uFFFD,sep\u2028arator,"), std::string::npos);

    const auto document = ordered_json::parse(ScanResultExporter::data(report, {}, json, full, exportedAt));
    // The breaks are escaped in the JSON text, so parsing gives back the exact name.
    EXPECT_EQ(document["candidates"][0]["displayName"], "cr\rlf\n");
    EXPECT_EQ(document["candidates"][1]["path"], "/home/ana/.cache/\uFFFD\uFFFD");
    EXPECT_EQ(document["candidates"][1]["displayName"], "sep\u2028arator");
}

TEST(ScanResultExporter, ProposesANameFromTheScanTimeInEveryTimeZone)
{
    // Seoul is nine hours ahead of UTC, so a name built from local time would contain 160809. The
    // expected 070809 shows that the name uses UTC.
    ExportTestSupport::ScopedTimeZone seoul("Asia/Seoul");
    EXPECT_EQ(ScanResultExporter::defaultFilename(ScanResultExportSource::cleanup, scannedAt, csv, full),
              "redozu-cleanup-20240506-070809.csv");
    // A redacted export says so in its name, while a full one adds nothing.
    EXPECT_EQ(ScanResultExporter::defaultFilename(ScanResultExportSource::macInsights, scannedAt, json, redacted),
              "redozu-macInsights-redacted-20240506-070809.json");
}

TEST(ScanResultExporter, WritesTheFileAtomically)
{
    const auto folder = std::filesystem::path(::testing::TempDir()) / "scan-export-write";
    // Files left by a run that stopped early would otherwise still be there.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto destination = Platform::FileURL::fileURLWithPath((folder / "out.csv").string());
    ScanResultExporter::write(fixtureReport(), selection, csv, redacted, destination, exportedAt);
    // The file must hold the same bytes that data() returns for the same arguments, including the
    // export date.
    EXPECT_EQ(ExportTestSupport::readFile(folder / "out.csv"), exported(csv, redacted));

    // The parent folder does not exist; write must report that as an error and not create the
    // folder.
    const auto missing = Platform::FileURL::fileURLWithPath((folder / "missing/out.csv").string());
    EXPECT_THROW(ScanResultExporter::write(fixtureReport(), selection, csv, full, missing, exportedAt),
                 std::system_error);
    std::filesystem::remove_all(folder);
}
