/*
 * Runs the Trash restore against real files in a fixture home folder. Each test first cleans files
 * into that Trash through CleaningService, so the records given to TrashRestoreService come from a
 * genuine clean and not from hand-written data. A test then alters the disk or the record, or
 * hooks into a file operation, and restores. Both the returned result and the files on disk are
 * checked, because a refusal must also leave everything where it was.
 */
#include "CleaningFixture.h"

#include "CleanerCore/Cleaning/CleaningService.h"
#include "CleanerCore/Cleaning/TrashRestoreService.h"
#include "CleanerCore/Safety/CleaningError.h"
#include "Platform/FileSystem/FaultInjectingFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace CleaningTestSupport;
using Platform::FaultInjectingFileSystem;
using Platform::FileOperation;
using TestSupport::FixtureTree;

namespace {

const Platform::FileSystem& fs = Platform::systemFileSystem();

// Items of a fixture cache folder cleaned into the fixture home Trash, ready to be restored.
struct CleanedCache {
    // Must stay the first member: the initialisers of environment, root and locations read it, and
    // members are initialised in declaration order.
    FixtureTree tree;
    Platform::PlatformEnvironment environment = tree.environment();
    std::string root = tree.path("home/tester/.cache");
    std::vector<ScanLocation> locations{location(root)};
    // Left default-constructed until the constructor body has written the files. Restores reuse
    // this same policy, so it predates whatever a test changes afterwards.
    CleanupEligibilityPolicy policy;
    std::vector<CleanedItem> items;

    // Gives every file its own name as contents, so a restored file can be matched to its origin,
    // and a one-letter name makes a file of exactly one byte.
    explicit CleanedCache(const std::vector<std::string>& names)
    {
        std::vector<CleanupCandidate> candidates;
        for (const auto& name : names) {
            tree.fileWithContents("home/tester/.cache/" + name, name);
            candidates.push_back(scanned(path(name)));
        }
        policy = CleanupEligibilityPolicy(locations, fs, environment, 100);
        items = CleaningService(fs, environment).clean(candidates, locations, CleaningMode::moveToTrash, policy).cleanedItems;
        // A fatal ASSERT cannot be used in a constructor, so a short clean is recorded as a
        // failure here while construction goes on.
        EXPECT_EQ(items.size(), names.size());
    }
    std::string path(const std::string& name) const { return root + "/" + name; }
    // Assumes the item kept its name in the Trash, which holds here because each fixture starts
    // with its own Trash and the names in a list differ.
    std::string trashed(const std::string& name) const { return environment.homeTrash() + "/files/" + name; }
    std::string info(const std::string& name) const { return environment.homeTrash() + "/info/" + name + ".trashinfo"; }

    // Uses the real file system unless a test passes one with hooks, and a default stop token,
    // which can never report a stop.
    RestoreResult restore(const std::vector<CleanedItem>& chosen, const Platform::FileSystem& fileSystem = fs,
                          std::stop_token stop = {}) const
    {
        return TrashRestoreService(fileSystem, environment).restore(chosen, locations, policy, std::move(stop));
    }
};

}  // namespace

TEST(TrashRestoreServiceTests, PutsItemsBackAndRemovesTheirInfoFiles)
{
    CleanedCache cache({"a", "b"});
    const auto result = cache.restore(cache.items);
    // The message is evaluated only when the assertion fails, that is when failedItems has a first
    // element to read.
    ASSERT_TRUE(result.failedItems.empty()) << result.failedItems[0].reason;
    ASSERT_EQ(result.restoredItems.size(), 2u);
    EXPECT_FALSE(result.wasCancelled);
    for (const auto& restored : result.restoredItems) {
        const auto name = restored.restoredURL.lastPathComponent();
        EXPECT_EQ(restored.restoredURL, restored.cleanedItem.candidate.url);
        EXPECT_EQ(cache.tree.read("home/tester/.cache/" + name), name);
        EXPECT_FALSE(fs.exists(cache.trashed(name)));
        EXPECT_FALSE(fs.exists(cache.info(name)));
    }
    // The files "a" and "b" hold one byte each, so 1 + 1 = 2.
    EXPECT_EQ(result.restoredBytes(), 2);
    EXPECT_TRUE(cache.restore({}).restoredItems.empty());
}

// Every refusal is checked three ways: the exact reason, the record handed back unchanged, and a
// file tree identical to the one before the restore.
TEST(TrashRestoreServiceTests, RefusesWhatCannotBeProvenSafeAndLeavesItInTheTrash)
{
    struct Case {
        const char* name;
        // Alters the world or the record after the clean; returns the expected reason.
        std::function<std::string(CleanedCache&, CleanedItem&)> alter;
    };
    const Case cases[] = {
        {"Trash emptied",
         [](CleanedCache& c, CleanedItem&) {
             std::filesystem::remove(c.trashed("x"));
             return CleaningError::restoreDestinationMissing(c.trashed("x")).errorDescription();
         }},
        {"something new at the original path",
         [](CleanedCache& c, CleanedItem&) {
             c.tree.fileWithContents("home/tester/.cache/x", "new");
             return CleaningError::restoreDestinationExists(c.path("x")).errorDescription();
         }},
        {"entry in the Trash swapped",
         [](CleanedCache& c, CleanedItem&) {
             // The cleaned file is renamed rather than deleted: while it still exists, the new
             // file cannot be given the same inode. Name and contents match the original, so
             // identity is what tells the two apart.
             std::filesystem::rename(c.trashed("x"), c.trashed("y"));
             c.tree.fileWithContents("home/tester/.local/share/Trash/files/x", "x");
             return CleaningError::restoreSourceChanged(c.trashed("x")).errorDescription();
         }},
        {"entry in the Trash replaced by a link",
         [](CleanedCache& c, CleanedItem&) {
             std::filesystem::rename(c.trashed("x"), c.trashed("y"));
             // The link leads to the genuine cleaned file, now called y. Following it would reach
             // the recorded identity, so the entry has to be refused for being a link.
             c.tree.link("home/tester/.local/share/Trash/files/x", "y");
             return CleaningError::symbolicLink(c.trashed("x")).errorDescription();
         }},
        {"record pointing outside the Trash",
         [](CleanedCache& c, CleanedItem& item) {
             c.tree.fileWithContents("home/tester/Documents/x", "x");
             // The destination and its root are changed together, so the record still agrees with
             // itself. The refusal has to come from where the Trash really is, not from comparing
             // the two fields.
             item.destinationURL = FileURL::fileURLWithPath(c.tree.path("home/tester/Documents/x"));
             item.restoreSourceRootURL = FileURL::fileURLWithPath(c.tree.path("home/tester/Documents"));
             return CleaningError::pathNotAllowed(c.tree.path("home/tester/Documents/x")).errorDescription();
         }},
        {"deleted permanently",
         [](CleanedCache& c, CleanedItem& item) {
             // Without a Trash location there is no Trash path to report, so the expected reason
             // names the original path instead.
             item.destinationURL.reset();
             return CleaningError::restoreDestinationMissing(c.path("x")).errorDescription();
         }},
        {"no recorded identity",
         [](CleanedCache& c, CleanedItem& item) {
             // The file is still intact in the Trash, but with nothing to compare it against it
             // must not be moved.
             item.restoreSourceIdentity.reset();
             return CleaningError::missingRestoreSourceIdentity(c.trashed("x")).errorDescription();
         }},
        {"root replaced",
         [](CleanedCache& c, CleanedItem&) {
             // The new folder has the same path as the cleaned root but is a different directory,
             // so a check by path text alone would accept it.
             std::filesystem::rename(c.root, c.tree.path("home/tester/.cache-old"));
             c.tree.directory("home/tester/.cache");
             return CleaningError::pathNotAllowed(c.path("x")).errorDescription();
         }},
    };
    for (const auto& c : cases) {
        CleanedCache cache({"x"});
        // A copy, so that a case can alter the record without touching the one in the fixture.
        auto item = cache.items[0];
        const auto expected = c.alter(cache, item);
        // Taken after the alteration and before the restore, so a difference found later can only
        // come from the restore itself.
        const auto before = treeState(cache.tree.root());
        const auto result = cache.restore({item});
        EXPECT_TRUE(result.restoredItems.empty()) << c.name;
        ASSERT_EQ(result.failedItems.size(), 1u) << c.name;
        EXPECT_EQ(result.failedItems[0].reason, expected) << c.name;
        EXPECT_EQ(result.failedItems[0].cleanedItem, item) << c.name;
        EXPECT_EQ(treeState(cache.tree.root()), before) << c.name;
    }
}

TEST(TrashRestoreServiceTests, CancellationIsAskedBetweenItems)
{
    CleanedCache cache({"a", "b", "c", "d", "e"});
    std::stop_source stop;
    FaultInjectingFileSystem faulty;
    int moves = 0;
    // The hook runs just before a rename. The stop requested at the second one arrives while item
    // b is being moved; that move still completes, and c, d and e are not started. The count
    // relies on one renameAt per restored item.
    faulty.before(FileOperation::renameAt, [&](const std::string&) {
        if (++moves == 2)
            stop.request_stop();
    });
    const auto result = cache.restore(cache.items, faulty, stop.get_token());
    EXPECT_TRUE(result.wasCancelled);
    EXPECT_EQ(result.restoredItems.size(), 2u);
    EXPECT_TRUE(result.failedItems.empty());
    for (const char* untouched : {"c", "d", "e"})
        EXPECT_TRUE(fs.exists(cache.trashed(untouched))) << untouched;

    // A cancellation during the last item marks a complete result as cancelled.
    std::stop_source late;
    FaultInjectingFileSystem lastMove;
    lastMove.before(FileOperation::renameAt, [&](const std::string&) { late.request_stop(); });
    // Item e is still in the Trash because the first run stopped before it. It needs a new stop
    // source, since one that has been asked to stop stays that way.
    const auto complete = cache.restore({cache.items[4]}, lastMove, late.get_token());
    EXPECT_EQ(complete.restoredItems.size(), 1u);
    EXPECT_TRUE(complete.wasCancelled);
}

// The swap takes place in the middle of the restore, when checks made on the path beforehand can
// no longer notice it.
TEST(TrashRestoreServiceTests, AFolderOfTheFormerPathSwappedForALinkIsNotFollowed)
{
    FixtureTree tree;
    const auto environment = tree.environment();
    tree.fileWithContents("home/tester/.cache/sub/item", "inside").directory("home/tester/outside");
    const std::vector<ScanLocation> locations{location(tree.path("home/tester/.cache"))};
    const CleanupEligibilityPolicy policy(locations, fs, environment, 100);
    const auto cleaned = CleaningService(fs, environment)
                             .clean({scanned(tree.path("home/tester/.cache/sub/item"))}, locations,
                                    CleaningMode::moveToTrash, policy)
                             .cleanedItems;
    ASSERT_EQ(cleaned.size(), 1u);
    FaultInjectingFileSystem faulty;
    bool swapped = false;
    // Fires at the first opening of the former parent folder, moves the real folder aside and puts
    // a link to outside in its place. The flag is set before the swap so that later openings do
    // not repeat it.
    faulty.before(FileOperation::openDirectoryAt, [&](const std::string& path) {
        if (swapped || path != tree.path("home/tester/.cache/sub"))
            return;
        swapped = true;
        std::filesystem::rename(tree.path("home/tester/.cache/sub"), tree.path("home/tester/.cache/sub-real"));
        tree.link("home/tester/.cache/sub", tree.path("home/tester/outside"));
    });
    const auto result = TrashRestoreService(faulty, environment).restore(cleaned, locations, policy);
    // Without this the test could pass although the hook never ran, for instance if the folder
    // were opened by another path.
    EXPECT_TRUE(swapped);
    ASSERT_EQ(result.failedItems.size(), 1u);
    EXPECT_FALSE(tree.exists("home/tester/outside/item"));
    EXPECT_EQ(tree.read("home/tester/.local/share/Trash/files/item"), "inside");
}
