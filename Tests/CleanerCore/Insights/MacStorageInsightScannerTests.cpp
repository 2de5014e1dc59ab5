/*
 * Runs the whole scanner over fixture homes, both Linux and macOS, and checks the report together
 * with the rules on what may be cleaned up. A test builds its tree, sets configuration and
 * environment on the fixture, and then calls scanner(), which takes the fields as they stand at
 * that moment. Scanning and cleanup are tested side by side because they differ: a folder can be
 * walked and reported while nothing in it may be removed. The later tests cover truncation flags,
 * cancellation, refusals and Trash folders.
 */
#include "CleanerCore/Insights/MacStorageInsightScanner.h"
#include "CleanerCore/Scanning/StorageScannerSkipReason.h"
#include "InsightTestSupport.h"

#include <gtest/gtest.h>

using namespace CleanerCore;
using namespace InsightTestSupport;

namespace {

// Twice the one-day limit used below, so files of this age clearly count as old enough for review.
constexpr double twoDays = 2 * 86400;

// The marked value lets a test see that the snapshot in a report came from the function given to
// the scanner and not from a live reading.
SystemResourceSnapshot markedSnapshot()
{
    SystemResourceSnapshot snapshot;
    snapshot.memoryPressure = "Moderate";
    return snapshot;
}

struct ScannerFixture : InsightFixture {
    // A new scanner is made on each call, so changes to the configuration or environment must come
    // before it.
    MacStorageInsightScanner scanner() const
    {
        return MacStorageInsightScanner(home, fileSystem, configuration, environment, markedSnapshot);
    }
};

// Names come out in the report's own order, largest folder first, so comparing them checks the
// sorting too.
std::vector<std::string> displayNames(const MacStorageInsightReport& report)
{
    std::vector<std::string> names;
    for (const auto& item : report.heatmapItems)
        names.push_back(item.displayName);
    return names;
}

std::vector<std::string> fileNames(const std::vector<FileInsight>& files)
{
    std::vector<std::string> names;
    for (const auto& file : files)
        names.push_back(file.displayName);
    return names;
}

}  // namespace

TEST(MacStorageInsightScannerTests, ScansTheUserFoldersOfAFixtureHome)
{
    ScannerFixture f;
    f.configuration = Configuration::make(1, 1, 86400, 8000, 250, 250, 500, 536870912, 1073741824);
    // ageSeconds applies to the file just before it in the chain. recent.bin has no such call and
    // so remains newly written, which makes it the one file the age rule holds back.
    f.tree.fileWithContents(f.inHome(".config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n")
        .file(f.inHome("Dokumente/report.pdf"), 100000).ageSeconds(twoDays)
        .file(f.inHome("Dokumente/Setup.pkg"), 8192).ageSeconds(twoDays)
        .file(f.inHome("Downloads/old.iso"), 60000).ageSeconds(twoDays)
        .file(f.inHome("Downloads/recent.bin"), 30000)
        .file(f.inHome(".local/share/app/data"), 20000).ageSeconds(twoDays)
        .file(f.inHome("Music/song"), 5000).ageSeconds(twoDays)
        .directory(f.inHome("Desktop"))
        .directory(f.inHome("Pictures"))
        .directory(f.inHome("Documents"));  // not a user folder here: the user-dirs file moved it
    const auto report = f.scanner().scan();

    // The folders with files come by size, and the empty Desktop and Pictures follow in the order
    // the scanner visits them. Documents is missing because the user-dirs file names Dokumente in
    // its place.
    EXPECT_EQ(displayNames(report), (std::vector<std::string>{"~/Dokumente", "~/Downloads", "~/.local/share",
                                                              "~/Music", "~/Desktop", "~/Pictures"}));
    EXPECT_EQ(report.heatmapItems[1].id, f.homePath("Downloads"));
    // The count covers both downloads, although recent.bin is held back from the review lists: the
    // age rule does not change the map.
    EXPECT_EQ(report.heatmapItems[1].itemCount, 2);
    // At 30000 bytes recent.bin would stand between old.iso and data if it were not held back.
    EXPECT_EQ(fileNames(report.largeFiles),
              (std::vector<std::string>{"report.pdf", "old.iso", "data", "Setup.pkg", "song"}));
    EXPECT_EQ(report.largeFiles[0].detail, "Large file");
    EXPECT_EQ(report.largeFiles[0].id, "largeFile:" + f.homePath("Dokumente/report.pdf"));
    EXPECT_EQ(fileNames(report.downloadFiles), (std::vector<std::string>{"old.iso"}));
    EXPECT_EQ(report.downloadFiles[0].detail, "Downloads item");
    EXPECT_EQ(report.downloadFiles[0].safety, CleanupSafety::caution);
    EXPECT_EQ(fileNames(report.securityFindings), (std::vector<std::string>{"old.iso", "Setup.pkg"}));
    EXPECT_TRUE(report.duplicateGroups.empty());
    // The recent file is in both review passes but reported once.
    ASSERT_EQ(report.skippedItems.size(), 1u);
    EXPECT_EQ(report.skippedItems[0], SkippedItem::make(f.homeURL("Downloads/recent.bin"), "Recently modified"));
    EXPECT_FALSE(report.isTruncated);
    EXPECT_EQ(report.systemSnapshot.memoryPressure, "Moderate");

    const auto locations = MacStorageInsightScanner::allowedCleanupLocations(f.home, f.fileSystem, f.environment);
    std::vector<ScanLocation> expected;
    // The data folder is scanned but is not among the cleanup locations, and these follow the
    // scanner's folder order, not the size order of the map.
    for (const auto* name : {"Downloads", "Desktop", "Dokumente", "Pictures", "Music"})
        expected.push_back(ScanLocation::make(f.homeURL(name, true), CleanupCategory::customFolder,
                                              std::string("~/") + name, ScanDepth::immediateChildren, false,
                                              CleanupSafety::manualReview, 0, false, false, std::nullopt));
    EXPECT_EQ(locations, expected);
    // The trailing slash shows that the location is a directory URL.
    EXPECT_EQ(locations[0].rootURL.absoluteString(), "file://" + Platform::percentEncodePath(f.homePath("Downloads")) + "/");

    const auto allowed = [&](const std::string& relative) {
        return MacStorageInsightScanner::isCleanupAllowed(f.homeURL(relative), f.home, f.fileSystem, f.environment);
    };
    // Something inside a location may be cleaned up, but the location itself may not, and neither
    // may anything in the data folder or in the Documents folder that was moved away.
    EXPECT_TRUE(allowed("Downloads/old.iso"));
    EXPECT_TRUE(allowed("Dokumente/report.pdf"));
    EXPECT_FALSE(allowed(".local/share/app/data"));
    EXPECT_FALSE(allowed("Downloads"));
    EXPECT_FALSE(allowed("Documents/x"));
}

TEST(MacStorageInsightScannerTests, TheRecentCapMarksTheReportTruncatedInstead)
{
    ScannerFixture f;
    // The sixth argument allows no recent files to be listed, so a single one is already too many.
    // It sets the truncation flag and leaves no skipped entry.
    f.configuration = Configuration::make(1, 1, 86400, 8000, 250, 0, 500, 536870912, 1073741824);
    f.tree.file(f.inHome("Downloads/recent.bin"), 30000).file(f.inHome("Downloads/undated-old"), 10).ageSeconds(twoDays);
    const auto report = f.scanner().scan();
    EXPECT_TRUE(report.skippedItems.empty());
    EXPECT_TRUE(report.isTruncated);
    // The file does have a date, two days back, and passes the one-day limit.
    EXPECT_EQ(fileNames(report.downloadFiles), (std::vector<std::string>{"undated-old"}));
}

// A duplicate search that stopped early (a budget spent, a length sampled) left copies
// unlooked-for, and the report says it is partial; the list cut to its length is the duplicates'
// own flag alone: nothing went unread. Stored, a report keeps both flags as they were.
TEST(MacStorageInsightScannerTests, OnlyADuplicateSearchStoppedEarlyMarksTheReportPartial)
{
    struct Case {
        const char* name;
        int pairs;                   // of distinct contents and lengths
        int copiesOfOne;             // of one more content, all of one length
        std::int64_t hashFiles;      // the scan's full-hash budget in files
        bool duplicatesTruncated;
        bool isTruncated;
    };
    // The list holds 20 groups, so 21 pairs cut it while every file was still read. Three pairs
    // are six files to hash against a budget of four, and 21 copies of one length exceed the
    // sample; in both cases the search really stopped early.
    const Case cases[] = {
        {"every group listed", 20, 0, 500, false, false},
        {"more groups than the list holds", 21, 0, 500, true, false},
        {"the hash budget spent", 3, 0, 4, true, true},
        {"a length with more copies than are sampled", 0, 21, 500, true, true},
    };
    for (const Case& c : cases) {
        ScannerFixture f;
        // A large file limit of 1 GiB and an age limit of 0 keep the review lists out of it, so a
        // truncation flag can only come from the duplicate search.
        f.configuration = Configuration::make(1 << 30, 1, 0, 8000, 20, 250, c.hashFiles, 536870912, 1073741824);
        for (int index = 0; index < c.pairs; ++index) {
            // Each pair has its own length, from 100 bytes upwards, and its own letter, so files
            // of different pairs never match.
            const std::string contents(static_cast<std::size_t>(100 + index), static_cast<char>('a' + index));
            f.tree.fileWithContents(f.inHome("Documents/a" + std::to_string(index)), contents)
                .fileWithContents(f.inHome("Downloads/b" + std::to_string(index)), contents);
        }
        for (int copy = 0; copy < c.copiesOfOne; ++copy)
            f.tree.fileWithContents(f.inHome("Pictures/c" + std::to_string(copy)), std::string(4000, 'z'));
        const auto report = f.scanner().scan();
        EXPECT_EQ(report.duplicatesTruncated, c.duplicatesTruncated) << c.name;
        EXPECT_EQ(report.isTruncated, c.isTruncated) << c.name;
        // Both flags must survive being stored, including the case where only duplicatesTruncated
        // is set.
        const auto stored = nlohmann::json(report).get<MacStorageInsightReport>();
        EXPECT_EQ(stored.duplicatesTruncated, c.duplicatesTruncated) << c.name;
        EXPECT_EQ(stored.isTruncated, c.isTruncated) << c.name;
    }
    // A report stored before the duplicates had a flag of their own reads with none.
    ScannerFixture f;
    auto old = nlohmann::json(f.scanner().scan());
    old["isTruncated"] = true;
    // The key is optional when read, unlike the nine that every stored report must have; erasing
    // it does nothing if it was not written.
    old.erase("duplicatesTruncated");
    const auto read = old.get<MacStorageInsightReport>();
    EXPECT_TRUE(read.isTruncated);
    EXPECT_FALSE(read.duplicatesTruncated);
}

TEST(MacStorageInsightScannerTests, MacFoldersAndEmptyHomes)
{
    TestSupport::FixtureTree tree;
    const auto environment = tree.environment(Platform::PlatformKind::macOS);
    const auto home = Platform::FileURL::fileURLWithPath(environment.homeDirectory, true);
    const auto& fileSystem = Platform::systemFileSystem();
    const MacStorageInsightScanner scanner(home, fileSystem, Configuration::standard(), environment, markedSnapshot);

    // None of the user folders exists yet. Missing folders are left out without a skipped entry,
    // so the report is simply empty.
    auto report = scanner.scan();
    EXPECT_TRUE(report.heatmapItems.empty());
    EXPECT_TRUE(report.largeFiles.empty() && report.skippedItems.empty());

    for (const auto* name : {"Downloads", "Desktop", "Documents", "Pictures", "Music", "Library/Application Support",
                             "Library/Developer"})
        tree.directory("Users/tester/" + std::string(name));
    tree.file("Users/tester/Library/Developer/big", 50000);
    // The same scanner object finds the folders made since its first scan, so it looks for them on
    // each scan and not once when it is built.
    report = scanner.scan();
    // The 50000-byte file puts Library/Developer first; the other six are empty and keep the order
    // in which they are visited.
    EXPECT_EQ(displayNames(report), (std::vector<std::string>{"~/Library/Developer", "~/Downloads", "~/Desktop",
                                                              "~/Documents", "~/Pictures", "~/Music",
                                                              "~/Library/Application Support"}));
    // Seven folders are scanned but five may be cleaned: the two under Library are for reporting
    // only.
    EXPECT_EQ(MacStorageInsightScanner::allowedCleanupLocations(home, fileSystem, environment).size(), 5u);
    EXPECT_FALSE(MacStorageInsightScanner::isCleanupAllowed(
        Platform::FileURL::fileURLWithPath(environment.homeDirectory + "/Library/Developer/big"), home, fileSystem,
        environment));
}

TEST(MacStorageInsightScannerTests, ACancelledScanStillReturnsAReport)
{
    ScannerFixture f;
    f.tree.file(f.inHome("Downloads/a"), 10);
    std::stop_source source;
    // The stop is requested before the scan begins, so no folder is walked. The report then has an
    // empty map and no truncation flag, yet it still carries the snapshot.
    source.request_stop();
    const auto report = f.scanner().scan(source.get_token());
    EXPECT_TRUE(report.heatmapItems.empty());
    EXPECT_FALSE(report.isTruncated);
    EXPECT_EQ(report.systemSnapshot.memoryPressure, "Moderate");
}

TEST(MacStorageInsightScannerTests, CleanupAllowanceRefusals)
{
    ScannerFixture f;
    f.tree.file(f.inHome("Downloads/plain"), 10)
        .file(f.inHome("Downloads/Library/Keychains/login.keychain-db"), 10)
        .file(f.inHome("elsewhere/target"), 10)
        .link(f.inHome("Downloads/link"), f.homePath("elsewhere/target"))
        .file(f.inHome("outside/file"), 10);
    const auto locations = MacStorageInsightScanner::allowedCleanupLocations(f.home, f.fileSystem, f.environment);
    // The allowance is built once from the locations and then asked about each path, whereas
    // isCleanupAllowed answers for a single path in one call.
    const auto allowance = MacStorageInsightScanner::cleanupAllowance(locations, f.fileSystem, f.environment);
    struct Case {
        const char* path;
        bool allowed;
    };
    // Lying inside Downloads is not enough: the keychain and the link are both there and are still
    // refused. The link points to a file outside the allowed folders.
    const Case cases[] = {
        {"Downloads/plain", true},
        {"Downloads/Library/Keychains/login.keychain-db", false},  // protected user data
        {"Downloads/link", false},                                 // refused by the path gate
        {"outside/file", false},
        {"Downloads", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(allowance.allows(f.homeURL(c.path), f.fileSystem), c.allowed) << c.path;
}

TEST(MacStorageInsightScannerTests, NothingInATrashIsListedSizedOrMatched)
{
    // The home Trash follows the data folder, wherever XDG_DATA_HOME puts it.
    for (const std::string dataHome : {".local/share", "data"}) {
        SCOPED_TRACE(dataHome);
        ScannerFixture f;
        f.configuration = smallLimits();
        // Must be set before the scanner is made, as the place of the home Trash is taken from it.
        f.environment.dataHome = f.homePath(dataHome);
        const auto trash = dataHome + "/Trash";
        const std::string photo(9000, 'p');
        // The music folder is placed inside the Trash, so the Trash is also reached as a scan root
        // of its own and not just from the data folder above it.
        f.tree.fileWithContents(f.inHome(".config/user-dirs.dirs"), "XDG_MUSIC_DIR=\"$HOME/" + trash + "/files\"\n")
            .fileWithContents(f.inHome("Downloads/photo.jpg"), photo)
            .fileWithContents(f.inHome(trash + "/files/photo.jpg"), photo)
            .file(f.inHome(trash + "/files/big.deb"), 70000)
            .fileWithContents(f.inHome(trash + "/info/big.deb.trashinfo"), "[Trash Info]\n")
            .fileWithContents(f.inHome("Downloads/.Trash-1000/files/photo.jpg"), photo)
            .file(f.inHome(dataHome + "/app/state"), 10);
        const auto report = f.scanner().scan();

        // big.deb would lead this list with 70000 bytes if the Trash were read. The photo exists
        // three times, but only one copy lies outside a Trash, so no group forms either.
        EXPECT_EQ(fileNames(report.largeFiles), (std::vector<std::string>{"photo.jpg", "state"}));
        EXPECT_EQ(fileNames(report.downloadFiles), std::vector<std::string>{"photo.jpg"});
        EXPECT_TRUE(report.duplicateGroups.empty());
        EXPECT_TRUE(report.securityFindings.empty());
        EXPECT_TRUE(report.skippedItems.empty());
        int checkedFolders = 0;
        for (const auto& item : report.heatmapItems) {
            if (item.displayName == "~/" + dataHome) {
                ++checkedFolders;
                EXPECT_EQ(item.itemCount, 2);  // app and its file
                // The map counts allocated disk space, so the 10-byte file is compared by its
                // blocks and not by its length.
                EXPECT_EQ(item.sizeBytes, allocatedBytes(f.homePath(dataHome + "/app/state")));
            } else if (item.displayName == "~/" + trash + "/files") {
                ++checkedFolders;
                EXPECT_EQ(item.itemCount, 0);  // a user folder set inside the Trash is not walked
            }
        }
        // The checks in the loop run only for folders that are present; the count makes sure that
        // both were found and the loop did not pass by matching nothing.
        EXPECT_EQ(checkedFolders, 2);
    }
}
