/*
 * Checks that a scan which drops records as it walks reports the same as one that keeps them all.
 * pooledReport is the yardstick: it walks the same roots, pools the records and only then reviews,
 * sorts and cuts them. CrowdedHome supplies more files than the lists hold, with ties and recent
 * files, so that the cut and the tie-breaks matter. Two further tests look at the path order among
 * equal files and at the number of records an InsightScanRun still holds after each walk.
 */
#include "CleanerCore/Insights/DuplicateDetector.h"
#include "CleanerCore/Insights/InsightFolderWalk.h"
#include "CleanerCore/Insights/InsightScanRun.h"
#include "CleanerCore/Insights/MacStorageInsightScanner.h"
#include "CleanerCore/Insights/SecurityFindings.h"
#include "CleanerCore/Scanning/StorageScannerSkipReason.h"
#include "InsightTestSupport.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <set>

using namespace CleanerCore;
using namespace InsightTestSupport;

namespace {

constexpr double aDay = 86400;

// The scan as a plain pipeline over every walked record, kept whole until the end: each root's
// records pooled, the review lists fully sorted and cut, the "Recently modified" rule applied
// pass after pass. The scanner must produce the same report while keeping only what can reach it.
MacStorageInsightReport pooledReport(const MacStorageInsightScanner& scanner, const InsightScanContext& context,
                                     Platform::Date scannedAt)
{
    const auto& configuration = context.configuration;
    PackageInventoryCache cache;
    std::int64_t budget = configuration.maximumVisitedItemsPerRoot;
    // Entries arrive in a fixed order: first from the walks, then from the large file review, the
    // downloads review and the duplicate search. The report keeps that order and the test compares
    // it, so these steps cannot be swapped.
    std::vector<SkippedItem> skipped;
    std::vector<FileRecord> pool;
    std::vector<FileRecord> downloads;
    std::vector<StorageMapItem> map;
    bool isTruncated = false;
    for (const auto& root : scanner.existingUserRoots()) {
        auto result = InsightFolderWalk(context).scanRoot(root, cache, budget, skipped);
        pool.insert(pool.end(), result.records.begin(), result.records.end());
        map.push_back(StorageMapItem::make(root, scanner.displayName(root), result.byteSize, result.itemCount,
                                           result.isTruncated));
        // Downloads records stay in the pool as well, so one file can appear both as a large file
        // and as a download.
        if (root.standardizedPath() == scanner.folders().downloadsPath)
            downloads = result.records;
        isTruncated = isTruncated || result.isTruncated;
    }

    // Shared by both reviews, so a recent download that is also large is listed and counted once.
    std::set<std::string> recentPaths;
    const auto review = [&](const std::vector<FileRecord>& records, auto qualifies, FileInsightKind kind,
                            const std::string& detail) {
        std::vector<FileRecord> kept;
        for (const auto& record : records) {
            if (!qualifies(record))
                continue;
            // A record without a date never counts as recent. The test for an age above 0 matters
            // too: without it, a file dated in the future would be held back even with the rule
            // turned off.
            if (configuration.minimumReviewFileAge > 0 && record.lastModified &&
                *record.lastModified > scannedAt.addingSeconds(-configuration.minimumReviewFileAge)) {
                if (!recentPaths.insert(record.url.standardizedPath()).second)
                    continue;
                // The set already contains the current path, so with a limit of 3 the first three
                // are listed and the fourth marks the report truncated; with a limit of 0 the
                // first one does. Paths past the limit stay in the set and are not looked at
                // twice.
                if (static_cast<std::int64_t>(recentPaths.size()) > configuration.maximumRecentReviewSkippedItems)
                    isTruncated = true;
                else
                    skipped.push_back(SkippedItem::make(record.url, "Recently modified"));
                continue;
            }
            kept.push_back(record);
        }
        std::stable_sort(kept.begin(), kept.end(), prefersReviewRecord);
        // The cut comes after the recent files are gone and the rest is sorted, so a recent file
        // never takes a place in the list.
        kept.resize(std::min<std::size_t>(kept.size(), static_cast<std::size_t>(configuration.maximumResultCount)));
        std::vector<FileInsight> insights;
        for (const auto& record : kept)
            insights.push_back(insightOf(record, kind, detail, CleanupSafety::caution, context.fileSystem));
        return insights;
    };
    auto large = review(
        pool,
        [&](const FileRecord& record) {
            return !record.isDirectory && record.allocatedSizeBytes >= configuration.minimumLargeFileBytes;
        },
        FileInsightKind::largeFile, "Large file");
    auto downloadFiles = review(
        downloads, [](const FileRecord& record) { return !record.isDirectory; }, FileInsightKind::download,
        "Downloads item");
    // The duplicate search gets the whole pool, recent files included, because the age rule
    // applies to the two review lists alone.
    auto duplicates = DuplicateDetector(context, scanner.folders().keeperRanks).duplicateGroups(pool, skipped);
    auto findings = SecurityFindings::securityFindings(pool, configuration.maximumResultCount, context.fileSystem);
    auto report = MacStorageInsightReport::make(scannedAt, std::move(map), std::move(large),
                                                std::move(downloadFiles), std::move(duplicates.groups),
                                                std::move(findings), std::move(skipped),
                                                isTruncated || duplicates.stoppedEarly, {});
    // The flag is not among the arguments of make, so it is set afterwards. A search that stopped
    // early also marks the whole report as truncated, while a cut list of groups sets just this
    // flag.
    report.duplicatesTruncated = duplicates.isTruncated;
    return report;
}

// A home whose lists each hold more than the limit, with equal sizes and dates so that the path
// decides, recent files in both review lists, copies, a hard link and review names.
struct CrowdedHome : InsightFixture {
    // Read once, so that all dates set from it are exact multiples apart and really tie where they
    // should.
    const double now = static_cast<double>(std::time(nullptr));

    explicit CrowdedHome(const std::string& userDirs)
    {
        tree.fileWithContents(inHome(".config/user-dirs.dirs"), userDirs);
        for (int index = 0; index < 30; ++index) {
            const auto name = std::to_string(index);
            // Sizes of one or two blocks; every third file of one date, the others a day apart.
            tree.file(inHome("Downloads/" + std::string(index % 2 ? "d" : "D") + name), 100 + (index % 4) * 2000);
            // Twenty of the thirty files share the date ten days back, so among equal sizes the
            // path has to decide. Indexes 0 and 15 are dated now and are recent under a one-day
            // limit; 6 and 21 lie exactly one day back, which is no longer recent by the time of
            // the scan.
            tree.modificationTime(inHome("Downloads/" + std::string(index % 2 ? "d" : "D") + name),
                                  index % 3 ? now - 10 * aDay : now - (index % 5) * aDay);
            tree.file(inHome("Documents/doc" + name), 3000 + (index % 3) * 3000);
            // Every fourth document, eight in all, is a minute old. That is more than the limit of
            // 3 in the "recent cap reached" case.
            tree.modificationTime(inHome("Documents/doc" + name), index % 4 ? now - 3 * aDay : now - 60);
        }
        // Equal contents are spread over three folders, so the copies can only be matched across
        // separate walks.
        tree.fileWithContents(inHome("Documents/copy-a"), std::string(9000, 'c')).ageSeconds(5 * aDay);
        tree.fileWithContents(inHome("Downloads/copy-b"), std::string(9000, 'c')).ageSeconds(6 * aDay);
        tree.fileWithContents(inHome("Music/copy-c"), std::string(9000, 'c')).ageSeconds(5 * aDay);
        ::link(tree.path(inHome("Documents/copy-a")).c_str(), tree.path(inHome("Music/copy-a-link")).c_str());
        tree.file(inHome("Desktop/Setup.pkg"), 5000).ageSeconds(2 * aDay);
        tree.file(inHome("Desktop/run.sh"), 200).ageSeconds(2 * aDay);
        tree.file(inHome("Downloads/keygen.zip"), 7000).ageSeconds(2 * aDay);
        tree.directory(inHome("Downloads/Tool.app/Contents")).file(inHome("Downloads/Tool.app/Contents/bin"), 9000);
    }
};

}  // namespace

TEST(InsightScanRunTests, ReportEqualsThePooledPipeline)
{
    struct Case {
        const char* name;
        const char* userDirs;
        Configuration configuration;
    };
    // The result limit is 20 throughout, below the thirty files in Downloads and in Documents. The
    // cases vary the size limits, the age rule, the number of recent files listed, the hashing
    // budget and which folders the desktop setting points at.
    const Case cases[] = {
        {"separate folders", "", Configuration::make(4000, 8000, aDay, 8000, 20, 250, 500, 1048576, 1048576)},
        {"recent cap reached", "", Configuration::make(4000, 8000, aDay, 8000, 20, 3, 500, 1048576, 1048576)},
        {"no recent cap", "", Configuration::make(1, 5000, aDay, 8000, 20, 0, 500, 1048576, 1048576)},
        {"desktop is the home folder", "XDG_DESKTOP_DIR=\"$HOME/\"\n",
         Configuration::make(1, 1, aDay, 8000, 20, 12, 500, 1048576, 1048576)},
        {"desktop is downloads", "XDG_DESKTOP_DIR=\"$HOME/Downloads\"\n",
         Configuration::make(1, 1, aDay, 8000, 20, 250, 3, 1048576, 1048576)},
        {"nothing is recent", "", Configuration::make(1, 1, 0, 8000, 20, 250, 500, 1048576, 1048576)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CrowdedHome f(c.userDirs);
        f.configuration = c.configuration;
        // The fixed snapshot matches the empty one in pooledReport; live readings would differ
        // between two reports and break the comparison.
        const MacStorageInsightScanner scanner(f.home, f.fileSystem, f.configuration, f.environment,
                                               [] { return SystemResourceSnapshot{}; });
        auto report = scanner.scan();
        // The yardstick takes over the scan's own date. With a later one, a file could pass the
        // age limit between the two runs and turn up in one report only.
        const auto expected = pooledReport(scanner, f.context(), report.scannedAt);
        // Two empty reports would be equal as well, so this makes sure there is something to
        // compare.
        EXPECT_GT(report.largeFiles.size() + report.downloadFiles.size(), 0u);
        EXPECT_EQ(report, expected);
        // These repeat parts of the comparison above, so that a failure shows which list differs.
        EXPECT_EQ(report.skippedItems, expected.skippedItems);
        EXPECT_EQ(report.largeFiles, expected.largeFiles);
        EXPECT_EQ(report.downloadFiles, expected.downloadFiles);
    }
}

TEST(InsightScanRunTests, EqualSizesAndDatesKeepPathOrderPastTheLimit)
{
    InsightFixture f;
    // With the age rule off and a large file limit of 1 byte, each of the sixty files qualifies
    // for both lists, which must then come out the same.
    f.configuration = Configuration::make(1, 1048576, 0, 8000, 20, 250, 500, 1048576, 1048576);
    const double date = 1700000000;
    std::vector<std::string> names;
    for (int index = 0; index < 30; ++index)
        for (const auto* prefix : {"a", "B"})
            names.push_back(prefix + std::to_string(100 - index));
    for (const auto& name : names)
        f.tree.file(f.inHome("Downloads/" + name), 10).modificationTime(f.inHome("Downloads/" + name), date);
    const auto report = MacStorageInsightScanner(f.home, f.fileSystem, f.configuration, f.environment).scan();

    std::sort(names.begin(), names.end());  // byte order: upper case first
    // What remains is B100 and then B71 to B89: compared as bytes, "B100" sorts before "B71", and
    // every "B" before any "a".
    names.resize(20);
    for (const auto* list : {&report.largeFiles, &report.downloadFiles}) {
        std::vector<std::string> kept;
        for (const auto& file : *list)
            kept.push_back(file.displayName);
        EXPECT_EQ(kept, names);
    }
}

TEST(InsightScanRunTests, SmallFilesLeaveNoRecordBehind)
{
    InsightFixture f;
    // No file reaches the large limit of 104857600 bytes, and only the 7000-byte ones pass the
    // 6000-byte limit for duplicates. A 100-byte document therefore has no list to be kept for.
    f.configuration = Configuration::make(104857600, 6000, aDay, 8000, 20, 250, 500, 1048576, 1048576);
    for (int index = 0; index < 1500; ++index)
        f.tree.file(f.inHome("Documents/many/f" + std::to_string(index)), 100).ageSeconds(2 * aDay);
    for (int index = 0; index < 40; ++index)
        f.tree.file(f.inHome("Downloads/g" + std::to_string(index)), 100).ageSeconds(2 * aDay);
    for (const auto* name : {"Documents/x1", "Documents/x2", "Pictures/x3"})
        f.tree.fileWithContents(f.inHome(name), std::string(7000, 'x')).ageSeconds(2 * aDay);
    f.tree.file(f.inHome("Documents/Setup.pkg"), 100).ageSeconds(2 * aDay);

    const auto context = f.context();
    const auto folders = InsightFolders::forEnvironment(f.home, f.environment, f.fileSystem);
    // The run is driven by hand here, one walk per folder, so that its record count can be read in
    // between; finish then builds the report from what was kept.
    InsightScanRun run(context, folders, Platform::Date::now());
    run.walk(f.homeURL("Documents", true), "~/Documents");
    EXPECT_EQ(run.keptRecordCount(), 3u);  // two copy candidates and the installer
    // All forty downloads qualify for their list, but records beyond its limit of 20 must be let
    // go during the walk, not at the end.
    run.walk(f.homeURL("Downloads", true), "~/Downloads");
    run.walk(f.homeURL("Pictures", true), "~/Pictures");
    EXPECT_EQ(run.keptRecordCount(), 3u + 20u + 1u);  // the downloads list holds its limit

    // finish is called on an rvalue and uses the run up, so the counts have to be read before this
    // point.
    const auto report = std::move(run).finish([] { return SystemResourceSnapshot{}; });
    // Dropped records still count towards the folder's total: 1500 small files, two copies, the
    // installer and the folder itself make 1504.
    EXPECT_EQ(report.heatmapItems.front().itemCount, 1504);  // the folder "many" counts too
    EXPECT_EQ(report.downloadFiles.size(), 20u);
    ASSERT_EQ(report.duplicateGroups.size(), 1u);
    // The third copy was met in a later walk than the first two, so candidates have to be held
    // until the end.
    EXPECT_EQ(report.duplicateGroups[0].files.size(), 3u);
    EXPECT_EQ(report.securityFindings.size(), 1u);
}
