/*
 * Tests the export of a storage insight report with its lists, duplicate groups, selection and
 * system snapshot. One fixture report passes through the exported helper into CSV or JSON, either
 * redacted or in full. Golden files cover the complete output, while the other tests pick out
 * single rules such as shared placeholders, keeper roles and summary totals. Report contents and
 * times are fixed so that the golden files stay comparable.
 */
#include "CleanerCore/Export/ScanResultExporter.h"
#include "CleanerCore/Export/SystemSnapshotExportRow.h"

#include "ExportTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace CleanerCore;
using namespace ExportTestSupport;
using nlohmann::ordered_json;

namespace {

// Scan and export times differ, so mixing up the two would show in the output.
const Platform::Date scannedAt = Platform::Date::fromUnixSeconds(1714979289.5);
const Platform::Date exportedAt = Platform::Date::fromUnixSeconds(1714980000);
const std::string hashA(64, 'a');
const std::string hashB(64, 'b');

// Without a modification time the file has none recorded, and the JSON then leaves the key out.
FileInsight insight(const std::string& path, std::int64_t size, FileInsightKind kind, const std::string& detail,
                    std::optional<Platform::Date> lastModified = std::nullopt)
{
    return FileInsight::make(Platform::FileURL::fileURLWithPath(path), size, lastModified, std::nullopt, kind, detail,
                             CleanupSafety::caution);
}

StorageMapItem heatmap(const std::string& path, std::int64_t size, std::int64_t count, bool truncated)
{
    return StorageMapItem::make(Platform::FileURL::fileURLWithPath(path, true),
                                Platform::FileURL::fileURLWithPath(path).lastPathComponent(), size, count, truncated);
}

SystemResourceSnapshot snapshot()
{
    SystemResourceSnapshot snapshot;
    // The fraction .0625 is exact in binary and lies between two milliseconds, so the text must
    // show .062 after truncation.
    snapshot.capturedAt = Platform::Date::fromUnixSeconds(1714979288.0625);
    snapshot.physicalMemoryBytes = 17179869184;
    snapshot.usedMemoryBytes = 8589934592;
    snapshot.memoryPressure = "Normal";
    snapshot.cpuLoadAverage = 1.0;
    snapshot.normalizedCPULoad = 0.25;
    snapshot.processorCount = 8;
    snapshot.activeProcessorCount = 8;
    snapshot.thermalState = "Unknown";
    snapshot.uptime = 100000.0;
    snapshot.temperatureDetail = std::string(SystemResourceSnapshot::fixedTemperatureDetail);
    return snapshot;
}

// A heat-map folder that is also a listed file's parent, one file in two lists, a keeper and
// its copy, a one-file and an empty group, a detail that names a path and a name with a comma.
MacStorageInsightReport fixtureReport()
{
    const auto documents = "/home/ana/Documents";
    // Designated initialisers have to follow the order in which the struct declares its members,
    // so a new list must be added at its matching place.
    return MacStorageInsightReport{
        .scannedAt = scannedAt,
        .heatmapItems = {heatmap(documents, 900000, 12, false), heatmap("/home/ana/Downloads", 5000, 3, true)},
        .largeFiles = {insight("/home/ana/Documents/disk, image.iso", 800000, FileInsightKind::largeFile,
                               "Large file", Platform::Date::fromUnixSeconds(1600000000.75))},
        .downloadFiles = {insight("/home/ana/Downloads/setup.run", 4000, FileInsightKind::download,
                                  "Downloaded 30 days ago"),
                          insight("/home/ana/Documents/disk, image.iso", 800000, FileInsightKind::download,
                                  "=Old download")},
        .duplicateGroups =
            {
                DuplicateFileGroup{hashA,
                                   100,
                                   {insight("/home/ana/Documents/notes.txt", 100, FileInsightKind::duplicate,
                                            "Same content"),
                                    insight("/home/ana/Downloads/notes.txt", 100, FileInsightKind::duplicate,
                                            "Same content")}},
                DuplicateFileGroup{hashB, 7, {insight("/home/ana/lonely", 7, FileInsightKind::duplicate, "")}},
                DuplicateFileGroup{"empty-group", 0, {}},
            },
        .securityFindings = {insight("/home/ana/.ssh/id_rsa", 3, FileInsightKind::securitySignal,
                                     "Private key readable by others at /home/ana/.ssh/id_rsa")},
        .skippedItems = {SkippedItem::make(Platform::FileURL::fileURLWithPath("/home/ana/.cache/x"),
                                           "Could not enumerate folder")},
        .isTruncated = true,
        .systemSnapshot = snapshot(),
    };
}

// An identifier joins the kind of list and the path, so the disk image is selected once as a large
// file and once as a download. The last one matches nothing in the report and must not be counted.
const ScanResultExporter::SelectedIDs selection{
    "duplicate:/home/ana/Documents/notes.txt",  // a keeper
    "largeFile:/home/ana/Documents/disk, image.iso",
    "download:/home/ana/Documents/disk, image.iso",
    "largeFile:/home/ana/nowhere",
};

// Always passes the same selection and export time, leaving report, format and privacy mode as the
// only things that vary between tests.
std::string exported(const MacStorageInsightReport& report, ScanResultExportFormat format,
                     ReportExportPrivacyMode privacyMode)
{
    return ScanResultExporter::data(report, selection, format, privacyMode, exportedAt, KeeperLocationRanks::macOS());
}

}  // namespace

TEST(MacInsightReportExport, CSVMatchesTheGoldenFiles)
{
    for (const auto mode : {full, redacted}) {
        const auto name = "macInsights-" + std::string(rawValue(mode)) + ".csv";
        const auto actual = exported(fixtureReport(), csv, mode);
        // Compared as raw text, so quoting, apostrophes and line ends all count.
        EXPECT_EQ(actual, golden(name, actual)) << name;
    }
}

TEST(MacInsightReportExport, JSONMatchesTheGoldenFiles)
{
    for (const auto mode : {full, redacted}) {
        const auto name = "macInsights-" + std::string(rawValue(mode)) + ".json";
        const auto text = exported(fixtureReport(), json, mode);
        const auto actual = ordered_json::parse(text);
        // Comparing parsed documents leaves spacing out of the test. Key order is checked on its
        // own below.
        EXPECT_EQ(actual, ordered_json::parse(golden(name, text))) << name;
        EXPECT_TRUE(ExportTestSupport::hasSortedKeysEverywhere(actual));
    }
    const auto document = ordered_json::parse(exported(fixtureReport(), json, redacted));
    EXPECT_EQ(keysOf(document),
              (std::vector<std::string>{"downloadFiles", "duplicateGroups", "exportedAt", "heatmapItems", "kind",
                                        "largeFiles", "privacyMode", "scannedAt", "schemaVersion", "securityFindings",
                                        "skippedItems", "summary", "systemSnapshot"}));
}

TEST(MacInsightReportExport, RedactedJSONSharesPlaceholdersAcrossListsAndLabels)
{
    const auto document = ordered_json::parse(exported(fixtureReport(), json, redacted));
    // The heat-map root was seen first, so the file in it names its parent with that placeholder.
    EXPECT_EQ(document["heatmapItems"][0]["path"], "<path:heatmap-1>");
    EXPECT_EQ(document["largeFiles"][0]["parentPath"], "<path:heatmap-1>");
    // One path in two lists: one path placeholder, two identifiers, each row its own selection.
    const auto& large = document["largeFiles"][0];
    // The second download is the same disk image that is listed first under the large files.
    const auto& download = document["downloadFiles"][1];
    EXPECT_EQ(large["path"], download["path"]);
    EXPECT_NE(large["id"], download["id"]);
    // The detail names no path, so it stays readable. It also has no leading apostrophe, which
    // belongs to the CSV form only.
    EXPECT_EQ(download["detail"], "=Old download");
    const auto& group = document["duplicateGroups"][0];
    // The group identifier must be the same in the group and in its files, or a reader of the
    // redacted document could not connect them.
    EXPECT_EQ(group["files"][1]["duplicateGroupID"], group["id"]);
    // The finding's detail contains a path, so the whole text is replaced and not just the path
    // within it.
    EXPECT_EQ(document["securityFindings"][0]["detail"], "<text:file-detail-1>");
}

TEST(MacInsightReportExport, SummarisesListsSelectionAndDuplicates)
{
    const auto document = ordered_json::parse(exported(fixtureReport(), json, full));
    // The groups hold 2 + 1 + 0 = 3 files. Only the first has a surplus copy, which makes 100
    // wasted bytes. Three of the four selected identifiers exist in the report.
    EXPECT_EQ(document["summary"], ordered_json::parse(R"({
        "downloadFileCount": 2, "duplicateFileCount": 3, "duplicateGroupCount": 3, "duplicateWastedBytes": 100,
        "heatmapItemCount": 2, "isTruncated": true, "largeFileCount": 1, "securityFindingCount": 1,
        "selectedCount": 3, "skippedCount": 1})"));

    const auto& groups = document["duplicateGroups"];
    EXPECT_EQ(groups[0]["wastedBytes"], 100);
    EXPECT_EQ(groups[0]["files"][0]["duplicateRole"], "keeper");
    // Being selected does not change the role: the file remains the keeper and is marked as
    // selected as well.
    EXPECT_EQ(groups[0]["files"][0]["selected"], true);
    EXPECT_EQ(groups[0]["files"][1]["duplicateRole"], "duplicate");
    EXPECT_FALSE(groups[0]["keeperRecommendationReasons"].empty());
    // A single file has no copy to remove, so its 7 bytes are not wasted. It still counts as the
    // keeper, but there is no choice to give reasons for.
    EXPECT_EQ(groups[1]["wastedBytes"], 0);
    EXPECT_EQ(groups[1]["keeperRecommendationReasons"], ordered_json::array());
    EXPECT_EQ(groups[1]["files"][0]["duplicateRole"], "keeper");
    EXPECT_EQ(groups[2]["files"], ordered_json::array());
    // Files outside the duplicate groups lack these keys entirely instead of holding null.
    EXPECT_FALSE(document["largeFiles"][0].contains("duplicateGroupID"));
    EXPECT_FALSE(document["largeFiles"][0].contains("duplicateRole"));
    EXPECT_FALSE(document["downloadFiles"][0].contains("lastModified"));
}

TEST(MacInsightReportExport, ExportsAnEmptyReport)
{
    MacStorageInsightReport report;
    report.scannedAt = scannedAt;
    report.systemSnapshot = snapshot();
    const auto rows = lines(exported(report, csv, redacted));
    // The privacy marker, the column names and the snapshot, which is written even when all the
    // lists are empty.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].substr(0, 45), "macInsights,system_snapshot,system,,System Sn");

    const auto document = ordered_json::parse(exported(report, json, full));
    for (const char* list : {"heatmapItems", "largeFiles", "downloadFiles", "duplicateGroups", "securityFindings",
                             "skippedItems"})
        EXPECT_EQ(document[list], ordered_json::array()) << list;
    // The selection still holds four identifiers, but none of them belongs to a file of this
    // report.
    EXPECT_EQ(document["summary"]["selectedCount"], 0);
    EXPECT_TRUE(document["systemSnapshot"].is_object());
}

TEST(SystemSnapshotExportRow, WritesTheDetailTextWithShortestNumbers)
{
    auto redaction = ReportExportRedactionContext::forPrivacyMode(full);
    auto overcommitted = snapshot();
    // One byte more in use than exists. Free memory must stop at 0, because subtracting unsigned
    // numbers would wrap round to a huge value.
    overcommitted.usedMemoryBytes = overcommitted.physicalMemoryBytes + 1;
    overcommitted.temperatureDetail = "Unavailable";
    const auto row = SystemSnapshotExportRow::make(overcommitted, redaction);
    EXPECT_EQ(row.freeMemoryBytes, 0u);
    // Whole doubles keep their ".0", and the capture time is cut from .0625 to .062 seconds.
    EXPECT_EQ(row.csvDetail(),
              "captured_at=2024-05-06T07:08:08.062Z; physical_memory_bytes=17179869184; "
              "used_memory_bytes=17179869185; free_memory_bytes=0; memory_pressure=Normal; cpu_load_average=1.0; "
              "normalized_cpu_load=0.25; processor_count=8; active_processor_count=8; thermal_state=Unknown; "
              "uptime_seconds=100000.0; temperature_detail=Unavailable");
    EXPECT_EQ(row.json()["freeMemoryBytes"], 0);
}

TEST(SystemSnapshotExportRow, RedactsOnlyATemperatureDetailThatNamesAPath)
{
    auto withPath = snapshot();
    withPath.temperatureDetail = "Read from /sys/class/thermal";
    auto redaction = ReportExportRedactionContext::forPrivacyMode(redacted);
    EXPECT_EQ(SystemSnapshotExportRow::make(withPath, redaction).temperatureDetail,
              "<text:temperature-detail-1>");
    // The standard sentence passes through the same redacting context unchanged, since it names no
    // path.
    EXPECT_EQ(SystemSnapshotExportRow::make(snapshot(), redaction).temperatureDetail,
              SystemResourceSnapshot::fixedTemperatureDetail);
}

// JSON has no notation for NaN or infinity, so encoding has to throw instead of writing an invalid
// document. CSV cells are plain text and can carry both as words.
TEST(MacInsightReportExport, ANumberThatIsNotFiniteFailsTheJSONButNotTheCSV)
{
    auto report = fixtureReport();
    report.systemSnapshot.cpuLoadAverage = std::numeric_limits<double>::quiet_NaN();
    report.systemSnapshot.uptime = std::numeric_limits<double>::infinity();
    EXPECT_THROW(exported(report, json, full), Platform::Json::EncodingError);
    const auto text = exported(report, csv, full);
    EXPECT_NE(text.find("; cpu_load_average=nan; "), std::string::npos);
    EXPECT_NE(text.find("; uptime_seconds=inf; "), std::string::npos);
}

TEST(MacInsightReportExport, WritesTheHeatmapRowDetail)
{
    const auto rows = lines(exported(fixtureReport(), csv, full));
    // A full export has no marker row, so the rows start at index 1, right after the column names.
    // Item count and truncation share the detail cell because they have no columns of their own.
    EXPECT_EQ(rows[1], "macInsights,heatmap,heatmap,/home/ana/Documents,Documents,,,900000,,,,,,,"
                       "items=12; truncated=false,,");
    EXPECT_EQ(rows[2], "macInsights,heatmap,heatmap,/home/ana/Downloads,Downloads,,,5000,,,,,,,"
                       "items=3; truncated=true,,");
}
