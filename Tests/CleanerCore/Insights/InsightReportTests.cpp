/*
 * Checks the order of a MacStorageInsightReport's lists, its duplicate waste, its JSON form and
 * the dates of an empty report. Small builders turn bare paths and sizes into files, map items and
 * duplicate groups, and reportWith hands them to MacStorageInsightReport::make, which does the
 * sorting. The tests then compare ids, which carry the path and, for files, the kind as well.
 * Reading JSON and replacing the snapshot go past that sorting, so stored orders are tested apart
 * from built ones.
 */
#include "CleanerCore/Insights/MacStorageInsightReport.h"
#include "Support/JsonRoundTrip.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace CleanerCore;
using Platform::Date;
using Platform::FileURL;
using TestSupport::throughJsonText;

namespace {

// These ranks decide which file of a group is the one to keep and which are extra copies; the
// tests below count on a file under Documents being kept.
const KeeperLocationRanks macRanks = KeeperLocationRanks::macOS();

// A file without a date is a case of its own in the sort, so the date is left out unless a test
// gives one.
FileInsight fileAt(const std::string& path, std::int64_t size, std::optional<Date> modified = std::nullopt,
                   FileInsightKind kind = FileInsightKind::largeFile)
{
    return FileInsight::make(FileURL::fileURLWithPath(path), size, modified, std::nullopt, kind, "Large file",
                             CleanupSafety::caution);
}

StorageMapItem mapItem(const std::string& path, std::int64_t size)
{
    return StorageMapItem::make(FileURL::fileURLWithPath(path, true), path, size, 1, false);
}

// Each file gets the group's size, so the waste is size times the number of paths less one: 20
// bytes at three paths waste 40.
DuplicateFileGroup groupOf(const std::string& hash, std::int64_t size, const std::vector<std::string>& paths)
{
    std::vector<FileInsight> files;
    for (const auto& path : paths)
        files.push_back(fileAt(path, size, std::nullopt, FileInsightKind::duplicate));
    return DuplicateFileGroup::make(hash, size, files, macRanks);
}

// Takes any list whose elements have a string id, so one helper serves map items, files and groups
// alike.
std::vector<std::string> ids(const auto& items)
{
    std::vector<std::string> result;
    for (const auto& item : items)
        result.push_back(item.id);
    return result;
}

// Date, download files, skipped items, truncation flag and snapshot are fixed here, so a
// difference between two reports comes from the four lists passed in.
MacStorageInsightReport reportWith(std::vector<StorageMapItem> map, std::vector<FileInsight> large,
                                   std::vector<DuplicateFileGroup> groups = {},
                                   std::vector<FileInsight> findings = {})
{
    return MacStorageInsightReport::make(Date{10}, std::move(map), std::move(large), {}, std::move(groups),
                                         std::move(findings), {}, false, SystemResourceSnapshot{});
}

}  // namespace

TEST(InsightReportTests, ListsComeOutInReportOrder)
{
    const auto y2020 = Date::fromUnixSeconds(1577836800);
    const auto y2024 = Date::fromUnixSeconds(1704067200);
    // Each list is passed out of order and with ties, so both the main key and the tie-breaks have
    // to act. Group "three" wastes 20 * 2 = 40 and ties with "twoAgain" at 40 * 1, while "single"
    // has the largest files and still comes last.
    const auto report = reportWith(
        {mapItem("/m/first", 5), mapItem("/m/big", 9), mapItem("/m/second", 5)},
        {fileAt("/l/2024", 100, y2024), fileAt("/l/undated", 100), fileAt("/l/2020", 100, y2020),
         fileAt("/l/big", 200), fileAt("/x/a", 7, y2020), fileAt("/x/B", 7, y2020), fileAt("/y/b", 3),
         fileAt("/y/B", 3)},
        {groupOf("three", 20, {"/g/1", "/g/2", "/g/3"}), groupOf("single", 90, {"/g/4"}),
         groupOf("two", 50, {"/g/5", "/g/6"}), groupOf("twoAgain", 40, {"/g/7", "/g/8"})},
        {fileAt("/s/first", 5, std::nullopt, FileInsightKind::securitySignal),
         fileAt("/s/big", 8, std::nullopt, FileInsightKind::securitySignal),
         fileAt("/s/second", 5, std::nullopt, FileInsightKind::securitySignal)});

    EXPECT_EQ(ids(report.heatmapItems), (std::vector<std::string>{"/m/big", "/m/first", "/m/second"}));
    // Larger files come first, then the older date, then undated files, then the path in byte
    // order. At 100 bytes that gives 2020, 2024, undated; at 7 bytes with one date, "B" goes
    // before "a" because upper case has the lower byte values.
    EXPECT_EQ(ids(report.largeFiles),
              (std::vector<std::string>{"largeFile:/l/big", "largeFile:/l/2020", "largeFile:/l/2024",
                                        "largeFile:/l/undated", "largeFile:/x/B", "largeFile:/x/a",
                                        "largeFile:/y/B", "largeFile:/y/b"}));
    // 50 wasted beats 40; equal waste keeps the order passed; one file wastes nothing.
    EXPECT_EQ(ids(report.duplicateGroups), (std::vector<std::string>{"two", "three", "twoAgain", "single"}));
    // Findings of equal size keep the order they were passed in: "first" stays ahead of "second",
    // as in the map.
    EXPECT_EQ(ids(report.securityFindings),
              (std::vector<std::string>{"securitySignal:/s/big", "securitySignal:/s/first",
                                        "securitySignal:/s/second"}));
}

// The kept file of each group, here the one under Documents, is left out, and the rest follow in
// group order. The waste is 30 * 2 + 20 * 1 = 80, so group "a" with 60 also sorts ahead of "b"
// with 20.
TEST(InsightReportTests, DuplicateFilesAreTheExtraCopiesGroupAfterGroup)
{
    const auto report = reportWith(
        {}, {}, {groupOf("a", 30, {"/d/Documents/K1", "/d/E1", "/d/E2"}), groupOf("b", 20, {"/d/Documents/K2", "/d/E3"})});
    std::vector<std::string> paths;
    for (const auto& file : report.duplicateFiles())
        paths.push_back(file.url.path());
    EXPECT_EQ(paths, (std::vector<std::string>{"/d/E1", "/d/E2", "/d/E3"}));
    EXPECT_EQ(report.duplicateWastedBytes(), 80);

    const auto none = reportWith({}, {});
    EXPECT_TRUE(none.duplicateFiles().empty());
    EXPECT_EQ(none.duplicateWastedBytes(), 0);
}

TEST(InsightReportTests, SkippedItemsKeepTheCallersOrder)
{
    // "/z" is put before "/a" on purpose: any sorting by path would swap them and fail the
    // comparison.
    const std::vector<SkippedItem> skipped{SkippedItem::make(FileURL::fileURLWithPath("/z"), "Recently modified"),
                                           SkippedItem::make(FileURL::fileURLWithPath("/a"), "Empty item")};
    const auto report = MacStorageInsightReport::make(Date{1}, {}, {}, {}, {}, {}, skipped, true, {});
    EXPECT_EQ(report.skippedItems, skipped);
    EXPECT_TRUE(report.isTruncated);
}

TEST(InsightReportTests, JsonKeepsStoredOrdersAndRequiresEveryKey)
{
    auto report = reportWith({mapItem("/m/a", 9), mapItem("/m/b", 5)}, {fileAt("/l/a", 9), fileAt("/l/b", 3)},
                             {groupOf("g", 20, {"/g/1", "/g/2"})});
    // A value other than the default shows that the snapshot itself survives the round trip, and
    // it later tells the read report from the one with the replaced snapshot.
    report.systemSnapshot.memoryPressure = "Normal";
    nlohmann::json json = report;
    // These nine entries are the nine keys erased one by one below, so a duplicatesTruncated flag
    // that is false adds no key.
    EXPECT_EQ(json.size(), 9u);
    EXPECT_EQ(throughJsonText(report), report);

    // Stored out of order: reading and replacing the snapshot sort nothing.
    std::swap(json["heatmapItems"][0], json["heatmapItems"][1]);
    std::swap(json["largeFiles"][0], json["largeFiles"][1]);
    const auto read = json.get<MacStorageInsightReport>();
    SystemResourceSnapshot other;
    other.thermalState = "Fair";
    const auto replaced = read.replacingSystemSnapshot(other);
    EXPECT_EQ(ids(replaced.heatmapItems), (std::vector<std::string>{"/m/b", "/m/a"}));
    EXPECT_EQ(ids(replaced.largeFiles), (std::vector<std::string>{"largeFile:/l/b", "largeFile:/l/a"}));
    EXPECT_EQ(replaced.systemSnapshot, other);
    // Replacing the snapshot returns a new report; the one it was called on must keep its own.
    EXPECT_EQ(read.systemSnapshot.memoryPressure, "Normal");

    for (const auto& key : {"scannedAt", "heatmapItems", "largeFiles", "downloadFiles", "duplicateGroups",
                            "securityFindings", "skippedItems", "isTruncated", "systemSnapshot"}) {
        // A fresh copy for each key means exactly one is missing at a time, so a failure points at
        // the key named in the message.
        auto missing = json;
        missing.erase(key);
        EXPECT_THROW(missing.get<MacStorageInsightReport>(), std::exception) << key;
    }
}

TEST(InsightReportTests, EmptyIsDatedNowAndSampledEachTime)
{
    const auto before = Date::now();
    const auto first = MacStorageInsightReport::empty();
    // The pause puts the two dates clearly apart; without it both calls could fall on the same
    // clock reading and the strict comparison below would fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto second = MacStorageInsightReport::empty();
    EXPECT_GE(first.scannedAt, before);
    EXPECT_LT(first.scannedAt, second.scannedAt);
    // The snapshot is taken no earlier than the report's date, so it belongs to this call and is
    // not an older one used again.
    EXPECT_LE(second.scannedAt, second.systemSnapshot.capturedAt);
    EXPECT_FALSE(first.isTruncated);
    EXPECT_TRUE(first.heatmapItems.empty() && first.largeFiles.empty() && first.duplicateGroups.empty());
}
