/*
 * Checks two operations on an insight report, using small reports put together by hand. The first
 * removes a set of file ids and has to bring the file lists, the duplicate groups and the folder
 * sizes of the map into line with each other. The second builds an index over a report and is
 * given repeated ids and groups with one file or none, which must not upset the lookup or the
 * keeper rules.
 */
#include "Support/FixtureTree.h"
#include "ZireviDU/State/Insights/InsightReportEditing.h"
#include "ZireviDU/State/Insights/InsightReportIndex.h"

#include <gtest/gtest.h>

using namespace ZireviDU;
using CleanerCore::DuplicateFileGroup;
using CleanerCore::FileInsight;
using CleanerCore::FileInsightKind;
using CleanerCore::MacStorageInsightReport;
using CleanerCore::StorageMapItem;

namespace {

// The id follows from the path, so two insights made with one path share an id even when kind or
// size differ; both tests depend on that.
FileInsight insight(const std::string& path, std::int64_t size, FileInsightKind kind)
{
    return FileInsight::make(Platform::FileURL::fileURLWithPath(path), size, std::nullopt, std::nullopt, kind, "",
                             CleanerCore::CleanupSafety::caution);
}

// The URL is made as a directory for each item, also for the one that shares its path with a file.
StorageMapItem mapItem(const std::string& path, std::int64_t size, std::int64_t count)
{
    return StorageMapItem::make(Platform::FileURL::fileURLWithPath(path, true), path, size, count, false);
}

const CleanerCore::KeeperLocationRanks noRanks({});

}  // namespace

TEST(InsightReportEditingTests, RemovedFilesLeaveEveryListAndShrinkTheirFolderOnce)
{
    const auto large = insight("/h/Downloads/a.iso", 100, FileInsightKind::largeFile);
    const auto download = insight("/h/Downloads/a.iso", 100, FileInsightKind::download);
    // Below, pair loses one of two copies and triple one of three, which puts the two groups on
    // either side of the minimum of two files.
    const DuplicateFileGroup pair{"p", 40, {insight("/h/Documents/x", 40, FileInsightKind::duplicate),
                                            insight("/h/Downloads/x", 40, FileInsightKind::duplicate)}};
    const DuplicateFileGroup triple{"t", 30, {insight("/h/Documents/y", 30, FileInsightKind::duplicate),
                                              insight("/h/Desktop/y", 30, FileInsightKind::duplicate),
                                              insight("/h/Downloads/y", 30, FileInsightKind::duplicate)}};
    const auto report = MacStorageInsightReport::make(
        Platform::Date{5}, {mapItem("/h/Downloads", 1000, 10), mapItem("/h/Desktop", 20, 1), mapItem("/h/Downloads/a.iso", 500, 3)},
        {large}, {download}, {pair, triple}, {}, {}, false, {});

    const auto edited = InsightReportEditing::removingFiles(
        report, {"/h/Downloads/a.iso", "/h/Downloads/x", "/h/Desktop/y"}, noRanks);
    EXPECT_TRUE(edited.largeFiles.empty());
    EXPECT_TRUE(edited.downloadFiles.empty());
    // One of two copies gone removes the group; one of three keeps the other two, keeper first,
    // each saying how many copies its set now has.
    ASSERT_EQ(edited.duplicateGroups.size(), 1u);
    EXPECT_EQ(edited.duplicateGroups[0].id, "t");
    std::vector<FileInsight> remaining{triple.files[0], triple.files[2]};
    for (auto& file : remaining)
        file.detail = "Duplicate set \u00b7 2 copies";
    EXPECT_EQ(edited.duplicateGroups[0].files, remaining);
    // a.iso counted once although listed twice; the folder at the file's own path is not shrunk;
    // a folder never goes below 0.
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> sizes;
    for (const auto& item : edited.heatmapItems)
        sizes[item.id] = {item.sizeBytes, item.itemCount};
    // Downloads loses a.iso and x: 1000 - 100 - 40 = 860 bytes and 10 - 2 = 8 items. Desktop holds
    // 20 bytes and loses 30, which ends at 0.
    EXPECT_EQ(sizes["/h/Downloads"], std::make_pair(std::int64_t{860}, std::int64_t{8}));
    EXPECT_EQ(sizes["/h/Desktop"], std::make_pair(std::int64_t{0}, std::int64_t{0}));
    EXPECT_EQ(sizes["/h/Downloads/a.iso"], std::make_pair(std::int64_t{500}, std::int64_t{3}));
    EXPECT_EQ(edited.scannedAt, report.scannedAt);

    // With nothing to remove, the report comes back equal to the one passed in.
    EXPECT_EQ(InsightReportEditing::removingFiles(report, {}, noRanks), report);
}

TEST(InsightReportIndexTests, RepeatedIdsAndDegenerateGroups)
{
    // The index is given the system's file system, so the test makes real folders for it before
    // the build.
    TestSupport::FixtureTree tree;
    tree.directory("home/tester/Downloads").directory("home/tester/Documents");
    const auto environment = tree.environment();
    const auto home = Platform::FileURL::fileURLWithPath(environment.homeDirectory, true);
    const auto in = [&](const std::string& relative) { return environment.homeDirectory + "/" + relative; };

    const auto first = insight(in("Downloads/a"), 10, FileInsightKind::largeFile);
    const auto repeated = insight(in("Downloads/a"), 99, FileInsightKind::largeFile);
    const DuplicateFileGroup empty{"e", 5, {}};
    const DuplicateFileGroup single{"s", 5, {insight(in("Downloads/only"), 5, FileInsightKind::duplicate)}};
    auto report = MacStorageInsightReport::make(Platform::Date{}, {}, {first, repeated}, {}, {}, {}, {}, false, {});
    report.duplicateGroups = {empty, single};  // the factory would order them; the index must cope anyway

    // The index hands out pointers into the report, so the report must outlive it and its lists
    // must not change while it is in use.
    const auto index = InsightReportIndex::build(report, home, Platform::systemFileSystem(), environment, noRanks);
    // The first in the report's own order wins (the larger sorts first).
    EXPECT_EQ(index.file(first.id), &report.largeFiles[0]);
    EXPECT_EQ(index.file(first.id)->sizeBytes, 99);
    EXPECT_TRUE(index.isSelectable(first.id));
    // A lone copy is still the keeper: never selectable, and without a recommendation.
    EXPECT_EQ(index.duplicateKeeperIDs, std::unordered_set<std::string>{single.files[0].id});
    EXPECT_FALSE(index.isSelectable(single.files[0].id));
    EXPECT_TRUE(index.duplicateKeeperRecommendationByFileID.empty());
    EXPECT_EQ(index.cleanupAllowedLocations.size(), 2u);
}
