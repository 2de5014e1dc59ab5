/*
 * Checks the text that the cleanup history exporter produces from a list of audit entries, as CSV
 * and as JSON, in full and with paths redacted. CSV is compared as literal text or split into
 * lines, while JSON is parsed and examined by key. Entries and export time are fixed, so each
 * expected value can be worked out by hand. Many expectations depend on the order in which the
 * exporter meets paths, since that order decides the placeholder numbers.
 */
#include "CleanerCore/Export/CleanupAuditExporter.h"

#include "../Audit/AuditFixtures.h"
#include "ExportTestSupport.h"

#include <gtest/gtest.h>

using namespace CleanerCore;
using AuditFixtures::deleted;
using AuditFixtures::trashed;
using namespace ExportTestSupport;
using nlohmann::ordered_json;

namespace {

// Shown as 2024-05-06T07:08:09.250Z. The quarter second has an exact binary form, so no rounding
// affects the milliseconds.
const Platform::Date exportedAt = Platform::Date::fromUnixSeconds(1714979289.25);

// The text must be a valid UUID, because the parse result is dereferenced without a check.
UUID uuid(const char* text)
{
    return *UUID::fromString(text);
}

// A Trash clean with one sample path that is also its first item's former path, a deleted item,
// a negative succeeded count and two failure texts, one of them naming a path.
CleanupAuditEntry cleanEntry()
{
    // The numbers are 3 items and 300 bytes requested, -1 succeeded, 2 failed and -40 bytes
    // affected, followed by the cancelled flag. The final false on item d means that its restore
    // details were not recorded, so one item of the three counts as having them.
    return CleanupAuditEntry::make(uuid("11111111-2222-3333-4444-555555555555"),
                                   Platform::Date::fromUnixSeconds(1700000000.5), CleanupAuditOperation::clean,
                                   CleanupAuditSource::cleanupDashboard, CleaningMode::moveToTrash, 3, 300, -1, 2,
                                   -40, true, {"/home/u/.cache/a"}, {"Busy", "Could not move /home/u/.cache/b"},
                                   {trashed("/home/u/.cache/a", 10), deleted("/home/u/.cache/c", 30),
                                    trashed("/home/u/.cache/d", 5, false)});
}

// Happens 100 seconds after the clean, so it comes first in an export although the tests pass it
// second. It has no mode, which tests how a missing value is written.
CleanupAuditEntry restoreEntry()
{
    return CleanupAuditEntry::make(uuid("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE"),
                                   Platform::Date::fromUnixSeconds(1700000100), CleanupAuditOperation::restore,
                                   CleanupAuditSource::macInsights, std::nullopt, 1, 10, 1, 0, 10, false,
                                   {"/home/u/.cache/a"}, {}, {});
}

// The ordered JSON type keeps members as they appear in the text; the default type would sort them
// and make checks of key order pointless.
ordered_json parsed(const std::string& text)
{
    return ordered_json::parse(text);
}

}  // namespace

TEST(CleanupAuditExporter, WritesTheCSVRowsOfFullAndRedactedExports)
{
    const std::vector entries{cleanEntry(), restoreEntry()};
    const std::string columns =
        "audit_id,occurred_at,operation,source,mode,requested_item_count,requested_bytes,succeeded_item_count,"
        "failed_item_count,affected_bytes,was_cancelled,sample_paths,failure_reasons,cleaned_item_count,"
        "cleaned_item_original_paths,cleaned_item_trash_paths,cleaned_item_restore_details_recorded_count,was_interrupted,"
        "unlisted_moved_item_count";

    // The negative counts gain a leading apostrophe so that a spreadsheet does not read them as
    // formulas. The missing mode becomes an empty cell, and lists are joined with " | ". The
    // deleted item has a former path but no Trash path, hence three paths in one cell and two in
    // the next.
    EXPECT_EQ(CleanupAuditExporter::data(entries, csv, full, exportedAt),
              columns + "\n"
              "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE,2023-11-14T22:15:00.000Z,restore,macInsights,,1,10,1,0,10,false,"
              "/home/u/.cache/a,,0,,,0,false,0\n"
              "11111111-2222-3333-4444-555555555555,2023-11-14T22:13:20.500Z,clean,cleanupDashboard,moveToTrash,3,300,"
              "'-1,2,'-40,true,/home/u/.cache/a,Busy | Could not move /home/u/.cache/b,3,"
              "/home/u/.cache/a | /home/u/.cache/c | /home/u/.cache/d,"
              "/home/u/.local/share/Trash/files/a | /home/u/.local/share/Trash/files/d,1,false,0\n");

    // Redacted, each entry asks for former paths, then Trash paths, then samples, then failure
    // texts; the restore entry comes first, so its sample path takes number 1.
    EXPECT_EQ(CleanupAuditExporter::data(entries, csv, redacted, exportedAt),
              "privacy_mode,redacted\n" + columns + "\n"
              "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE,2023-11-14T22:15:00.000Z,restore,macInsights,,1,10,1,0,10,false,"
              "<path:sample-1>,,0,,,0,false,0\n"
              "11111111-2222-3333-4444-555555555555,2023-11-14T22:13:20.500Z,clean,cleanupDashboard,moveToTrash,3,300,"
              "'-1,2,'-40,true,<path:sample-1>,Busy | <text:failure-reason-1>,3,"
              "<path:sample-1> | <path:cleaned-original-2> | <path:cleaned-original-3>,"
              "<path:cleaned-trash-4> | <path:cleaned-trash-5>,1,false,0\n");
}

TEST(CleanupAuditExporter, AnInterruptedCleanIsExportedAsSuch)
{
    auto interrupted = cleanEntry();
    interrupted.wasInterrupted = true;
    const std::vector entries{interrupted, cleanEntry()};
    const auto csvLines = lines(CleanupAuditExporter::data(entries, csv, full, exportedAt));
    ASSERT_EQ(csvLines.size(), 3u);
    EXPECT_TRUE(csvLines[0].ends_with(",was_interrupted,unlisted_moved_item_count"));
    // Interruption and the unlisted count are the last two columns, so the row ending identifies
    // the interrupted clean. Both rows also have was_cancelled set to true, which a search of the
    // whole line would confuse with it.
    EXPECT_EQ(std::count_if(csvLines.begin(), csvLines.end(), [](const std::string& line) { return line.ends_with(",true,0"); }), 1);
    EXPECT_EQ(std::count_if(csvLines.begin(), csvLines.end(), [](const std::string& line) { return line.ends_with(",false,0"); }), 1);
    const auto document = parsed(CleanupAuditExporter::data(entries, json, full, exportedAt));
    int marked = 0;
    // The key is tested for first because reading a missing key from a const JSON object is
    // undefined.
    for (const auto& row : document["entries"])
        marked += row.contains("wasInterrupted") && row["wasInterrupted"] == true ? 1 : 0;
    EXPECT_EQ(marked, 1) << "written only for the interrupted clean";
}

TEST(CleanupAuditExporter, RedactsTheCSVAndTheJSONInTheirOwnOrders)
{
    // A sample path that is also a cleaned item's former path: the CSV meets it first as the
    // former path, the JSON first as the sample.
    const std::vector entries{cleanEntry()};
    const auto csvLines = lines(CleanupAuditExporter::data(entries, csv, redacted, exportedAt));
    // The privacy marker, the column names and one entry, so the entry is at index 2.
    ASSERT_EQ(csvLines.size(), 3u);
    // The former paths a, c and d take 1 to 3 and the Trash paths 4 and 5. The sample is asked for
    // after them and reuses number 1, although its column stands further left.
    EXPECT_NE(csvLines[2].find(",<path:cleaned-original-1>,Busy | <text:failure-reason-1>,3,"
                               "<path:cleaned-original-1> | <path:cleaned-original-2> | <path:cleaned-original-3>,"
                               "<path:cleaned-trash-4> | <path:cleaned-trash-5>,1"),
              std::string::npos)
        << csvLines[2];

    const auto document = parsed(CleanupAuditExporter::data(entries, json, redacted, exportedAt));
    const auto& row = document["entries"][0];
    EXPECT_EQ(row["samplePaths"], ordered_json::array({"<path:sample-1>"}));
    EXPECT_EQ(row["failureReasons"], ordered_json::array({"Busy", "<text:failure-reason-1>"}));
    const auto& items = row["cleanedItems"];
    // The JSON goes through the samples and then item by item: a is already sample-1, its Trash
    // path gets 2, c gets 3, d gets 4 and its Trash path 5. Display names have a counter of their
    // own.
    EXPECT_EQ(items[0]["originalPath"], "<path:sample-1>");
    EXPECT_EQ(items[0]["displayName"], "<name:cleaned-item-1>");
    EXPECT_EQ(items[0]["trashPath"], "<path:cleaned-trash-2>");
    EXPECT_EQ(items[1]["originalPath"], "<path:cleaned-original-3>");
    EXPECT_EQ(items[1]["displayName"], "<name:cleaned-item-2>");
    // A deleted item omits the key altogether instead of writing an empty value.
    EXPECT_FALSE(items[1].contains("trashPath"));
    EXPECT_EQ(items[2]["originalPath"], "<path:cleaned-original-4>");
    EXPECT_EQ(items[2]["trashPath"], "<path:cleaned-trash-5>");
}

TEST(CleanupAuditExporter, KeepsOnePlaceholderPerPathAndRestartsNumberingPerExport)
{
    const std::vector entries{AuditFixtures::entryAt(200), AuditFixtures::entryAt(100)};
    const auto first = CleanupAuditExporter::data(entries, json, redacted, exportedAt);
    const auto document = parsed(first);
    // Both rows must show numbers 1 and 2: the second entry reuses the placeholders of the first,
    // as numbering runs through the whole document and not per entry.
    for (const auto& row : document["entries"]) {
        EXPECT_EQ(row["cleanedItems"][0]["originalPath"], "<path:cleaned-original-1>");
        EXPECT_EQ(row["cleanedItems"][0]["trashPath"], "<path:cleaned-trash-2>");
    }
    // A counter kept between calls would start the second export at a higher number. The fixed
    // export time keeps the rest of the text equal too.
    EXPECT_EQ(CleanupAuditExporter::data(entries, json, redacted, exportedAt), first);
}

TEST(CleanupAuditExporter, WritesTheJSONDocumentWithSortedKeysAndASummary)
{
    const std::vector entries{cleanEntry(), restoreEntry()};
    const auto fullDocument = parsed(CleanupAuditExporter::data(entries, json, full, exportedAt));
    EXPECT_TRUE(ExportTestSupport::hasSortedKeysEverywhere(fullDocument));
    EXPECT_EQ(ExportTestSupport::keysOf(fullDocument),
              (std::vector<std::string>{"entries", "exportedAt", "kind", "schemaVersion", "summary"}));
    EXPECT_EQ(fullDocument["exportedAt"], "2024-05-06T07:08:09.250Z");
    EXPECT_EQ(fullDocument["kind"], "cleanupAudit");
    EXPECT_EQ(fullDocument["schemaVersion"], 1);
    // The sums keep negative values: -40 + 10 gives -30 affected bytes, and 300 + 10 gives 310
    // requested. The Trash figures come from the listed items, 10 + 5 = 15 bytes in two items,
    // leaving out the 30 bytes deleted for good. cleanedItemCount is 0 although the clean lists
    // three items.
    EXPECT_EQ(fullDocument["summary"], ordered_json::parse(R"({
        "affectedBytes": -30, "cancelledCount": 1, "cleanCount": 1, "cleanedItemCount": 0, "entryCount": 2,
        "failedItemCount": 2, "requestedBytes": 310, "restoreCount": 1, "trashMovedBytes": 15,
        "trashMovedItemCount": 2})"));

    const auto& restore = fullDocument["entries"][0];
    EXPECT_EQ(restore["id"], "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");
    // A missing mode drops the key, whereas an empty item list is still written as an empty array.
    EXPECT_FALSE(restore.contains("mode"));
    EXPECT_EQ(restore["cleanedItems"], ordered_json::array());
    const auto& clean = fullDocument["entries"][1];
    EXPECT_EQ(clean["mode"], "moveToTrash");
    EXPECT_EQ(clean["occurredAt"], "2023-11-14T22:13:20.500Z");
    EXPECT_EQ(clean["cleanedItems"][0], ordered_json::parse(R"({
        "category": "userCaches", "displayName": "a", "originalPath": "/home/u/.cache/a",
        "restoreDetailsRecorded": true, "sizeBytes": 10,
        "trashPath": "/home/u/.local/share/Trash/files/a"})"));
    EXPECT_EQ(clean["cleanedItems"][2]["restoreDetailsRecorded"], false);

    const auto redactedDocument = parsed(CleanupAuditExporter::data(entries, json, redacted, exportedAt));
    // The redacted document has one more top-level key, privacyMode, which corresponds to the
    // marker row of the CSV.
    EXPECT_EQ(ExportTestSupport::keysOf(redactedDocument),
              (std::vector<std::string>{"entries", "exportedAt", "kind", "privacyMode", "schemaVersion", "summary"}));
    EXPECT_EQ(redactedDocument["privacyMode"], "redacted");
}

// The two entries at time 200 are given with B before A, so a sort that broke ties by identifier
// would be caught.
TEST(CleanupAuditExporter, SortsNewestFirstAndKeepsTiesInTheGivenOrder)
{
    const std::vector entries{
        AuditFixtures::entryAt(100, "00000000-0000-0000-0000-000000000001"),
        AuditFixtures::entryAt(300, "00000000-0000-0000-0000-000000000002"),
        AuditFixtures::entryAt(200, "00000000-0000-0000-0000-00000000000B"),
        AuditFixtures::entryAt(200, "00000000-0000-0000-0000-00000000000A"),
    };
    std::vector<std::string> jsonIDs;
    const auto document = parsed(CleanupAuditExporter::data(entries, json, full, exportedAt));
    for (const auto& row : document["entries"])
        jsonIDs.push_back(row["id"]);
    const std::vector<std::string> expected{"00000000-0000-0000-0000-000000000002",
                                            "00000000-0000-0000-0000-00000000000B",
                                            "00000000-0000-0000-0000-00000000000A",
                                            "00000000-0000-0000-0000-000000000001"};
    EXPECT_EQ(jsonIDs, expected);
    const auto csvLines = lines(CleanupAuditExporter::data(entries, csv, full, exportedAt));
    ASSERT_EQ(csvLines.size(), 5u);
    // Skips the header row. The identifier is the first column, and the text of a UUID is 36
    // characters long.
    for (std::size_t index = 0; index < expected.size(); ++index)
        EXPECT_EQ(csvLines[index + 1].substr(0, 36), expected[index]);
}

TEST(CleanupAuditExporter, ExportsAnEmptyHistory)
{
    // Even without entries the marker row and the column names are written.
    EXPECT_EQ(lines(CleanupAuditExporter::data({}, csv, redacted, exportedAt)).size(), 2u);
    const auto document = parsed(CleanupAuditExporter::data({}, json, full, exportedAt));
    EXPECT_EQ(document["entries"], ordered_json::array());
    // The summary keeps its keys with zeros, so a reader need not treat an empty history
    // differently.
    EXPECT_EQ(document["summary"]["entryCount"], 0);
    EXPECT_EQ(document["summary"]["trashMovedBytes"], 0);
}

TEST(CleanupAuditExporter, ProposesTheSameFileNameInEveryTimeZone)
{
    // Seoul is nine hours ahead of UTC, so local time would give 160809 in the name. The expected
    // 070809 shows that UTC is used. The previous zone returns when this object goes out of scope.
    ExportTestSupport::ScopedTimeZone seoul("Asia/Seoul");
    EXPECT_EQ(CleanupAuditExporter::defaultFilename(exportedAt, csv, redacted),
              "redozu-cleanup-history-redacted-20240506-070809.csv");
    EXPECT_EQ(CleanupAuditExporter::defaultFilename(exportedAt, json, full),
              "redozu-cleanup-history-20240506-070809.json");
}
