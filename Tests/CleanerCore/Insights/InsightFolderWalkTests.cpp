/*
 * Builds small file trees, walks one root folder and checks the records, item count, byte sum,
 * truncation flag and skipped list that come back. The fixture keeps the package cache, the
 * remaining budget and the skipped list, so a second walk on it starts from what the first one
 * left. Errors are injected per operation and path before the walk starts, and a changed
 * configuration must also be in place by then.
 */
#include "CleanerCore/Insights/InsightFolderWalk.h"
#include "CleanerCore/Scanning/StorageScannerSkipReason.h"
#include "InsightTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace CleanerCore;
using namespace InsightTestSupport;
using Platform::FileOperation;

namespace {

struct WalkFixture : InsightFixture {
    PackageInventoryCache cache;
    std::int64_t budget = 0;
    std::vector<SkippedItem> skipped;

    ScanResult walk(const std::string& root)
    {
        // Zero stands for "not set", so a later walk continues with what is left, but one that
        // follows a fully spent budget would start with a fresh one.
        if (budget == 0)
            budget = configuration.maximumVisitedItemsPerRoot;
        // The this-> is needed: the new local is already in scope in its own initializer and hides
        // the method.
        const auto context = this->context();
        return InsightFolderWalk(context).scanRoot(homeURL(root, true), cache, budget, skipped);
    }
};

// Keeps the walk's order and marks folders with a slash, so one comparison checks order, names and
// whether a package became a single record.
std::vector<std::string> recordPaths(const ScanResult& result)
{
    std::vector<std::string> paths;
    for (const auto& record : result.records)
        paths.push_back(record.url.lastPathComponent() + (record.isDirectory ? "/" : ""));
    return paths;
}

}  // namespace

TEST(InsightFolderWalkTests, SizesFilesAndLeavesOutWhatHoldsNoBytes)
{
    WalkFixture f;
    // The link's target is the largest file and lies outside the root, so following the link would
    // show up in both the records and the byte sum.
    f.tree.file(f.inHome("Downloads/a.bin"), 5000)
        .file(f.inHome("Downloads/Projects/b.txt"), 10)
        .file(f.inHome("Downloads/empty"), 0)
        .file(f.inHome("Downloads/.hidden"), 9000)
        .file(f.inHome("Downloads/.cache/c"), 9000)
        .file(f.inHome("elsewhere/large"), 500000)
        .link(f.inHome("Downloads/link"), f.homePath("elsewhere/large"))
        .socket(f.inHome("Downloads/sock"));
    const auto result = f.walk("Downloads");
    // Upper case sorts before lower case in byte order, so Projects is entered before a.bin is
    // reached. The empty file and the socket are counted but give no record.
    EXPECT_EQ(recordPaths(result), (std::vector<std::string>{"b.txt", "a.bin"}));
    // a.bin, Projects, b.txt, empty, sock; the link and hidden items are not items.
    EXPECT_EQ(result.itemCount, 5);
    // The total adds allocated sizes, not the 5000 and 10 bytes written.
    EXPECT_EQ(result.byteSize,
              allocatedBytes(f.homePath("Downloads/a.bin")) + allocatedBytes(f.homePath("Downloads/Projects/b.txt")));
    EXPECT_FALSE(result.isTruncated);
    EXPECT_TRUE(f.skipped.empty());
    const auto& file = result.records[1];
    EXPECT_EQ(file.logicalSizeBytes, 5000);
    EXPECT_EQ(file.allocatedSizeBytes, allocatedBytes(f.homePath("Downloads/a.bin")));
    EXPECT_EQ(file.url.path(), f.homePath("Downloads/a.bin"));
    EXPECT_TRUE(file.lastModified);
}

TEST(InsightFolderWalkTests, RootReachedThroughALinkIsRefused)
{
    WalkFixture f;
    f.tree.file(f.inHome("real/a"), 10).link(f.inHome("Downloads"), f.homePath("real"));
    const auto result = f.walk("Downloads");
    EXPECT_TRUE(result.records.empty());
    EXPECT_EQ(result.itemCount, 0);
    EXPECT_FALSE(result.isTruncated);
    ASSERT_EQ(f.skipped.size(), 1u);
    EXPECT_EQ(f.skipped[0].url.path(), f.homePath("Downloads"));
    // The skipped item carries the path that was asked for, while its reason names the folder the
    // link leads to.
    EXPECT_NE(f.skipped[0].reason.find(f.homePath("real")), std::string::npos) << f.skipped[0].reason;
}

TEST(InsightFolderWalkTests, StopsAtTheVisitLimitWithoutASkippedItem)
{
    WalkFixture f;
    // One byte each, because an empty file would be counted without giving a record and the two
    // figures below would differ.
    for (int index = 0; index < 10000; ++index)
        f.tree.file(f.inHome("Documents/f" + std::to_string(index)), 1);
    const auto result = f.walk("Documents");
    EXPECT_EQ(result.itemCount, 8000);
    EXPECT_EQ(result.records.size(), 8000u);
    // Reaching the limit is reported only through this flag; the 2000 files left over are not
    // listed as skipped.
    EXPECT_TRUE(result.isTruncated);
    EXPECT_TRUE(f.skipped.empty());
}

TEST(InsightFolderWalkTests, PackagesAndReviewFoldersAreSizedWholeOnce)
{
    WalkFixture f;
    f.tree.file(f.inHome("Downloads/Tool.app/a"), 10)
        .file(f.inHome("Downloads/Tool.app/b"), 20)
        .file(f.inHome("Downloads/Tool.app/c"), 30)
        .file(f.inHome("Downloads/keygen/inner/x"), 40)
        .file(f.inHome("Downloads/Photos.photoslibrary/db"), 50)
        .file(f.inHome("Downloads/Projects/y"), 60);
    const auto bytesOf = [&](std::initializer_list<const char*> names) {
        std::int64_t total = 0;
        for (const auto* name : names)
            total += allocatedBytes(f.homePath(std::string("Downloads/") + name));
        return total;
    };
    const auto result = f.walk("Downloads");

    const auto tool = bytesOf({"Tool.app/a", "Tool.app/b", "Tool.app/c"});
    const auto keygen = bytesOf({"keygen/inner/x"});
    // Names in byte order: Projects is entered, so y comes before Tool.app.
    EXPECT_EQ(recordPaths(result), (std::vector<std::string>{"y", "Tool.app/", "keygen/"}));
    const auto& bundle = result.records[1];
    // A package record takes the larger of its summed contents and the folder's own allocated
    // size, and uses that figure as its logical size too.
    EXPECT_EQ(bundle.allocatedSizeBytes, std::max(tool, allocatedBytes(f.homePath("Downloads/Tool.app"))));
    EXPECT_EQ(bundle.logicalSizeBytes, bundle.allocatedSizeBytes);
    EXPECT_TRUE(bundle.isDirectory);
    // Photos library 1 + 1, Projects 1 + 1, Tool.app 1 + 3, keygen 1 + 2 (inner and x).
    EXPECT_EQ(result.itemCount, 11);
    EXPECT_EQ(result.byteSize, tool + keygen + bytesOf({"Photos.photoslibrary/db", "Projects/y"}));
    // Tool.app, keygen and the photo library are cached; Projects is an ordinary folder and is
    // not.
    EXPECT_EQ(f.cache.size(), 3u);

    // A second walk over the same packages uses the cache and spends no budget.
    const auto budget = f.budget;
    const auto again = f.walk("Downloads");
    EXPECT_EQ(f.budget, budget);
    EXPECT_EQ(again.byteSize, result.byteSize);
    // The count is again 11, so items inside cached packages still count although they are not
    // visited again.
    EXPECT_EQ(again.itemCount, result.itemCount);
}

TEST(InsightFolderWalkTests, ASpentPackageBudgetLeavesLaterPackagesEmptyAndTruncated)
{
    WalkFixture f;
    f.configuration = Configuration::make(1, 1, 0, 128, 20, 0, 1, 1, 1);
    for (int index = 0; index < 130; ++index)
        f.tree.file(f.inHome("Desktop/A.app/f" + std::to_string(index)), 1);
    // B.app sorts after A.app, whose 130 files have used up the budget by the time B.app is
    // reached.
    f.tree.file(f.inHome("Desktop/B.app/f"), 1).file(f.inHome("Desktop/plain"), 1);
    const auto result = f.walk("Desktop");
    EXPECT_EQ(f.cache.at(f.homePath("Desktop/A.app")).itemCount, 128);
    EXPECT_TRUE(f.cache.at(f.homePath("Desktop/A.app")).isTruncated);
    // The package that got no budget is still cached, as an empty inventory marked truncated.
    EXPECT_EQ(f.cache.at(f.homePath("Desktop/B.app")), (PackageInventory{0, 0, true}));
    EXPECT_TRUE(result.isTruncated);
    // Three entries directly on the Desktop plus the 128 counted inside A.app.
    EXPECT_EQ(result.itemCount, 3 + 128);
    EXPECT_TRUE(f.skipped.empty());
}

TEST(InsightFolderWalkTests, UnreadableItemsBecomeSkippedItemsInWalkOrder)
{
    WalkFixture f;
    f.tree.file(f.inHome("Music/a"), 10)
        .file(f.inHome("Music/b.pkg/x"), 10)
        .file(f.inHome("Music/c.app/y"), 10)
        .file(f.inHome("Music/d/z"), 10)
        .file(f.inHome("Music/e"), 10);
    // The four failures hit different stages: the status of a plain file, listing a folder,
    // opening a package, and the status of a file inside a package.
    f.fileSystem.fail(FileOperation::statusAt, f.homePath("Music/a"), EIO);
    f.fileSystem.fail(FileOperation::forEachEntry, f.homePath("Music/d"), EACCES);
    f.fileSystem.fail(FileOperation::openDirectory, f.homePath("Music/b.pkg"), EACCES);
    f.fileSystem.fail(FileOperation::statusAt, f.homePath("Music/c.app/y"), EIO);
    const auto result = f.walk("Music");

    std::vector<std::pair<std::string, std::string>> skipped;
    for (const auto& item : f.skipped)
        skipped.emplace_back(item.url.path(), item.reason);
    EXPECT_EQ(skipped, (std::vector<std::pair<std::string, std::string>>{
                           {f.homePath("Music/a"), std::strerror(EIO)},
                           {f.homePath("Music/b.pkg"), "Could not enumerate package"},
                           {f.homePath("Music/c.app/y"), std::strerror(EIO)},
                           {f.homePath("Music/d"), std::strerror(EACCES)},
                       }));
    // Both packages keep their record although none of their contents could be sized; the plain
    // file and the ordinary folder give none.
    EXPECT_EQ(recordPaths(result), (std::vector<std::string>{"b.pkg/", "c.app/", "e"}));

    // Walks append to this list, so the earlier entries must go before the size check below.
    f.skipped.clear();
    f.fileSystem.fail(FileOperation::openDirectory, f.homePath("Pictures"), EACCES);
    f.tree.directory(f.inHome("Pictures"));
    EXPECT_TRUE(f.walk("Pictures").records.empty());
    ASSERT_EQ(f.skipped.size(), 1u);
    // A root that cannot be opened gets this fixed reason, not the system's error text.
    EXPECT_EQ(f.skipped[0].reason, StorageScannerSkipReason::couldNotEnumerateFolder);
}

TEST(InsightFolderWalkTests, CancelledWalkReturnsWhatItCountedUntruncated)
{
    WalkFixture f;
    f.tree.file(f.inHome("Videos/a"), 10).file(f.inHome("Videos/b"), 10);
    std::stop_source source;
    source.request_stop();
    // walk() builds its context without a stop token, so this test calls scanRoot itself and has
    // to set the budget by hand.
    const auto context = f.context(source.get_token());
    f.budget = 128;
    const auto result = InsightFolderWalk(context).scanRoot(f.homeURL("Videos", true), f.cache, f.budget, f.skipped);
    EXPECT_EQ(result.itemCount, 0);
    // Cancelling is kept apart from reaching a limit: the truncation flag stays false.
    EXPECT_FALSE(result.isTruncated);
}
