/*
 * Builds real folder trees on disk, scans them with StorageScanner and compares candidates,
 * skipped items and progress reports with what the tree should give. Scan joins a tree, its
 * environment and a file system that can be told to fail, and passes a fixed scan time so that
 * ages are repeatable. Order matters in the setup: create the files, then date the whole tree,
 * then change single dates. Expected sizes are read from the disk, since allocation depends on the
 * file system. The later threading tests take a one-thread scan as the reference for scans on more
 * threads.
 */
#include "CleanerCore/Scanning/StorageScanner.h"

#include "CleanerCore/Safety/CleaningError.h"
#include "CleanerCore/Safety/FileResourceIdentity.h"
#include "CleanerCore/Scanning/StorageProfiles.h"
#include "CleanerCore/Scanning/StorageScannerSkipReason.h"
#include "Platform/FileSystem/FaultInjectingFileSystem.h"
#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>

using namespace CleanerCore;
using Platform::Date;
using Platform::FileURL;
using TestSupport::FixtureTree;
namespace SkipReason = StorageScannerSkipReason;

namespace {

constexpr double day = 86400;
constexpr double scanTime = 1'700'000'000;  // unix seconds
const Date now = Date::fromUnixSeconds(scanTime);
// Relative to the tree's root and ending in a slash, so names can be appended directly. The
// scanner reports the folder without that slash, which is why some tests cut the last character.
const std::string cache = "home/tester/.cache/";

// Every item of the tree, links included, dated `secondsBefore` the scan time.
void dateEverything(const FixtureTree& tree, double secondsBefore)
{
    // The iterator does not follow links by default, so a linked folder's contents are not dated
    // through the link, and the root itself is not visited. Call this once the tree is complete,
    // since adding an entry renews the modification time of its parent folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.root())) {
        // The first slot is the access time, which UTIME_OMIT leaves alone; the second is the
        // modification time. AT_SYMLINK_NOFOLLOW in the call below dates a link itself, not its
        // target.
        struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(scanTime - secondsBefore), 0}};
        ::utimensat(AT_FDCWD, entry.path().c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
}

// Has to come after dateEverything, which would overwrite the date set here. A negative
// secondsBefore puts the item in the future.
void date(FixtureTree& tree, const std::string& relative, double secondsBefore)
{
    tree.modificationTime(relative, scanTime - secondsBefore);
}

// Space taken on disk, not file length: st_blocks counts units of 512 bytes, so a 10-byte file
// that occupies one 4096-byte block gives 8 × 512 = 4096. lstat measures a link itself. If the
// call fails, the failure is recorded and the zeroed struct yields 0.
std::int64_t allocated(const FixtureTree& tree, const std::string& relative)
{
    struct stat info {};
    EXPECT_EQ(::lstat(tree.path(relative).c_str(), &info), 0) << relative;
    return static_cast<std::int64_t>(info.st_blocks) * 512;
}

ScanLocation location(const std::string& root, double age = day, bool hidden = false, bool packages = false,
                      ScanDepth depth = ScanDepth::immediateChildren)
{
    return ScanLocation::make(FileURL::fileURLWithPath(root, true), CleanupCategory::userCaches, std::nullopt, depth,
                              true, CleanupSafety::safe, age, hidden, packages, std::nullopt);
}

using Skips = std::multimap<std::string, std::string>;  // path to reason, order-free

// The multimap sorts by path, which hides the report's order, but entries with the same path keep
// the order they were added in. Two reasons for one path are therefore still compared in report
// order.
Skips skips(const ScanReport& report)
{
    Skips result;
    for (const auto& item : report.skippedItems)
        result.emplace(item.url.path(), item.reason);
    return result;
}

std::map<std::string, std::int64_t> sizesByPath(const ScanReport& report)
{
    std::map<std::string, std::int64_t> result;
    for (const auto& candidate : report.candidates)
        result[candidate.url.path()] = candidate.sizeBytes;
    return result;
}

struct Scan {
    FixtureTree tree;
    // Initialised from tree, so tree has to stay declared above it: members are initialised in
    // declaration order.
    Platform::PlatformEnvironment environment = tree.environment();
    Platform::FaultInjectingFileSystem fileSystem;

    std::string path(const std::string& relative) const { return tree.path(relative); }
    // Unless a test asks for threads, the caller's thread reads alone, whatever the machine has idle.
    ScanReport run(const std::vector<ScanLocation>& locations, StorageScanner::Configuration configuration = {},
                   const StorageScanner::ProgressHandler& handler = {}, std::stop_token stop = {})
    {
        // Raises a count of 0 to 1 and leaves a test's own 2, 3 or 8 alone. Hooks that write to a
        // test's locals without a lock rely on this.
        configuration.readingThreads = std::max<std::size_t>(configuration.readingThreads, 1);
        return StorageScanner(fileSystem, environment, configuration).scan(locations, now, handler, std::move(stop));
    }
};

}  // namespace

TEST(StorageScannerTests, DecidesEveryChildOfAFixtureHome)
{
    Scan scan;
    auto& tree = scan.tree;
    // 0xff is not valid UTF-8, and a newline is legal in a Linux file name. The path has to
    // survive as raw bytes to be found again among the sizes below.
    const std::string odd = "odd\xff\nname";
    tree.file(cache + "big/a", 4096)
        .file(cache + "big/sub/b", 8192)
        .file(cache + "file.bin", 100)
        .file(cache + odd, 10)
        .link(cache + "link", "big")
        .file(cache + "disk.img", 10)
        .file(cache + "holder/x", 10)
        .file(cache + "holder/vm.img", 10)
        .file(cache + "recent.txt", 10)
        .file(cache + "deep/a/b/c/new.txt", 10)
        .directory(cache + "empty")
        .file(cache + "hiddenOnly/.x", 10)
        .file(cache + ".hiddenChild", 10)
        .file(cache + "budget/1", 1).file(cache + "budget/2", 1).file(cache + "budget/3", 1)
        .file(cache + "budget/4", 1).file(cache + "budget/5", 1)
        .file(cache + "withPackage/inner.app/big", 65536)
        .file(cache + "withPackage/f", 10)
        .fifo(cache + "pipe")
        .directory("home/tester/logs")
        .directory("home/tester/realcache/x")
        .link("home/tester/linkedcache", "realcache");
    dateEverything(tree, 10 * day);
    // The newest item inside big, so its date becomes the candidate's. Two lines down, new.txt
    // lies four levels deep and is enough to hold back the whole deep folder.
    date(tree, cache + "big/sub/b", 2 * day);
    date(tree, cache + "recent.txt", 100);
    date(tree, cache + "deep/a/b/c/new.txt", 100);

    const auto report = scan.run({location(scan.path(cache)), location(scan.path("home/tester/missing")),
                                  location(scan.path("home/tester/logs"), day, false, false, ScanDepth::directoryItself),
                                  location(scan.path("home/tester/linkedcache"))},
                                 StorageScanner::Configuration::make(4, 128));

    const auto c = scan.path(cache);
    // The gate judges the link's target, so its message names realcache, while the skipped item is
    // filed under linkedcache, the path that was asked for.
    const auto gateMessage = CleaningError::pathNotAllowed(scan.path("home/tester/realcache")).errorDescription();
    // .hiddenChild is missing here and among the candidates: a hidden child is passed over without
    // a record when the location leaves hidden items out. With a limit of 4, budget's five files
    // are one too many.
    EXPECT_EQ(skips(report), (Skips{
                                 {c + "link", std::string(SkipReason::symbolicLink)},
                                 {c + "disk.img", std::string(SkipReason::noTouchPath)},
                                 {c + "holder", std::string(SkipReason::noTouchDescendant)},
                                 {c + "recent.txt", std::string(SkipReason::recentlyModified)},
                                 {c + "deep", std::string(SkipReason::recentlyModified)},
                                 {c + "empty", std::string(SkipReason::emptyItem)},
                                 {c + "hiddenOnly", std::string(SkipReason::emptyItem)},
                                 {c + "budget", std::string(SkipReason::inventoryItemLimitExceeded)},
                                 {c + "pipe", std::string(SkipReason::emptyItem)},
                                 {scan.path("home/tester/missing"), std::string(SkipReason::folderDoesNotExist)},
                                 {scan.path("home/tester/logs"), std::string(SkipReason::scanRootItself)},
                                 {scan.path("home/tester/linkedcache"), gateMessage},
                             }));

    // Rebuilds a whole candidate and captures its identity afresh from the unchanged tree, so the
    // comparison covers date and identity as well as path and size. The date is that of the newest
    // item inside, not of the folder.
    auto expected = [&](const std::string& name, std::int64_t size, double newestSecondsBefore, bool isDirectory) {
        const auto url = FileURL::fileURLWithPath(c + name, isDirectory);
        return CleanupCandidate::make(url, std::nullopt, CleanupCategory::userCaches, size,
                                      Date::fromUnixSeconds(scanTime - newestSecondsBefore),
                                      FileResourceIdentity::captureIfAvailable(url, scan.fileSystem), true,
                                      CleanupSafety::safe, false, std::nullopt);
    };
    // Largest first; hidden files and package contents are left out of the sizes.
    const std::vector<CleanupCandidate> candidates{
        expected("big", allocated(tree, cache + "big/a") + allocated(tree, cache + "big/sub/b"), 2 * day, true),
        expected("file.bin", allocated(tree, cache + "file.bin"), 10 * day, false),
    };
    ASSERT_EQ(report.candidates.size(), 4u);
    // big holds files of 4096 and 8192 bytes and so comes first. The other three count one tiny
    // file each and can take equal space, so they are looked up by path rather than by position.
    EXPECT_EQ(report.candidates[0], candidates[0]);
    EXPECT_EQ(report.candidates[0].id, "userCaches:" + c + "big");
    ASSERT_TRUE(report.candidates[0].resourceIdentity.has_value());
    const auto sizes = sizesByPath(report);
    EXPECT_EQ(sizes.at(c + "file.bin"), allocated(tree, cache + "file.bin"));
    EXPECT_EQ(sizes.at(c + odd), allocated(tree, cache + odd));
    EXPECT_EQ(sizes.at(c + "withPackage"), allocated(tree, cache + "withPackage/f"));
}

// A home folder inside a protected system folder (one under /dev/shm, say): the gate refuses every
// root, and the report says so rather than letting an empty list pass for a tidy home.
TEST(StorageScannerTests, RootsRefusedForLyingInASystemFolderAreNamedInTheReport)
{
    const std::string shm = "dev/shm/tester/";
    // The flag is raised when at least one root was refused for lying in a system folder and no
    // root could be scanned. A missing root beside it changes nothing, a scanned root clears it
    // even if nothing was found there, and a refusal for a link does not raise it.
    const struct {
        const char* name;
        std::vector<std::string> roots;
        bool expected;
    } cases[] = {
        {"every root in a system folder", {shm + ".cache", shm + "logs"}, true},
        {"a system folder and a missing root", {shm + ".cache", "home/tester/missing"}, true},
        {"one root scanned, though empty", {shm + ".cache", "home/tester/.cache"}, false},
        {"refused for a link alone", {"home/tester/linkedcache"}, false},
        {"no root exists", {"home/tester/missing"}, false},
        {"no root at all", {}, false},
    };
    for (const auto& c : cases) {
        Scan scan;
        scan.tree.file(shm + ".cache/big", 4096)
            .directory(shm + "logs")
            .directory("home/tester/.cache")
            .file("home/tester/realcache/x", 10)
            .link("home/tester/linkedcache", "realcache");
        dateEverything(scan.tree, 10 * day);
        std::vector<ScanLocation> locations;
        for (const auto& root : c.roots)
            locations.push_back(location(scan.path(root)));
        const auto report = scan.run(locations);
        EXPECT_TRUE(report.candidates.empty()) << c.name;
        EXPECT_EQ(report.rootsInProtectedSystemFolders, c.expected) << c.name;
        const nlohmann::json json = report;
        EXPECT_EQ(json.get<ScanReport>(), report) << c.name;
    }
}

TEST(StorageScannerTests, AgeRuleAndBudgetBoundaries)
{
    struct Case {
        const char* name;
        double age;
        double secondsBefore;
        bool proposed;
    };
    // An item qualifies when its age is at least the limit: 86399 seconds fails against 86400, and
    // 86400 passes. A date in the future gives a negative age and fails too. An age of 0 has to
    // switch the rule off, since -60 would not reach 0 either.
    const Case cases[] = {
        {"one second short", day, day - 1, false}, {"exactly the age", day, day, true},
        {"in the future", day, -60, false},       {"age off", 0, -60, true},
    };
    for (const auto& c : cases) {
        Scan scan;
        scan.tree.file(cache + "f", 10);
        date(scan.tree, cache + "f", c.secondsBefore);
        const auto report = scan.run({location(scan.path(cache), c.age)});
        EXPECT_EQ(report.candidates.size(), c.proposed ? 1u : 0u) << c.name;
    }

    Scan scan;
    // Folders count towards the limit of 4, the child itself does not. exact holds d and three
    // files, which makes 4 and passes; over has e besides, which makes 5.
    for (int i = 0; i < 3; ++i)
        scan.tree.file(cache + "exact/d/" + std::to_string(i), 1).file(cache + "over/d/" + std::to_string(i), 1)
            .file(cache + "over/e", 1);
    dateEverything(scan.tree, 10 * day);
    const auto report = scan.run({location(scan.path(cache))}, StorageScanner::Configuration::make(4, 128));
    EXPECT_EQ(sizesByPath(report).count(scan.path(cache + "exact")), 1u);
    EXPECT_EQ(skips(report), (Skips{{scan.path(cache + "over"), std::string(SkipReason::inventoryItemLimitExceeded)}}));
}

TEST(StorageScannerTests, ProgressFollowsTheTableFieldByField)
{
    // The three locations take different courses: one is scanned, two does not exist, and three is
    // offered as a whole and refused as a scan root. Each counts as completed when it ends,
    // refused or not.
    Scan scan;
    scan.tree.file("home/tester/one/x/a/b/c", 10).directory("home/tester/three");
    dateEverything(scan.tree, 10 * day);
    const auto one = FileURL::fileURLWithPath(scan.path("home/tester/one"), true);
    const auto two = FileURL::fileURLWithPath(scan.path("home/tester/two"), true);
    const auto three = FileURL::fileURLWithPath(scan.path("home/tester/three"), true);
    std::vector<StorageScanProgress> reports;
    // With an interval of 2, the first and second of x's three descendants are reported and the
    // third, c, is not. The number of expected rows depends on this.
    scan.run({location(one.path()), location(two.path()),
              location(three.path(), day, false, false, ScanDepth::directoryItself)},
             StorageScanner::Configuration::make(100, 2),
             [&](const StorageScanProgress& progress) { reports.push_back(progress); });

    auto url = [&](const std::string& relative) { return FileURL::fileURLWithPath(scan.path(relative)); };
    // The record's fraction steps by whole locations; the finer one beside it moves inside a
    // location: its listing a twentieth of the location's share, then its children alike.
    auto p = [](std::optional<FileURL> at, std::int64_t locations, std::int64_t items, std::int64_t inLocation,
                std::optional<std::int64_t> total, std::int64_t found, std::int64_t skipped, double finer) {
        return StorageScanProgress::make(at, locations, 3, items, inLocation, total, found, skipped,
                                         static_cast<double>(locations) / 3, finer);
    };
    // Each location is worth a third. Listing one earns 0.05/3, about 0.0167, and its single child
    // x then brings the remaining 0.95/3, which lands on 1/3.
    const double listed = 0.05 / 3;
    // A location's item total appears in its closing report, once the children have been counted,
    // and stays absent for two, which could not be listed. While x is walked, the item count is
    // still 0 and the count inside the location is already 1; afterwards items and found both move
    // to 1. Each refused location adds one to skipped, and three also counts as an item. The last
    // row has no URL and carries the final counts.
    const std::vector<StorageScanProgress> expected{
        StorageScanProgress::empty(),
        p(one, 0, 0, 0, std::nullopt, 0, 0, 0),
        p(one, 0, 0, 0, std::nullopt, 0, 0, listed),
        p(url("home/tester/one/x/a"), 0, 0, 1, std::nullopt, 0, 0, listed),
        p(url("home/tester/one/x/a/b"), 0, 0, 1, std::nullopt, 0, 0, listed),
        p(url("home/tester/one/x").asDirectory(), 0, 1, 1, std::nullopt, 1, 0, 1.0 / 3),
        p(one, 1, 1, 1, 1, 1, 0, 1.0 / 3),
        p(two, 1, 1, 0, std::nullopt, 1, 0, 1.0 / 3),
        p(two, 2, 1, 0, std::nullopt, 1, 1, 2.0 / 3),
        p(three, 2, 1, 0, std::nullopt, 1, 1, 2.0 / 3),
        p(three, 3, 2, 1, 1, 1, 2, 1.0),
        p(std::nullopt, 3, 2, 0, std::nullopt, 1, 2, 1.0),
    };
    ASSERT_EQ(reports.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(reports[i], expected[i]) << "report " << i;
}

TEST(StorageScannerTests, AnEmptyScanReportsStartAndEnd)
{
    Scan scan;
    std::vector<StorageScanProgress> reports;
    const auto report = scan.run({}, {}, [&](const StorageScanProgress& progress) { reports.push_back(progress); });
    EXPECT_TRUE(report.candidates.empty() && report.skippedItems.empty());
    ASSERT_EQ(reports.size(), 2u);
    // With no locations there is nothing to divide by, and the closing report still has to say 1.0
    // for the scan to look finished.
    EXPECT_EQ(reports[1], StorageScanProgress::make(std::nullopt, 0, 0, 0, 0, std::nullopt, 0, 0, 1.0));
}

TEST(StorageScannerTests, CancellingFromTheProgressHandlerStopsAtOnce)
{
    Scan scan;
    scan.tree.file(cache + "x/p/1", 10).file(cache + "x/q/1", 10).directory("home/tester/later");
    dateEverything(scan.tree, 10 * day);
    // The first folder the walk finds cannot be entered; the walk enters folders in the order it
    // finds them, so that error comes before any report from the other folder.
    std::optional<std::string> unreadable;
    // Runs just before a status is read. It picks the first folder under x that the walk meets,
    // since p or q may be listed first, and makes its later opening fail. The local is written
    // without a lock, which works because run reads on a single thread here.
    scan.fileSystem.before(Platform::FileOperation::statusAt, [&](const std::string& path) {
        if (!unreadable && std::filesystem::is_directory(path) && path.starts_with(scan.path(cache + "x/"))) {
            unreadable = path;
            scan.fileSystem.fail(Platform::FileOperation::openDirectoryAt, path, EACCES);
        }
    });
    std::stop_source stop;
    std::vector<StorageScanProgress> reports;
    const auto report = scan.run(
        {location(scan.path(cache)), location(scan.path("home/tester/later"))},
        StorageScanner::Configuration::make(100, 1),
        [&](const StorageScanProgress& progress) {
            reports.push_back(progress);
            if (progress.currentURL && progress.currentURL->path().ends_with("/1"))
                stop.request_stop();
        },
        stop.get_token());

    ASSERT_TRUE(unreadable.has_value());
    // x was being walked when the stop came, so it is neither proposed nor given a skip reason of
    // its own. The error met before the stop stays in the report.
    EXPECT_TRUE(report.candidates.empty());
    EXPECT_EQ(skips(report), (Skips{{*unreadable, Platform::SystemError{EACCES}.description()}}));
    // The child's walk report, its after-child report and the location's end; nothing after.
    ASSERT_GE(reports.size(), 3u);
    // The second location is not begun: the last report is the end of the cache location, which
    // counts as completed even though it was cut short.
    EXPECT_EQ(reports.back().currentURL->path(), scan.path(cache).substr(0, scan.path(cache).size() - 1));
    EXPECT_EQ(reports.back().completedLocations, 1);
    EXPECT_EQ(reports.back().totalItemsInCurrentLocation, 1);
}

// Problems inside a child are recorded under the item's own path and do not keep the child from
// being proposed with what could be read. A child that cannot be opened gives two entries: locked
// could not be listed and, with nothing found in it, is also empty.
TEST(StorageScannerTests, BadInputBecomesSkippedItems)
{
    Scan scan;
    auto& tree = scan.tree;
    const std::string c = scan.path(cache);
    tree.file(cache + "x/readable", 10)
        .file(cache + "x/unreadable", 10)
        .file(cache + "x/closed/f", 10)
        .file(cache + "x/vanishing/f", 10)
        .fifo(cache + "x/pipe")
        .socket(cache + "x/sock")
        .file(cache + "locked/f", 10);
    dateEverything(tree, 10 * day);
    scan.fileSystem.fail(Platform::FileOperation::statusAt, c + "x/unreadable", EACCES);
    scan.fileSystem.fail(Platform::FileOperation::openDirectoryAt, c + "x/closed", EACCES);
    scan.fileSystem.fail(Platform::FileOperation::openDirectoryAt, c + "locked", EACCES);
    // Deletes the folder after its parent has been listed and just before it is opened, as another
    // program might during a scan. The opening then fails with ENOENT.
    scan.fileSystem.before(Platform::FileOperation::openDirectoryAt, [&](const std::string& path) {
        if (path == c + "x/vanishing")
            std::filesystem::remove_all(path);
    });
    const auto report = scan.run({location(c)});

    const auto denied = Platform::SystemError{EACCES}.description();
    EXPECT_EQ(skips(report), (Skips{
                                 {c + "x/unreadable", denied},
                                 {c + "x/closed", denied},
                                 {c + "x/vanishing", Platform::SystemError{ENOENT}.description()},
                                 {c + "locked", std::string(SkipReason::couldNotEnumerateFolder)},
                                 {c + "locked", std::string(SkipReason::emptyItem)},
                             }));
    EXPECT_EQ(sizesByPath(report), (std::map<std::string, std::int64_t>{
                                       {c + "x", allocated(tree, cache + "x/readable") +
                                                     allocated(tree, cache + "x/pipe") +
                                                     allocated(tree, cache + "x/sock")}}));
}

TEST(StorageScannerTests, DeepTreesHoldFewDescriptorsPerThread)
{
    Scan scan;
    // Every level holds a file, the next level and side folders; wherever the next level is listed
    // before a side folder, the walk must come back to that level after going all the way down.
    // Names differ per level so that listing orders differ too.
    std::string level = cache + "deep";
    std::int64_t expectedSize = 0;
    // Keeping one descriptor for each of the 120 levels would break the bound of 40 checked below,
    // so the walk has to let go of upper folders and return to them.
    for (int depth = 0; depth < 120; ++depth) {
        const auto suffix = std::to_string(depth);
        for (const auto& item : {std::string("/f"), "/s1-" + suffix + "/g", "/s2-" + suffix + "/g", "/s3-" + suffix + "/g"}) {
            scan.tree.file(level + item, 10);
            expectedSize += allocated(scan.tree, level + item);
        }
        level += "/d" + suffix;
    }
    dateEverything(scan.tree, 10 * day);
    // The iterator's own descriptor is part of each count, so it cancels out when two counts are
    // subtracted.
    auto openDescriptors = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
    };
    for (const std::size_t threads : {1, 3}) {
        const auto before = openDescriptors();
        long most = 0;
        // An interval of 1 samples the descriptors at each descendant. The tree has 959 items, 120
        // times seven plus 119 d folders, far below the limit of 100000, so the budget cannot end
        // the walk.
        auto configuration = StorageScanner::Configuration::make(100000, 1);
        configuration.readingThreads = threads;
        const auto report = scan.run({location(scan.path(cache))}, configuration, [&](const StorageScanProgress&) {
            most = std::max(most, openDescriptors() - before);
        });
        EXPECT_LT(most, 40 * static_cast<long>(threads)) << threads << " threads";
        if (threads == 1) {
            EXPECT_GT(most, 20);  // the tree does make the walk hold many folders
        }
        EXPECT_TRUE(report.skippedItems.empty());
        EXPECT_EQ(sizesByPath(report),
                  (std::map<std::string, std::int64_t>{{scan.path(cache + "deep"), expectedSize}}));
    }
}

TEST(StorageScannerTests, AChildThatIsOrHoldsAnotherLocationsRootIsNotProposedWhole)
{
    Scan scan;
    scan.tree.file(cache + "pip/wheels/w", 10).file(cache + "other/o", 10).file(cache + "tool/inner/custom/blob", 8192);
    dateEverything(scan.tree, 10 * day);
    // pip is a root itself and tool holds one two levels down. Proposing either whole would offer
    // the same files twice, once here and once from their own location.
    const auto report = scan.run({location(scan.path(cache)), location(scan.path(cache + "pip")),
                                  location(scan.path(cache + "tool/inner/custom"))});
    EXPECT_EQ(skips(report), (Skips{{scan.path(cache + "pip"), std::string(SkipReason::scanRootItself)},
                                    {scan.path(cache + "tool"), std::string(SkipReason::scanRootItself)}}));
    EXPECT_EQ(sizesByPath(report),
              (std::map<std::string, std::int64_t>{
                  {scan.path(cache + "other"), allocated(scan.tree, cache + "other/o")},
                  {scan.path(cache + "pip/wheels"), allocated(scan.tree, cache + "pip/wheels/w")},
                  {scan.path(cache + "tool/inner/custom/blob"), allocated(scan.tree, cache + "tool/inner/custom/blob")},
              }));
}

TEST(StorageScannerTests, HiddenItemsLeftOutStillGuardProtectedStoresAndTheBudget)
{
    // Hidden items add no size, but the clean's walk sees them: what it would refuse is not proposed.
    Scan scan;
    scan.tree.file(cache + "keys/.gnupg/pubring.kbx", 10).file(cache + "keys/data", 10)
        .file(cache + "nested/.config/.ssh/id", 10).file(cache + "nested/data", 10)
        .file(cache + "crowded/.git/1", 1).file(cache + "crowded/.git/2", 1).file(cache + "crowded/.git/3", 1)
        .file(cache + "crowded/data", 10)
        .file(cache + "plain/.hidden", 10).file(cache + "plain/data", 10);
    dateEverything(scan.tree, 10 * day);
    // With a limit of 4, nested reaches exactly 4 with .config, .ssh, id and data, so protection
    // decides there. crowded comes to 5 with .git, its three files and data, although data alone
    // would add to the size.
    const auto report = scan.run({location(scan.path(cache))}, StorageScanner::Configuration::make(4, 1));
    EXPECT_EQ(skips(report), (Skips{{scan.path(cache + "keys"), std::string(SkipReason::noTouchDescendant)},
                                    {scan.path(cache + "nested"), std::string(SkipReason::noTouchDescendant)},
                                    {scan.path(cache + "crowded"), std::string(SkipReason::inventoryItemLimitExceeded)}}));
    EXPECT_EQ(sizesByPath(report), (std::map<std::string, std::int64_t>{
                                       {scan.path(cache + "plain"), allocated(scan.tree, cache + "plain/data")}}));
}

TEST(StorageScannerTests, DecisionOrderWhenAChildBreaksSeveralRules)
{
    Scan scan;
    // Protected and over the budget: the protected item is met first (top entries before subfolders).
    scan.tree.file(cache + "both/disk.img", 10);
    // Recent and over the budget: the budget decides.
    scan.tree.file(cache + "recentAndBig/new", 10);
    // Each folder ends up with seven items, the named file, sub and five files in it, against a
    // limit of 4, so the budget alone would refuse both.
    for (int i = 0; i < 5; ++i)
        scan.tree.file(cache + "both/sub/" + std::to_string(i), 1).file(cache + "recentAndBig/sub/" + std::to_string(i), 1);
    dateEverything(scan.tree, 10 * day);
    date(scan.tree, cache + "recentAndBig/new", 100);
    const auto report = scan.run({location(scan.path(cache))}, StorageScanner::Configuration::make(4, 128));
    EXPECT_EQ(skips(report),
              (Skips{{scan.path(cache + "both"), std::string(SkipReason::noTouchDescendant)},
                     {scan.path(cache + "recentAndBig"), std::string(SkipReason::inventoryItemLimitExceeded)}}));
}

TEST(StorageScannerTests, AFileWithSeveralNamesCountsOnceInACandidate)
{
    Scan scan;
    scan.tree.file(cache + "linked/a", 8192).file(cache + "linked/sub/other", 4096);
    // Hard links: b sits beside a, and c in a subfolder, so repeats have to be recognised by file
    // identity across the whole child, not by path or within one folder.
    for (const char* name : {"linked/b", "linked/sub/c"})
        ASSERT_EQ(::link(scan.path(cache + "linked/a").c_str(), scan.path(cache + name).c_str()), 0);
    dateEverything(scan.tree, 10 * day);
    const auto report = scan.run({location(scan.path(cache))});
    EXPECT_EQ(sizesByPath(report),
              (std::map<std::string, std::int64_t>{
                  {scan.path(cache + "linked"),
                   allocated(scan.tree, cache + "linked/a") + allocated(scan.tree, cache + "linked/sub/other")}}));
}

TEST(StorageScannerTests, AConfigurationBuiltFieldByFieldIsClampedToo)
{
    Scan scan;
    scan.tree.file(cache + "d/a", 10).file(cache + "d/b", 10);
    dateEverything(scan.tree, 10 * day);
    int walkReports = 0;
    // Brace initialisation goes past the clamping in make, so the scanner has to clamp what it is
    // given: the interval of 0 acts as 1.
    const auto report = scan.run({location(scan.path(cache))}, StorageScanner::Configuration{100, 0},
                                 [&](const StorageScanProgress& progress) {
                                     walkReports += progress.currentURL && progress.currentURL->path().starts_with(
                                                                               scan.path(cache + "d/"));
                                 });
    EXPECT_EQ(report.candidates.size(), 1u);
    EXPECT_EQ(walkReports, 2);  // an interval of 1: every descendant
    // Built directly instead of through run, so the thread count keeps its default on both sides
    // of the comparison.
    EXPECT_EQ(StorageScanner(scan.fileSystem, scan.environment, {0, -5}).configuration(),
              StorageScanner::Configuration::make(1, 1));
}

TEST(StorageScannerTests, AStandardScanFindsItemsInAHomeReachedThroughALinkedHomeFolder)
{
    // /home -> /var/home, with HOME naming the home through the link.
    FixtureTree tree;
    tree.file("var/home/tester/.cache/tool/blob", 10).link("home", tree.path("var/home"));
    dateEverything(tree, 10 * day);
    // Links have to be resolved before the scan: a root reached through a link is refused, as
    // linkedcache is in the fixture test, and a home named that way would yield nothing.
    const auto environment = tree.environment().resolvingHomeLinks(Platform::systemFileSystem());
    EXPECT_EQ(environment.homeDirectory, tree.path("var/home/tester"));
    EXPECT_EQ(environment.cacheHome, tree.path("var/home/tester/.cache"));
    EXPECT_EQ(environment.homeTrash(), tree.path("var/home/tester/.local/share/Trash"));
    const auto& fs = Platform::systemFileSystem();
    const auto report = StorageScanner(fs, environment)
                            .scan(StorageProfiles::locations(CleanupScanMode::standard, environment, fs, false), now);
    EXPECT_TRUE(report.skippedItems.empty());
    EXPECT_EQ(sizesByPath(report), (std::map<std::string, std::int64_t>{
                                       {tree.path("var/home/tester/.cache/tool"),
                                        allocated(tree, "var/home/tester/.cache/tool/blob")},
                                   }));
}

TEST(StorageScannerTests, AVolumeTrashInsideARootIsNeverProposed)
{
    // ~/.cache on a file system of its own gets its own .Trash-$uid, which an aggressive scan
    // (hidden files included) would otherwise offer for cleaning.
    Scan scan;
    const auto volumeTrash = ".Trash-" + std::to_string(scan.environment.userID);
    scan.tree.file(cache + volumeTrash + "/files/old", 10).file(cache + ".Trash/1000/files/old", 10);
    dateEverything(scan.tree, 10 * day);
    // Hidden items are switched on because a hidden child would otherwise be passed over without a
    // record, and the test could not tell protection from omission.
    const auto report = scan.run({location(scan.path(cache), day, true)});
    EXPECT_TRUE(report.candidates.empty());
    EXPECT_EQ(skips(report), (Skips{{scan.path(cache + volumeTrash), std::string(SkipReason::noTouchPath)},
                                    {scan.path(cache + ".Trash"), std::string(SkipReason::noTouchPath)}}));
}

namespace {

// Folders of uneven size, some deeper than a walk keeps open, with files, links to files and
// folders, files with several names, hidden items, packages, protected and recent items, and
// folders that cannot be read; big enough that idle threads are handed shares of one child.
void buildUnevenTree(Scan& scan)
{
    auto& tree = scan.tree;
    for (int folder = 0; folder < 48; ++folder) {
        const auto base = cache + "big/f" + std::to_string(folder);
        // Gives 0 to 12 files: folder 1 gets 7, folder 2 gets 1, folder 3 gets 8. Folders 13, 26
        // and 39 get neither files nor a chain, so they are not created.
        for (int file = 0; file < (folder * 7) % 13; ++file)
            tree.file(base + "/x" + std::to_string(file), 100 * (file + 1));
        if (folder % 9 == 0) {
            std::string chain = base;
            for (int depth = 0; depth < 40; ++depth)
                chain += "/d";
            tree.file(chain + "/bottom", 4096);
        }
    }
    tree.file(cache + "big/f5/.hidden/inside", 8192).file(cache + "big/f6/thing.app/inside", 8192)
        .link(cache + "big/f7/toFolder", "../f8").link(cache + "big/f7/toFile", "../f8/x1");
    // One file in two folders that different threads may read; it must count once, whichever is
    // read first. ASSERT_EQ returns from the function it stands in, so this helper has to stay
    // void, and a failure here leaves the caller running.
    ASSERT_EQ(::link(scan.path(cache + "big/f1/x0").c_str(), scan.path(cache + "big/f40/sameAsF1").c_str()), 0);
    ASSERT_EQ(::link(scan.path(cache + "big/f2/x0").c_str(), scan.path(cache + "big/f2/again").c_str()), 0);
    // Over the budget once its folders are added up, whichever thread reads them.
    for (int folder = 0; folder < 60; ++folder)
        for (int file = 0; file < 20; ++file)
            tree.file(cache + "huge/g" + std::to_string(folder) + "/y" + std::to_string(file), 10);
    for (int child = 0; child < 24; ++child) {
        const auto base = cache + "child" + std::to_string(child);
        for (int file = 0; file <= child % 5; ++file)
            tree.file(base + "/sub" + std::to_string(file % 2) + "/z" + std::to_string(file), 512);
    }
    tree.file(cache + "child3/a/b/c/disk.img", 10).file(cache + "child4/a/b/new", 10).file(cache + "plain.bin", 300)
        .link(cache + "linked", "child1").file("home/tester/other/.hiddenChild/data", 2048)
        .file("home/tester/other/visible/.dot/data", 2048);
    dateEverything(tree, 10 * day);
    date(tree, cache + "child4/a/b/new", 100);

    const auto c = scan.path(cache);
    auto& fileSystem = scan.fileSystem;
    // Failures are tied to a path, not to the number of calls made, so they strike the same item
    // whatever order the threads read in. They hit the status of a file and of a folder, the
    // opening and the listing of folders inside big, the lower part of a deep chain, and the whole
    // of child7.
    fileSystem.fail(Platform::FileOperation::statusAt, c + "big/f10/x3", EACCES);
    fileSystem.fail(Platform::FileOperation::openDirectoryAt, c + "big/f11", EACCES);
    fileSystem.fail(Platform::FileOperation::forEachEntry, c + "big/f12", EIO);
    fileSystem.failBelow(Platform::FileOperation::openDirectoryAt, c + "big/f18/d/d/d/d/d/d/d/d/d/d/d", EACCES);
    fileSystem.fail(Platform::FileOperation::openDirectoryAt, c + "child7", EACCES);
    fileSystem.fail(Platform::FileOperation::statusAt, c + "child8/sub1", EIO);
}

}  // namespace

TEST(StorageScannerTests, ReadingOnSeveralThreadsGivesTheSameReportAndProgressAsOne)
{
    Scan scan;
    buildUnevenTree(scan);
    const std::vector<ScanLocation> locations{location(scan.path(cache)),
                                              location(scan.path("home/tester/other"), day, true)};
    // huge has 60 folders and 1200 files, 1260 items against a limit of 1000, yet just 20 files in
    // each folder: the excess shows in the sum, not in one folder. big stays under 600.
    auto configuration = StorageScanner::Configuration::make(1000, 7);
    const auto scanWith = [&](std::size_t threads) {
        configuration.readingThreads = threads;
        std::vector<StorageScanProgress> reports;
        auto report = scan.run(locations, configuration,
                               [&](const StorageScanProgress& progress) { reports.push_back(progress); });
        return std::pair(std::move(report), std::move(reports));
    };
    const auto [alone, aloneReports] = scanWith(1);
    // The tree makes every kind of decision.
    const auto reasons = skips(alone);
    for (const auto reason : {SkipReason::noTouchDescendant, SkipReason::inventoryItemLimitExceeded,
                              SkipReason::recentlyModified, SkipReason::symbolicLink,
                              SkipReason::couldNotEnumerateFolder})
        EXPECT_TRUE(std::any_of(reasons.begin(), reasons.end(), [&](const auto& skip) { return skip.second == reason; }))
            << reason;
    EXPECT_EQ(skips(alone).count(scan.path(cache + "big/f11")), 1u);
    // Of the 24 child folders, child3, child4 and child7 are built to be refused, which leaves 21,
    // besides plain.bin and the children of other.
    EXPECT_GE(alone.candidates.size(), 20u);

    for (const std::size_t threads : {2, 3, 8}) {
        const auto [report, reports] = scanWith(threads);
        // Compared as vectors rather than through skips, so the order has to match too: results
        // from several threads must come out in the one-thread order.
        EXPECT_EQ(report.candidates, alone.candidates) << threads << " threads";
        EXPECT_EQ(report.skippedItems, alone.skippedItems) << threads << " threads";
        EXPECT_EQ(reports, aloneReports) << threads << " threads";
    }
}

TEST(StorageScannerTests, AWideFolderGivesTheSameReportAndProgressOnAnyNumberOfThreads)
{
    // Thousands of children directly in one folder, handed from the reading threads in runs: files
    // to propose, empty and recent ones, folders, a link and an unreadable one among them.
    Scan scan;
    constexpr int children = 3000;
    for (int child = 0; child < children; ++child) {
        const auto name = cache + "c" + std::to_string(child);
        // Children 5, 102, 199 and so on become folders with one file. Of the rest, 3, 92, 181 and
        // so on are empty files.
        if (child % 97 == 5)
            scan.tree.file(name + "/inner", 10);
        else
            scan.tree.file(name, child % 89 == 3 ? 0 : 10);
    }
    scan.tree.link(cache + "c-link", "/elsewhere");
    dateEverything(scan.tree, 10 * day);
    for (int child = 7; child < children; child += 211)
        date(scan.tree, cache + "c" + std::to_string(child), 60);
    scan.fileSystem.fail(Platform::FileOperation::statusAt, scan.path(cache + "c11"), EIO);
    const auto scanWith = [&](std::size_t threads) {
        auto configuration = StorageScanner::Configuration::standard();
        configuration.readingThreads = threads;
        std::vector<StorageScanProgress> reports;
        auto report = scan.run({location(scan.path(cache))}, configuration,
                               [&](const StorageScanProgress& progress) { reports.push_back(progress); });
        return std::pair(std::move(report), std::move(reports));
    };
    const auto [alone, aloneReports] = scanWith(1);
    // Of the 3000 numbered children at most 34 are empty, 15 recent and one unreadable, so at
    // least 2950 should be proposed.
    EXPECT_GT(alone.candidates.size(), 2900u);
    const auto reasons = skips(alone);
    for (const auto reason : {SkipReason::emptyItem, SkipReason::recentlyModified, SkipReason::symbolicLink})
        EXPECT_TRUE(std::any_of(reasons.begin(), reasons.end(), [&](const auto& skip) { return skip.second == reason; }))
            << reason;
    EXPECT_EQ(reasons.count(scan.path(cache + "c11")), 1u);

    for (const std::size_t threads : {2, 4}) {
        const auto [report, reports] = scanWith(threads);
        EXPECT_EQ(report.candidates, alone.candidates) << threads << " threads";
        EXPECT_EQ(report.skippedItems, alone.skippedItems) << threads << " threads";
        EXPECT_EQ(reports, aloneReports) << threads << " threads";
    }
    // The finer fraction moves child by child through the location, never back, and is whole only
    // at the end; the record's own fraction stays at the location's start until it ends.
    for (std::size_t index = 1; index < aloneReports.size(); ++index)
        EXPECT_GE(aloneReports[index].finerFractionCompleted, aloneReports[index - 1].finerFractionCompleted)
            << index;
    const auto halfway = std::find_if(aloneReports.begin(), aloneReports.end(), [](const StorageScanProgress& progress) {
        return progress.completedItemsInCurrentLocation == children / 2;
    });
    ASSERT_NE(halfway, aloneReports.end());
    // One location is the whole scan here, so listing gives 0.05 and half the children half of
    // 0.95, together 0.525. The link makes 3001 entries, which would shift the value to about
    // 0.5248, well inside the tolerance.
    EXPECT_NEAR(halfway->finerFractionCompleted, 0.05 + 0.95 / 2, 0.001);
    EXPECT_EQ(halfway->fractionCompleted, 0.0);
}

TEST(StorageScannerTests, CancellingAScanReadOnSeveralThreadsStopsAtOnce)
{
    Scan scan;
    buildUnevenTree(scan);
    std::stop_source stop;
    std::vector<StorageScanProgress> reports;
    std::optional<std::size_t> stoppedAt;
    auto configuration = StorageScanner::Configuration::make(1000, 1);
    configuration.readingThreads = 4;
    const auto report = scan.run(
        {location(scan.path(cache)), location(scan.path("home/tester/other"))}, configuration,
        [&](const StorageScanProgress& progress) {
            reports.push_back(progress);
            // The slash after f3 keeps f30 to f39 from matching. stoppedAt is set on the first
            // match and holds the number of reports so far, this one included, so the check below
            // can count what follows.
            if (!stoppedAt && progress.currentURL && progress.currentURL->path().starts_with(scan.path(cache + "big/f3/"))) {
                stoppedAt = reports.size();
                stop.request_stop();
            }
        },
        stop.get_token());

    ASSERT_TRUE(stoppedAt.has_value());
    // The child being walked gets its after-child report, the location its end; nothing follows.
    EXPECT_EQ(reports.size(), *stoppedAt + 2);
    EXPECT_EQ(reports.back().currentURL->path(), scan.path(cache).substr(0, scan.path(cache).size() - 1));
    EXPECT_EQ(reports.back().completedLocations, 1);
    // big was being walked when the stop came, so it must not be proposed on a partial count.
    EXPECT_EQ(sizesByPath(report).count(scan.path(cache + "big")), 0u);
}
