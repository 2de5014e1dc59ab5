/*
 * Runs real cleans on temporary home folders and checks the outcome records, the Trash and the
 * files left behind. A test builds a tree, records candidates from it, often changes something,
 * then cleans and compares. Where the change must land in the middle of a clean, a fault-injecting
 * file system runs a hook before a chosen operation or makes it fail. Together the tests pin down
 * the checks before a move, the order in which refusals are found, and what a replaced folder,
 * item or Trash leads to.
 */
#include "CleaningFixture.h"

#include "CleanerCore/Cleaning/CleaningService.h"
#include "CleanerCore/Safety/CleaningError.h"
#include "Platform/FileSystem/FaultInjectingFileSystem.h"
#include "Support/ScratchVolume.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <utility>

using namespace CleaningTestSupport;
using Platform::FaultInjectingFileSystem;
using Platform::FileOperation;
using TestSupport::FixtureTree;
using TestSupport::ScratchVolume;

namespace {

const Platform::FileSystem& fs = Platform::systemFileSystem();

// A scanned home cache folder with the policy and locations a scan of it hands to a clean.
struct ScannedCache {
    // Declared first because environment and root below are initialised from it, and members are
    // initialised in the order of their declaration.
    FixtureTree tree;
    Platform::PlatformEnvironment environment = tree.environment();
    std::string root = tree.path("home/tester/.cache");
    std::vector<ScanLocation> locations;
    CleanupEligibilityPolicy policy;

    explicit ScannedCache(const std::function<void(FixtureTree&)>& build, int budget = 100,
                          bool includesHiddenFiles = true)
    {
        tree.directory("home/tester/.cache");
        build(tree);
        locations = {location(root, includesHiddenFiles)};
        // Made last, once the tree is built: a root replaced after this point is refused, as the
        // "replaced root" case shows. The policy reads through the real file system even when the
        // clean itself is given a faulty one.
        policy = CleanupEligibilityPolicy(locations, fs, environment, budget);
    }
    std::string path(const std::string& relative) const { return root + "/" + relative; }
    std::string trashFiles() const { return environment.homeTrash() + "/files"; }

    // A file system that asks `stop` to stop the clean as it is about to open the folder at `path`.
    static void stopOnOpening(FaultInjectingFileSystem& faulty, FileOperation opening, const std::string& path,
                              std::stop_source& stop)
    {
        // The path is copied because the hook outlives this call. The stop source is held by
        // reference and must outlive the clean.
        faulty.before(opening, [&stop, path](const std::string& opened) {
            if (opened == path)
                stop.request_stop();
        });
    }

    // Passes the current policy and locations, so a test may replace the policy between building
    // the tree and cleaning.
    CleanResult clean(const std::vector<CleanupCandidate>& candidates, const Platform::FileSystem& fileSystem = fs,
                      CleaningMode mode = CleaningMode::moveToTrash, std::stop_token stop = {}) const
    {
        return CleaningService(fileSystem, environment).clean(candidates, locations, mode, policy, std::move(stop));
    }
};

}  // namespace

TEST(CleaningServiceTests, MovesEachItemIntoTheHomeTrashAndRecordsWhereItWent)
{
    ScannedCache scan([](FixtureTree& tree) {
        tree.file("home/tester/.cache/app/data/blob", 300).file("home/tester/.cache/log.txt", 40);
    });
    const auto result = scan.clean({scanned(scan.path("app")), scanned(scan.path("log.txt"))});
    // The message indexes the first failure, which is fine because a streamed message is evaluated
    // just when the assertion fails.
    ASSERT_TRUE(result.failedItems.empty()) << result.failedItems[0].reason.storedText();
    ASSERT_EQ(result.cleanedItems.size(), 2u);
    EXPECT_FALSE(result.wasCancelled);
    for (const auto& item : result.cleanedItems) {
        const auto name = item.candidate.url.lastPathComponent();
        EXPECT_EQ(item.destinationURL->path(), scan.trashFiles() + "/" + name);
        EXPECT_EQ(item.restoreSourceRootURL->path(), scan.trashFiles());
        // The recorded identity must match what now lies in the Trash, since a restore compares
        // against it.
        EXPECT_EQ(item.restoreSourceIdentity, FileResourceIdentity::captureIfAvailable(*item.destinationURL, fs));
        EXPECT_TRUE(item.hasRecordedRestoreIdentity());
        EXPECT_FALSE(fs.exists(item.candidate.url.path()));
        const auto info = fs.readFile(scan.environment.homeTrash() + "/info/" + name + ".trashinfo", 4096);
        ASSERT_TRUE(info.ok()) << name;
        // The info file stores the original path percent-encoded, so the expected line is encoded
        // the same way.
        EXPECT_NE(info->find("Path=" + Platform::percentEncodePath(item.candidate.url.path()) + "\n"),
                  std::string::npos);
    }
    EXPECT_EQ(scan.tree.read("home/tester/.local/share/Trash/files/app/data/blob"), std::string(300, 'x'));
    // The folder counts with the size its candidate recorded, which is that of the directory
    // itself and not the 300 bytes inside it; the log adds its 40.
    EXPECT_EQ(result.reclaimedBytes(), result.cleanedItems[0].candidate.sizeBytes + 40);
}

TEST(CleaningServiceTests, ANameClashInTheTrashGetsAUniqueNameAndOverwritesNothing)
{
    // The older x in the Trash has no info file, so the clash can be noticed from the files folder
    // alone. The first x then becomes x_2, and the second finds x and x_2 taken and becomes x_3.
    ScannedCache scan([](FixtureTree& tree) {
        tree.fileWithContents("home/tester/.cache/a/x", "first").fileWithContents("home/tester/.cache/b/x", "second");
        tree.fileWithContents("home/tester/.local/share/Trash/files/x", "older").directory(
            "home/tester/.local/share/Trash/info");
    });
    const auto result = scan.clean({scanned(scan.path("a/x")), scanned(scan.path("b/x"))});
    ASSERT_EQ(result.cleanedItems.size(), 2u);
    EXPECT_EQ(result.cleanedItems[0].destinationURL->path(), scan.trashFiles() + "/x_2");
    EXPECT_EQ(result.cleanedItems[1].destinationURL->path(), scan.trashFiles() + "/x_3");
    EXPECT_EQ(scan.tree.read("home/tester/.local/share/Trash/files/x"), "older");
    EXPECT_EQ(scan.tree.read("home/tester/.local/share/Trash/files/x_2"), "first");
    EXPECT_EQ(scan.tree.read("home/tester/.local/share/Trash/files/x_3"), "second");
}

// Each case changes something after the scan, or starts from something a clean must not touch, and
// expects one failure with an exact reason and a tree that is the same before and after.
TEST(CleaningServiceTests, RefusalsLeaveTheTreeByteIdentical)
{
    struct Case {
        const char* name;
        std::function<void(FixtureTree&)> build;
        // Changes the tree after the scan and returns the candidate the scan recorded.
        std::function<CleanupCandidate(ScannedCache&)> afterScan;
        // A function and not a string, because the paths in the reason depend on the temporary
        // tree made for the case.
        std::function<std::string(const ScannedCache&)> expectedReason;
        int budget = 100;
    };
    const double base = 1700000000;
    // d/a/b/c/<leaf> with every item dated `base`, so that only what happens after the scan is new.
    const auto deepTree = [&](const std::string& leaf) {
        // Captures by copy, as the returned builder runs after this call and its argument are
        // gone.
        return [=](FixtureTree& t) {
            t.fileWithContents("home/tester/.cache/d/a/b/c/" + leaf, "data");
            // Dates are set once the files exist, because creating an entry gives its folder a new
            // date. The iterator leaves out d itself, so d is dated separately below.
            for (const auto& entry : std::filesystem::recursive_directory_iterator(t.path("home/tester/.cache/d")))
                t.modificationTime(entry.path().string().substr(t.root().size() + 1), base);
            t.modificationTime("home/tester/.cache/d", base);
        };
    };
    const auto recentlyModified = [](const ScannedCache& s) {
        return CleaningError::cleanupCandidateRecentlyModified(s.path("d")).errorDescription();
    };
    const Case cases[] = {
        // Rewriting a file in place changes none of the folders above it: only reading the file
        // itself shows the change.
        {"a deep file rewritten in place", deepTree("f"),
         [](ScannedCache& s) {
             // Recorded before the change, so the candidate holds the old state. The same order is
             // kept by the other cases that alter the tree.
             auto recorded = scanned(s.path("d"));
             // Opened without truncation and overwritten with four bytes, so size and inode stay
             // the same and the file's date is the one thing that gives the change away.
             std::fstream(s.path("d/a/b/c/f"), std::ios::in | std::ios::out | std::ios::binary) << "DATA";
             return recorded;
         },
         recentlyModified},
        {"a deep folder renamed to a no-touch name", deepTree("keys/id"),
         [](ScannedCache& s) {
             auto recorded = scanned(s.path("d"));
             // The rename also gives the folder c a new date, yet the expected reason is the
             // no-touch name: that finding has to win over a recent date.
             std::filesystem::rename(s.path("d/a/b/c/keys"), s.path("d/a/b/c/.ssh"));
             return recorded;
         },
         [](const ScannedCache& s) { return CleaningError::protectedUserData(s.path("d/a/b/c/.ssh")).errorDescription(); }},
        {"a deep file swapped for a link out of the root", deepTree("f"),
         [](ScannedCache& s) {
             auto recorded = scanned(s.path("d"));
             // The link itself neither fails the walk nor counts for the date. Removing and adding
             // an entry gives c a new date, and this is what gets the item refused.
             std::filesystem::remove(s.path("d/a/b/c/f"));
             std::filesystem::create_symlink(s.tree.path("home/tester/outside"), s.path("d/a/b/c/f"));
             return recorded;
         },
         recentlyModified},
        {"identity changed", [](FixtureTree& t) { t.fileWithContents("home/tester/.cache/f", "same"); },
         [](ScannedCache& s) {
             auto recorded = scanned(s.path("f"));
             // The old file is kept as g until the new f exists, so that the new one cannot be
             // given the same inode number and pass for the original.
             std::filesystem::rename(s.path("f"), s.path("g"));
             s.tree.fileWithContents("home/tester/.cache/f", "same");
             std::filesystem::remove(s.path("g"));
             return recorded;
         },
         [](const ScannedCache& s) { return CleaningError::cleanupCandidateChanged(s.path("f")).errorDescription(); }},
        {"date moved by 1.5 s",
         [&](FixtureTree& t) { t.file("home/tester/.cache/d/inner").modificationTime("home/tester/.cache/d/inner", base).modificationTime("home/tester/.cache/d", base); },
         [&](ScannedCache& s) {
             auto recorded = scanned(s.path("d"));
             // The newest recorded date is base, so the difference is 1.5 s, just past the one
             // second that the next test shows to be accepted.
             s.tree.modificationTime("home/tester/.cache/d/inner", base + 1.5);
             return recorded;
         },
         [](const ScannedCache& s) {
             return CleaningError::cleanupCandidateRecentlyModified(s.path("d")).errorDescription();
         }},
        {"link candidate",
         [](FixtureTree& t) { t.file("home/tester/.cache/target").link("home/tester/.cache/link", "target"); },
         [](ScannedCache& s) { return scanned(s.path("link")); },
         [](const ScannedCache& s) { return CleaningError::symbolicLink(s.path("link")).errorDescription(); }},
        {"budget plus one",
         [](FixtureTree& t) { t.file("home/tester/.cache/d/a").file("home/tester/.cache/d/b").file("home/tester/.cache/d/.c"); },
         [](ScannedCache& s) { return scanned(s.path("d")); },
         [](const ScannedCache& s) {
             // The folder d holds a, b and the hidden .c, which makes three items against a budget
             // of 2.
             return CleaningError::cleanupValidationItemLimitExceeded(s.path("d")).errorDescription();
         },
         2},
        {"protected descendant", [](FixtureTree& t) { t.file("home/tester/.cache/d/x/.ssh/id_rsa"); },
         [](ScannedCache& s) { return scanned(s.path("d")); },
         [](const ScannedCache& s) { return CleaningError::protectedUserData(s.path("d/x/.ssh")).errorDescription(); }},
        {"replaced root", [](FixtureTree& t) { t.file("home/tester/.cache/f"); },
         [](ScannedCache& s) {
             auto recorded = scanned(s.path("f"));
             // The new root has the same path and holds a file of the same name. The reason is
             // that the path is not allowed, not that the candidate changed, so the root is judged
             // before the item.
             std::filesystem::rename(s.root, s.tree.path("home/tester/.cache-old"));
             s.tree.file("home/tester/.cache/f");
             return recorded;
         },
         [](const ScannedCache& s) { return CleaningError::pathNotAllowed(s.path("f")).errorDescription(); }},
        {"empty policy", [](FixtureTree& t) { t.file("home/tester/.cache/f"); },
         [](ScannedCache& s) {
             // A policy without locations allows no path at all.
             s.policy = CleanupEligibilityPolicy();
             return scanned(s.path("f"));
         },
         [](const ScannedCache& s) { return CleaningError::pathNotAllowed(s.path("f")).errorDescription(); }},
    };
    for (const auto& c : cases) {
        ScannedCache scan(c.build, c.budget);
        const auto candidate = c.afterScan(scan);
        // Taken after the case's own change and over the whole temporary tree, so that a Trash
        // folder or info file left by a refused clean would show as a difference too.
        const auto before = treeState(scan.tree.root());
        const auto result = scan.clean({candidate});
        EXPECT_TRUE(result.cleanedItems.empty()) << c.name;
        ASSERT_EQ(result.failedItems.size(), 1u) << c.name;
        EXPECT_EQ(result.failedItems[0].reason.storedText(), c.expectedReason(scan)) << c.name;
        EXPECT_FALSE(result.failedItems[0].destinationURL) << c.name;
        EXPECT_EQ(treeState(scan.tree.root()), before) << c.name;
    }
}

// The accepting side of two limits tested above. A date exactly 1.0 s newer passes, and a folder
// with two items passes a budget of 2. The two candidates hold three items between them, so the
// budget applies to each candidate and not to the whole clean.
TEST(CleaningServiceTests, DatesWithinOneSecondPassAndTheBudgetIsInclusive)
{
    const double base = 1700000000;
    ScannedCache scan(
        [&](FixtureTree& t) {
            t.file("home/tester/.cache/d/inner").modificationTime("home/tester/.cache/d/inner", base).modificationTime("home/tester/.cache/d", base);
            t.file("home/tester/.cache/e/a").file("home/tester/.cache/e/b");
        },
        2);
    const auto d = scanned(scan.path("d"));
    scan.tree.modificationTime("home/tester/.cache/d/inner", base + 1.0);
    const auto result = scan.clean({d, scanned(scan.path("e"))});
    EXPECT_EQ(result.cleanedItems.size(), 2u);
}

TEST(CleaningServiceTests, AnItemOnAnotherDeviceWithoutAUsableTrashIsRefusedUntouched)
{
    FixtureTree tree;
    ScratchVolume volume(tree.path("volume"));
    if (!volume.isMounted())
        GTEST_SKIP() << "no private mount namespace here";
    tree.directory("home/tester").fileWithContents("volume/cache/item", "data");
    // Made read-only after the item is in place, so the item can be read and validated but no
    // Trash folder can be created on that volume.
    ASSERT_TRUE(volume.makeReadOnly());
    const auto environment = tree.environment();
    const std::vector<ScanLocation> locations{location(tree.path("volume/cache"))};
    const CleanupEligibilityPolicy policy(locations, fs, environment, 100);
    const auto candidate = scanned(tree.path("volume/cache/item"));
    const auto before = treeState(tree.root());
    const auto result =
        CleaningService(fs, environment).clean({candidate}, locations, CleaningMode::moveToTrash, policy);
    ASSERT_EQ(result.failedItems.size(), 1u);
    // The reason names the per-user Trash folder at the top of the volume, the system's error and
    // the item. The item is not copied to the home Trash instead.
    EXPECT_EQ(result.failedItems[0].reason.storedText(), "The Trash folder " + tree.path("volume/.Trash-") +
                                                std::to_string(environment.userID) +
                                                " could not be made or opened (Read-only file system): " +
                                                tree.path("volume/cache/item"));
    EXPECT_EQ(treeState(tree.root()), before);
}

TEST(CleaningServiceTests, CancellationInTheThirdWalkStopsWithTwoOutcomes)
{
    ScannedCache scan([](FixtureTree& t) {
        t.file("home/tester/.cache/a/f").file("home/tester/.cache/b/f").file("home/tester/.cache/c/f");
    });
    std::stop_source stop;
    FaultInjectingFileSystem faulty;
    const auto third = scan.path("c");
    // a and b are already in the Trash when c is about to be opened for its walk, so the stop
    // arrives with exactly two outcomes on record.
    ScannedCache::stopOnOpening(faulty, FileOperation::openDirectory, third, stop);
    const auto result = scan.clean({scanned(scan.path("a")), scanned(scan.path("b")), scanned(third)}, faulty,
                                   CleaningMode::moveToTrash, stop.get_token());
    EXPECT_TRUE(result.wasCancelled);
    // The interrupted third item appears in neither list: a cancelled check is not reported as a
    // failure.
    EXPECT_EQ(result.cleanedItems.size() + result.failedItems.size(), 2u);
    EXPECT_EQ(result.cleanedItems.size(), 2u);
    EXPECT_EQ(scan.tree.read("home/tester/.cache/c/f"), "");
    EXPECT_TRUE(scan.tree.exists("home/tester/.cache/c/f"));
}

TEST(CleaningServiceTests, AComponentSwappedForALinkBeforeTheMoveCannotRedirectIt)
{
    // The swap happens at two late points: while the item is being reached from its root, and
    // when the move itself is about to run; the path gate examines components one by one, or
    // settles link-free paths in one lookup.
    for (const auto operation : {FileOperation::openDirectoryAt, FileOperation::renameAt})
    for (const bool oneLookup : {false, true}) {
        ScannedCache scan([](FixtureTree& t) {
            t.fileWithContents("home/tester/.cache/sub/item", "inside");
            t.fileWithContents("home/tester/outside/item", "precious");
        });
        const auto outsideBefore = treeState(scan.tree.path("home/tester/outside"));
        FaultInjectingFileSystem faulty;
        // Selects the second way the path gate can look a path up, so that both ways face the same
        // swap.
        if (oneLookup)
            faulty.forwardLookupsWithoutLinks();
        bool swapped = false;
        // The hook runs before every operation of this kind, so the flag limits it to one swap. It
        // is set first, before the swap does any work.
        faulty.before(operation, [&](const std::string&) {
            if (swapped)
                return;
            swapped = true;
            std::filesystem::rename(scan.path("sub"), scan.path("sub-real"));
            std::filesystem::create_directory_symlink(scan.tree.path("home/tester/outside"), scan.path("sub"));
        });
        // Whether the item ends up moved or refused is left open here. What must hold is that the
        // outside folder is unchanged and that its file did not land in the Trash under the item's
        // name.
        const auto result = scan.clean({scanned(scan.path("sub/item"))}, faulty);
        EXPECT_TRUE(swapped);
        EXPECT_EQ(treeState(scan.tree.path("home/tester/outside")), outsideBefore);
        EXPECT_EQ(scan.tree.read("home/tester/outside/item"), "precious");
        EXPECT_FALSE(scan.tree.exists("home/tester/.local/share/Trash/files/item") &&
                     scan.tree.read("home/tester/.local/share/Trash/files/item") == "precious");
    }
}

TEST(CleaningServiceTests, ThePathIsExaminedAfterTheOperation)
{
    // Something new at the path after the move: a different item passes, but without a recorded
    // identity it cannot be told apart and the record keeps the Trash location for a restore.
    for (const bool recordIdentity : {true, false}) {
        ScannedCache scan([](FixtureTree& t) { t.fileWithContents("home/tester/.cache/f", "old"); });
        FaultInjectingFileSystem faulty;
        // The path is examined again after the move. Waiting until f is gone makes the hook act at
        // that moment and not during the earlier checks.
        faulty.before(FileOperation::statusFollowingLinks, [&](const std::string& path) {
            if (path == scan.path("f") && !scan.tree.exists("home/tester/.cache/f"))
                scan.tree.fileWithContents("home/tester/.cache/f", "new");
        });
        const auto result = scan.clean({scanned(scan.path("f"), recordIdentity)}, faulty);
        // The old file still exists in the Trash, so the new one cannot share its inode, and a
        // recorded identity tells the two apart.
        if (recordIdentity) {
            EXPECT_EQ(result.cleanedItems.size(), 1u);
            continue;
        }
        ASSERT_EQ(result.failedItems.size(), 1u);
        const auto& failed = result.failedItems[0];
        EXPECT_EQ(failed.reason.storedText(),
                  CleaningError::cleanupPostOperationVerificationFailed(scan.path("f")).errorDescription());
        // The item did move, so the failure must still carry enough to restore it.
        ASSERT_TRUE(failed.trashedItem());
        EXPECT_EQ(failed.destinationURL->path(), scan.trashFiles() + "/f");
        EXPECT_EQ(scan.tree.read("home/tester/.local/share/Trash/files/f"), "old");
    }
}

TEST(CleaningServiceTests, DeletingPermanentlyRemovesThroughDescriptorsAndKeepsLinkTargets)
{
    ScannedCache scan([](FixtureTree& t) {
        t.file("home/tester/.cache/d/a/b/c", 10).fileWithContents("home/tester/kept", "kept");
        // The link points outside the cache. Removal must delete the link and leave the file it
        // names.
        t.link("home/tester/.cache/d/a/link", t.path("home/tester/kept"));
    });
    const auto result = scan.clean({scanned(scan.path("d"))}, fs, CleaningMode::deletePermanently);
    ASSERT_EQ(result.cleanedItems.size(), 1u);
    const auto& item = result.cleanedItems[0];
    // Nothing is left to restore after a permanent deletion, so all restore fields stay empty, and
    // below, no Trash folder has been created.
    EXPECT_FALSE(item.destinationURL || item.restoreSourceRootURL || item.restoreSourceIdentity);
    EXPECT_FALSE(scan.tree.exists("home/tester/.cache/d"));
    EXPECT_EQ(scan.tree.read("home/tester/kept"), "kept");
    EXPECT_FALSE(scan.tree.exists("home/tester/.local/share/Trash"));
}

// Each row gives a tree, a budget and whether hidden files are included, and expects either a
// clean or one exact reason. Several rows come in pairs that differ by one in the budget or by one
// setting, so that the limit itself is pinned down.
TEST(CleaningServiceTests, ValidationWalkEdgeCases)
{
    const double base = 1700000000;
    const auto dated = [&](FixtureTree& t, const std::string& relative, double seconds) {
        t.modificationTime("home/tester/.cache/" + relative, seconds);
    };
    struct Case {
        const char* name;
        std::function<void(FixtureTree&)> build;
        std::string candidate;
        int budget;
        bool includesHiddenFiles;
        std::function<std::optional<std::string>(const ScannedCache&)> expectedReason;  // none: cleaned
    };
    const auto cleaned = [](const ScannedCache&) { return std::optional<std::string>(); };
    // Two items, a file and a link. The link is not given the old date, so the row that expects a
    // clean shows that a link's own date is ignored.
    const auto linkAndFile = [&](FixtureTree& t) {
        t.file("home/tester/.cache/d/a").link("home/tester/.cache/d/l", "a");
        dated(t, "d/a", base);
        dated(t, "d", base);
    };
    // The recent date sits on the hidden file alone; its folder .h and d are set back to base so
    // that they do not give it away.
    const auto hiddenRecent = [&](FixtureTree& t) {
        t.file("home/tester/.cache/d/a").file("home/tester/.cache/d/.h/new");
        dated(t, "d/a", base);
        dated(t, "d/.h/new", base + 100);
        dated(t, "d/.h", base);
        dated(t, "d", base);
    };
    // Files under d, every item dated `base` but the ones given a later date; subfolders are walked
    // side by side and must come out as one walk in name order would.
    const auto datedFiles = [&](std::vector<std::string> files, std::map<std::string, double> later = {}) {
        return [=](FixtureTree& t) {
            for (const auto& file : files)
                t.file("home/tester/.cache/d/" + file);
            for (const auto& entry : std::filesystem::recursive_directory_iterator(t.path("home/tester/.cache/d")))
                t.modificationTime(entry.path().string().substr(t.root().size() + 1), base);
            for (const auto& [file, seconds] : later)
                dated(t, "d/" + file, seconds);
            // Dated last because the iterator above lists what is below d, not d itself.
            dated(t, "d", base);
        };
    };
    const auto limitExceeded = [](const ScannedCache& s) {
        return std::optional(CleaningError::cleanupValidationItemLimitExceeded(s.path("d")).errorDescription());
    };
    // The items are a, a/1, a/2, b, b/1 and c, so a budget of 6 is just enough and 5 is one short.
    const auto subfolders = datedFiles({"a/1", "a/2", "b/1", "c"});  // six items
    // In name order the walk meets a, a/x, a/y, b and then b/.ssh. With a budget of 3 it ends at
    // b, the fourth item, before the no-touch name is seen.
    const auto protectedLast = datedFiles({"a/x", "a/y", "b/.ssh/k"});
    const Case cases[] = {
        {"a budget spent across subfolders", subfolders, "d", 6, true, cleaned},
        {"one item over a budget spent across subfolders", subfolders, "d", 5, true, limitExceeded},
        {"a no-touch item beyond the budget is never reached", protectedLast, "d", 3, true, limitExceeded},
        {"a no-touch item in a later subfolder", protectedLast, "d", 100, true,
         [](const ScannedCache& s) {
             return std::optional(CleaningError::protectedUserData(s.path("d/b/.ssh")).errorDescription());
         }},
        {"a recent file in a later subfolder", datedFiles({"a/x", "b/y/z"}, {{"b/y/z", base + 100}}), "d", 100, true,
         [](const ScannedCache& s) {
             return std::optional(CleaningError::cleanupCandidateRecentlyModified(s.path("d")).errorDescription());
         }},
        {"a link counts against the budget", linkAndFile, "d", 1, true,
         [](const ScannedCache& s) {
             return std::optional(CleaningError::cleanupValidationItemLimitExceeded(s.path("d")).errorDescription());
         }},
        {"a link within the budget neither fails nor dates", linkAndFile, "d", 2, true, cleaned},
        {"a hidden recent file, hidden files excluded", hiddenRecent, "d", 100, false, cleaned},
        {"a hidden recent file, hidden files included", hiddenRecent, "d", 100, true,
         [](const ScannedCache& s) {
             return std::optional(CleaningError::cleanupCandidateRecentlyModified(s.path("d")).errorDescription());
         }},
        {"a no-touch candidate", [](FixtureTree& t) { t.file("home/tester/.cache/disk.img", 10); }, "disk.img", 100,
         true,
         [](const ScannedCache& s) {
             // A no-touch name on the candidate itself is refused as a path that is not allowed,
             // unlike one found below a folder, which is reported as protected user data.
             return std::optional(CleaningError::pathNotAllowed(s.path("disk.img")).errorDescription());
         }},
    };
    for (const auto& c : cases) {
        ScannedCache scan(c.build, c.budget, c.includesHiddenFiles);
        // What a scan that leaves hidden items out records: the newest date of the visible ones.
        const auto candidate = CleanupCandidate::make(
            FileURL::fileURLWithPath(scan.path(c.candidate)), std::nullopt, CleanupCategory::userCaches, 10,
            Platform::Date::fromUnixSeconds(base),
            FileResourceIdentity::captureIfAvailable(FileURL::fileURLWithPath(scan.path(c.candidate)), fs), true,
            CleanupSafety::safe, false, std::nullopt);
        const auto result = scan.clean({candidate}, fs, CleaningMode::deletePermanently);
        const auto expected = c.expectedReason(scan);
        if (!expected) {
            EXPECT_EQ(result.cleanedItems.size(), 1u) << c.name;
            EXPECT_TRUE(result.failedItems.empty()) << c.name << ": " << result.failedItems[0].reason.storedText();
            continue;
        }
        ASSERT_EQ(result.failedItems.size(), 1u) << c.name;
        EXPECT_EQ(result.failedItems[0].reason.storedText(), *expected) << c.name;
    }
}

// A folder with few subfolders is split into its items, a few levels deep, and what lies below
// is walked in parts: whatever ends the walk, in a split level or in a part, must still be what one
// walk in name order meets first. Walk order: a b x w v f y c .ssh (d/c/.ssh is no-touch).
TEST(CleaningServiceTests, TheFirstStopInWalkOrderWinsAcrossSplitLevelsAndParts)
{
    const double base = 1700000000;
    // Every item gets the same old date, so a recent date cannot end the walk and hide the stop a
    // row is after.
    ScannedCache scan([&](FixtureTree& t) {
        t.file("home/tester/.cache/d/a/b/x/w/v/f").file("home/tester/.cache/d/a/b/y").file("home/tester/.cache/d/c/.ssh/k");
        for (const auto& entry : std::filesystem::recursive_directory_iterator(t.path("home/tester/.cache/d")))
            t.modificationTime(entry.path().string().substr(t.root().size() + 1), base);
        t.modificationTime("home/tester/.cache/d", base);
    });
    struct Case {
        FileOperation operation;  // failed on `failing`, when it is given
        std::string failing;
        int budget;
        std::string expectedReason;
    };
    const auto unreadable = [&](const std::string& relative) {
        return CleaningError::unreadableAttributes(scan.path(relative)).errorDescription();
    };
    const auto limitExceeded = CleaningError::cleanupValidationItemLimitExceeded(scan.path("d")).errorDescription();
    // Counting from 1, the items are a, b, x, w, v, f, y, c and .ssh. With a budget of 5 the walk
    // ends before f, the sixth, so its read error must not be reported. For y, the seventh, a
    // budget of 6 gives the limit and 7 gives the read error. The first row injects nothing and
    // runs on to .ssh.
    const Case cases[] = {
        {FileOperation::statusAt, "", 100, CleaningError::protectedUserData(scan.path("d/c/.ssh")).errorDescription()},
        {FileOperation::statusAt, "d/a/b/x/w/v/f", 100, unreadable("d/a/b/x/w/v/f")},
        {FileOperation::statusAt, "d/a/b/x/w/v/f", 5, limitExceeded},
        {FileOperation::openDirectoryAt, "d/a/b/x/w/v", 100, unreadable("d/a/b/x/w/v")},
        {FileOperation::forEachEntry, "d/a/b/x/w/v", 100, unreadable("d/a/b/x/w/v")},
        {FileOperation::openDirectoryAt, "d/a/b/x", 100, unreadable("d/a/b/x")},
        {FileOperation::forEachEntry, "d/a/b", 100, unreadable("d/a/b")},
        {FileOperation::statusAt, "d/a/b/y", 6, limitExceeded},
        {FileOperation::statusAt, "d/a/b/y", 7, unreadable("d/a/b/y")},
    };
    // One picture serves all rows, since each clean is refused and must leave the tree as it was
    // for the next.
    const auto before = treeState(scan.tree.root());
    for (const auto& c : cases) {
        FaultInjectingFileSystem faulty;
        if (!c.failing.empty())
            faulty.fail(c.operation, scan.path(c.failing), EIO);
        // Only the budget changes from row to row; the policy is otherwise rebuilt from the same
        // locations.
        scan.policy = CleanupEligibilityPolicy(scan.locations, fs, scan.environment, c.budget);
        // The candidate is recorded through the real file system, so the injected error strikes
        // the clean and not the recording.
        const auto result = scan.clean({scanned(scan.path("d"))}, faulty);
        ASSERT_EQ(result.failedItems.size(), 1u) << c.failing << " " << c.budget;
        EXPECT_EQ(result.failedItems[0].reason.storedText(), c.expectedReason) << c.failing << " " << c.budget;
        EXPECT_EQ(treeState(scan.tree.root()), before) << c.failing;
    }
}

// A wide folder's items are read in stretches side by side: a stop in any stretch, or in a
// subfolder after them, must still be what one walk in name order meets first. Walk order: f00 …
// f39 z .ssh (d/z/.ssh is no-touch).
TEST(CleaningServiceTests, TheFirstStopInWalkOrderWinsAcrossStretchesOfAWideFolder)
{
    const double base = 1700000000;
    // Padded to two digits so that name order and number order agree; unpadded, f10 would come
    // before f5.
    const auto file = [](int number) { return std::string("d/f") + (number < 10 ? "0" : "") + std::to_string(number); };
    ScannedCache scan([&](FixtureTree& t) {
        for (int number = 0; number < 40; ++number)
            t.file("home/tester/.cache/" + file(number));
        t.file("home/tester/.cache/d/z/.ssh/k");
        for (const auto& entry : std::filesystem::recursive_directory_iterator(t.path("home/tester/.cache/d")))
            t.modificationTime(entry.path().string().substr(t.root().size() + 1), base);
        t.modificationTime("home/tester/.cache/d", base);
    });
    struct Case {
        std::vector<std::string> unreadable;
        int budget;
        std::string expectedReason;
    };
    const auto unreadable = [&](const std::string& relative) {
        return CleaningError::unreadableAttributes(scan.path(relative)).errorDescription();
    };
    const auto limitExceeded = CleaningError::cleanupValidationItemLimitExceeded(scan.path("d")).errorDescription();
    const auto protectedLast = CleaningError::protectedUserData(scan.path("d/z/.ssh")).errorDescription();
    // f00 to f39 are items 1 to 40, z is 41 and .ssh is 42. A name is judged before it is counted:
    // a budget of 41 still reports .ssh, while 40 ends at z. An item is counted before it is read:
    // f30 is the 31st, so its error shows with a budget of 31 and the limit shows with 30. When
    // f05 and f30 both fail, f05 is reported even if a later stretch finishes first.
    const Case cases[] = {
        {{}, 100, protectedLast},
        {{}, 41, protectedLast},
        {{}, 40, limitExceeded},
        {{file(5), file(30)}, 100, unreadable(file(5))},
        {{file(30)}, 100, unreadable(file(30))},
        {{file(30)}, 31, unreadable(file(30))},
        {{file(30)}, 30, limitExceeded},
        {{file(39)}, 100, unreadable(file(39))},
    };
    const auto before = treeState(scan.tree.root());
    for (const auto& c : cases) {
        FaultInjectingFileSystem faulty;
        for (const auto& relative : c.unreadable)
            faulty.fail(FileOperation::statusAt, scan.path(relative), EIO);
        scan.policy = CleanupEligibilityPolicy(scan.locations, fs, scan.environment, c.budget);
        const auto result = scan.clean({scanned(scan.path("d"))}, faulty);
        ASSERT_EQ(result.failedItems.size(), 1u) << c.budget;
        EXPECT_EQ(result.failedItems[0].reason.storedText(), c.expectedReason) << c.budget;
        EXPECT_EQ(treeState(scan.tree.root()), before);
    }
}

TEST(CleaningServiceTests, CancellationDeepInAFolderWalkEndsTheCleanWithNoOutcome)
{
    ScannedCache scan([](FixtureTree& t) {
        t.file("home/tester/.cache/d/a/b/c/f").file("home/tester/.cache/d/a/b/g").file("home/tester/.cache/d/e/h");
    });
    std::stop_source stop;
    FaultInjectingFileSystem faulty;
    // Opening d/a/b/c happens several levels down, so the stop has to travel up through the whole
    // walk to end the clean.
    ScannedCache::stopOnOpening(faulty, FileOperation::openDirectoryAt, scan.path("d/a/b/c"), stop);
    const auto before = treeState(scan.tree.root());
    const auto result = scan.clean({scanned(scan.path("d"))}, faulty, CleaningMode::moveToTrash, stop.get_token());
    EXPECT_TRUE(result.wasCancelled);
    // A walk that was stopped proves nothing about the item, so it is recorded neither as cleaned
    // nor as failed.
    EXPECT_TRUE(result.cleanedItems.empty());
    EXPECT_TRUE(result.failedItems.empty());
    EXPECT_EQ(treeState(scan.tree.root()), before);
}

TEST(CleaningServiceTests, SwapsAsTheItemIsReachedNeverMoveAnythingFromOutsideTheRoot)
{
    // Each swap happens as the item is reached from its root, the read the checks rely on: a
    // folder along the path becomes a link out of the root, or the entry itself becomes another
    // name of a file outside. Reaching the item through descriptors from the root, and judging
    // the entry by what was read there, must both hold for this to pass.
    struct Case {
        const char* name;
        std::function<void(ScannedCache&)> swap;
        std::function<std::string(const ScannedCache&)> expectedReason;
        // Tells the two swaps apart: the link to the folder leaves the outside file with one name,
        // the hard link gives it a second.
        unsigned outsideNames;  // names the outside file has after the swap
    };
    const Case cases[] = {
        {"a folder along the path becomes a link",
         [](ScannedCache& s) {
             std::filesystem::rename(s.path("sub"), s.path("sub-real"));
             std::filesystem::create_directory_symlink(s.tree.path("home/tester/outside"), s.path("sub"));
         },
         [](const ScannedCache& s) {
             // The reason names the outside path, where the swapped path now leads, and not the
             // path the candidate was recorded with.
             return CleaningError::pathNotAllowed(s.tree.path("home/tester/outside/item")).errorDescription();
         },
         1},
        {"the entry becomes a name of a file outside",
         [](ScannedCache& s) {
             std::filesystem::remove(s.path("sub/item"));
             // A hard link is an ordinary file at an allowed path, so no link check can catch it.
             // Its identity differs from the recorded one, and that gets it refused.
             std::filesystem::create_hard_link(s.tree.path("home/tester/outside/item"), s.path("sub/item"));
         },
         [](const ScannedCache& s) { return CleaningError::cleanupCandidateChanged(s.path("sub/item")).errorDescription(); },
         2},
    };
    for (const auto& c : cases) {
        for (const auto mode : {CleaningMode::moveToTrash, CleaningMode::deletePermanently})
        for (const bool oneLookup : {false, true}) {
            ScannedCache scan([](FixtureTree& t) {
                t.fileWithContents("home/tester/.cache/sub/item", "inside");
                t.fileWithContents("home/tester/outside/item", "precious");
            });
            // Recorded before the hooks are installed, so the candidate describes the item as it
            // was before the swap.
            const auto candidate = scanned(scan.path("sub/item"));
            FaultInjectingFileSystem faulty;
            if (oneLookup)
                faulty.forwardLookupsWithoutLinks();
            bool swapped = false;
            const auto swapOnce = [&](const std::string&) {
                // The flag is set as it is read, so the swap happens once although two operations
                // are hooked.
                if (!std::exchange(swapped, true))
                    c.swap(scan);
            };
            // The first folder opened is where the item starts being reached.
            faulty.before(FileOperation::openDirectory, swapOnce);
            faulty.before(FileOperation::openDirectoryAt, swapOnce);
            const auto result = scan.clean({candidate}, faulty, mode);
            EXPECT_TRUE(swapped) << c.name;
            ASSERT_EQ(result.failedItems.size(), 1u) << c.name;
            EXPECT_EQ(result.failedItems[0].reason.storedText(), c.expectedReason(scan)) << c.name;
            EXPECT_EQ(scan.tree.read("home/tester/outside/item"), "precious") << c.name;
            struct stat info {};
            ASSERT_EQ(::stat(scan.tree.path("home/tester/outside/item").c_str(), &info), 0);
            // Removing a name would lower the count, for example from 2 to 1 in the hard link
            // case. A move keeps the count, which is why the Trash is checked separately below.
            EXPECT_EQ(info.st_nlink, c.outsideNames) << c.name << ": no name of it was moved or removed";
            EXPECT_FALSE(scan.tree.exists("home/tester/.local/share/Trash/files/item")) << c.name;
        }
    }
}

TEST(CleaningServiceTests, AFolderSwappedForALinkBetweenTwoOfItsItemsRefusesTheSecond)
{
    // The first item's move goes through; then its folder becomes a link to a folder outside
    // holding an item of the same name. The second item is checked afresh and refused, whichever
    // way the path gate looks the path up.
    for (const bool oneLookup : {false, true}) {
        ScannedCache scan([](FixtureTree& t) {
            t.fileWithContents("home/tester/.cache/sub/a", "1").fileWithContents("home/tester/.cache/sub/b", "2");
            t.fileWithContents("home/tester/outside/b", "precious");
        });
        // Both are recorded before the clean starts, so the second record still describes the b
        // inside the real folder.
        const auto candidates = {scanned(scan.path("sub/a")), scanned(scan.path("sub/b"))};
        FaultInjectingFileSystem faulty;
        if (oneLookup)
            faulty.forwardLookupsWithoutLinks();
        bool swapped = false;
        faulty.before(FileOperation::statusFollowingLinks, [&](const std::string& path) {
            // The first item's former path is examined once it is in the Trash.
            if (path == scan.path("sub/a") && !std::exchange(swapped, true)) {
                std::filesystem::rename(scan.path("sub"), scan.path("sub-real"));
                std::filesystem::create_directory_symlink(scan.tree.path("home/tester/outside"), scan.path("sub"));
            }
        });
        const auto result = scan.clean(candidates, faulty);
        ASSERT_TRUE(swapped);
        ASSERT_EQ(result.cleanedItems.size(), 1u);
        EXPECT_EQ(result.cleanedItems[0].destinationURL->path(), scan.trashFiles() + "/a");
        ASSERT_EQ(result.failedItems.size(), 1u);
        // The reason names the outside file that the path now resolves to, so b was looked up
        // again and not judged by what was learned while handling a.
        EXPECT_EQ(result.failedItems[0].reason.storedText(),
                  CleaningError::pathNotAllowed(scan.tree.path("home/tester/outside/b")).errorDescription());
        EXPECT_EQ(scan.tree.read("home/tester/outside/b"), "precious");
        // The real b stays in the renamed folder, neither moved nor deleted.
        EXPECT_EQ(scan.tree.read("home/tester/.cache/sub-real/b"), "2");
        EXPECT_FALSE(scan.tree.exists("home/tester/.local/share/Trash/files/b"));
    }
}

TEST(CleaningServiceTests, AnItemSwappedAtTheMomentOfTheMoveIsPutBackAndFails)
{
    // The swap lands between the last check and the rename itself: only comparing what reached
    // the Trash with the validated item can notice it.
    ScannedCache scan([](FixtureTree& t) { t.file("home/tester/.cache/folder/blob", 10); });
    const auto candidate = scanned(scan.path("folder"));
    FaultInjectingFileSystem faulty;
    bool swapped = false;
    faulty.before(FileOperation::renameAt, [&](const std::string& path) {
        // Putting the item back may rename again, so the flag keeps the swap from happening twice.
        if (path == scan.path("folder") && !std::exchange(swapped, true)) {
            std::filesystem::rename(scan.path("folder"), scan.path("folder-real"));
            // The replacement is a link to the root of the file system: it must be moved back as a
            // link and never followed.
            std::filesystem::create_directory_symlink("/", scan.path("folder"));
        }
    });
    const auto result = scan.clean({candidate}, faulty);
    ASSERT_TRUE(swapped);
    EXPECT_TRUE(result.cleanedItems.empty());
    ASSERT_EQ(result.failedItems.size(), 1u);
    // Searched for as a part of the reason, so the text around it is not fixed by this test.
    EXPECT_NE(result.failedItems[0].reason.storedText().find("replaced by another after it was checked; nothing was moved"),
              std::string::npos)
        << result.failedItems[0].reason.storedText();
    // With the replacement back in place there is nothing in the Trash to restore, so no
    // destination may be recorded.
    EXPECT_FALSE(result.failedItems[0].destinationURL.has_value());
    EXPECT_EQ(std::filesystem::read_symlink(scan.path("folder")), "/") << "the link is back where it was";
    EXPECT_EQ(scan.tree.read("home/tester/.cache/folder-real/blob"), std::string(10, 'x'));
    // The Trash folders themselves were created for the attempt and remain, but both must be empty
    // again.
    EXPECT_TRUE(std::filesystem::is_empty(scan.trashFiles()));
    EXPECT_TRUE(std::filesystem::is_empty(scan.environment.homeTrash() + "/info")) << "no info file is left";
}

TEST(CleaningServiceTests, TreesDeeperThanTheOpenFolderLimitAreCleanedHoldingFewDescriptors)
{
    // 200 levels, a file and a side folder at each: the validation walk and the removal go down
    // and back up through folders they had to close.
    for (const auto mode : {CleaningMode::moveToTrash, CleaningMode::deletePermanently}) {
        std::string level = "deep";
        std::string deepest;
        ScannedCache scan([&](FixtureTree& t) {
            // Each pass adds one level below the last, such as deep, deep/d and deep/d/d. After
            // the loop deepest names the last level that has a file, while level is already one
            // step further.
            for (int depth = 0; depth < 200; ++depth) {
                t.file("home/tester/.cache/" + level + "/f", 1).directory("home/tester/.cache/" + level + "/side");
                deepest = level;
                level += "/d";
            }
        }, 100000);
        // Counts the entries of /proc/self/fd. The listing holds a descriptor of its own, but it
        // does so in both counts and cancels out in the difference.
        const auto openDescriptors = [] { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); };
        const auto before = openDescriptors();
        long most = 0;
        FaultInjectingFileSystem counting;
        // Sampled before each folder is opened, when the folders above it are held, and the
        // highest difference is kept.
        counting.before(FileOperation::openDirectoryAt,
                        [&](const std::string&) { most = std::max(most, openDescriptors() - before); });
        const auto result = scan.clean({scanned(scan.path("deep"))}, counting, mode);
        ASSERT_EQ(result.cleanedItems.size(), 1u) << (result.failedItems.empty() ? "" : result.failedItems[0].reason.storedText());
        EXPECT_FALSE(scan.tree.exists("home/tester/.cache/deep"));
        // Far fewer than the 200 levels, so folders must be closed on the way down and opened
        // again on the way up.
        EXPECT_LT(most, 45);
        EXPECT_GT(most, 20);  // the tree does make the walks hold many folders
        if (mode == CleaningMode::moveToTrash) {
            // The move takes the tree as a whole, so the deepest file must be found at the same
            // relative path in the Trash.
            EXPECT_TRUE(scan.tree.exists("home/tester/.local/share/Trash/files/" + deepest + "/f"));
        }
    }
}

TEST(CleaningServiceTests, TheTrashReplacedByALinkMidCleanRefusesTheRestAndReceivesNothing)
{
    // One clean keeps the Trash open from item to item; when it is swapped for a link to its old
    // self after the first move, the later items are refused one by one and stay where they are.
    ScannedCache scan([](FixtureTree& tree) {
        tree.fileWithContents("home/tester/.cache/a", "1")
            .fileWithContents("home/tester/.cache/b", "2")
            .fileWithContents("home/tester/.cache/c", "3");
    });
    const auto trash = scan.environment.homeTrash();
    FaultInjectingFileSystem faulty;
    int roots = 0;
    faulty.before(FileOperation::openDirectory, [&](const std::string& path) {
        // Each item is reached from its root just before its move; the second time, the first
        // item is in the Trash.
        if (path == scan.root && ++roots == 2) {
            std::filesystem::rename(trash, trash + "-old");
            // The link leads to the very folder used before, so a move through it would succeed.
            // The later items must be refused because the Trash path is now a link, not because
            // anything is missing.
            std::filesystem::create_directory_symlink(trash + "-old", trash);
        }
    });
    const auto result = scan.clean({scanned(scan.path("a")), scanned(scan.path("b")), scanned(scan.path("c"))}, faulty);
    ASSERT_EQ(result.cleanedItems.size(), 1u);
    EXPECT_EQ(result.cleanedItems[0].destinationURL->path(), trash + "/files/a");
    ASSERT_EQ(result.failedItems.size(), 2u);
    for (const auto& failed : result.failedItems) {
        // rfind with position 0 matches at the start alone, so the reason has to begin with this
        // text; what follows it may vary.
        EXPECT_EQ(failed.reason.storedText().rfind("The Trash folder " + trash + " is a link or not a folder: ", 0), 0u)
            << failed.reason.storedText();
        EXPECT_FALSE(failed.destinationURL);
    }
    EXPECT_EQ(scan.tree.read("home/tester/.cache/b"), "2");
    EXPECT_EQ(scan.tree.read("home/tester/.cache/c"), "3");
    // The old Trash holds a and nothing else, so neither later item reached it through the link or
    // through a folder still held open.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(trash + "-old/files"), std::filesystem::directory_iterator()), 1);
}
