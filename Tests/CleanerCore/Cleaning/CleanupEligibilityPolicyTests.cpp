/*
 * Checks which paths a cleanup policy permits, using folders built on disk for root selection and
 * lookup, and plain values for the freshness and identity rules. A policy is built from candidate
 * locations, keeps the usable ones as roots, and is then asked about item paths. Because it is
 * consulted again after the disk changes, a root has to match the folder seen at construction and
 * not just its name. Fixture folders must therefore exist before the policy is constructed.
 */
#include "CleaningFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace CleaningTestSupport;
using TestSupport::FixtureTree;

namespace {

const Platform::FileSystem& fs = Platform::systemFileSystem();

}  // namespace

TEST(CleanupEligibilityPolicyTests, KeepsOnlyUsableRootsWithTheirOptions)
{
    FixtureTree tree;
    tree.directory("home/tester/.cache/deep").directory("home/tester/Library/Mail").directory("elsewhere");
    tree.link("home/tester/linked", tree.path("elsewhere")).file("home/tester/file");
    const auto home = tree.path("home/tester");
    // Six of the eight candidates must drop out: the home folder itself, "/", the link, the
    // missing path, the plain file and Library/Mail. The survivors keep their input order, and the
    // trailing slash on ".cache/deep/" is gone from the stored path.
    const CleanupEligibilityPolicy policy(
        {location(home + "/.cache", false, true), location(home), location("/"), location(home + "/linked"),
         location(home + "/missing"), location(home + "/file"), location(home + "/Library/Mail"),
         location(home + "/.cache/deep/", true, false)},
        fs, tree.environment(), 0);
    ASSERT_EQ(policy.roots().size(), 2u);
    EXPECT_EQ(policy.roots()[0].path, home + "/.cache");
    EXPECT_EQ(policy.roots()[1].path, home + "/.cache/deep");
    // The policy was given 0 as its last argument, yet the options are expected to carry 1, so
    // zero is raised to a minimum of one.
    EXPECT_EQ(policy.roots()[0].validationOptions, (CleanupValidationOptions{false, true, 1}));
    EXPECT_EQ(policy.roots()[1].validationOptions, (CleanupValidationOptions{true, false, 1}));
    // A default-constructed policy has no roots, so it permits nothing.
    EXPECT_FALSE(CleanupEligibilityPolicy().allows(FileURL::fileURLWithPath(home + "/.cache/x"), fs));
}

TEST(CleanupEligibilityPolicyTests, NestedRootsResolveToTheDeepest)
{
    FixtureTree tree;
    tree.directory("home/tester/a/b/c").directory("home/tester/a/b/cd");
    const auto b = tree.path("home/tester/a/b");
    // The root b appears twice; lookups below it must still give the true set by its first entry.
    const CleanupEligibilityPolicy policy({location(b, true, true), location(b + "/c", false, false), location(b)}, fs,
                                          tree.environment(), 10);
    struct Case {
        std::string path;
        std::optional<bool> includesHiddenFiles;  // absent: no root
    };
    // "/cd/x" shares the text prefix "/c" but is not inside that folder, so it belongs to b. A
    // root does not contain itself: "/c" falls to its parent b, and b has no root at all.
    const Case cases[] = {{b + "/c/x", false}, {b + "/cd/x", true}, {b + "/c", true}, {b, std::nullopt},
                          {b + "/x/.ssh", true}};
    for (const auto& c : cases) {
        const auto root = policy.mostSpecificLiveRoot(c.path, fs);
        // Stopping here on a mismatch keeps the dereference of the expected value below from
        // reaching an empty optional.
        ASSERT_EQ(root.has_value(), c.includesHiddenFiles.has_value()) << c.path;
        if (root) {
            EXPECT_EQ(root->validationOptions.includesHiddenFiles, *c.includesHiddenFiles) << c.path;
        }
    }
    EXPECT_FALSE(policy.allows(FileURL::fileURLWithPath(b), fs));
    EXPECT_TRUE(policy.allows(FileURL::fileURLWithPath(b + "/x"), fs));
    // The lookup above does find a root for this path, so finding a root is necessary but not
    // sufficient for permission.
    EXPECT_FALSE(policy.allows(FileURL::fileURLWithPath(b + "/x/.ssh"), fs)) << "no-touch inside a live root";
}

TEST(CleanupEligibilityPolicyTests, AReplacedRootLendsNothing)
{
    FixtureTree tree;
    tree.directory("home/tester/cache/x").directory("home/tester/keep/y");
    const auto cache = tree.path("home/tester/cache");
    const auto keep = tree.path("home/tester/keep");
    const CleanupEligibilityPolicy policy({location(cache), location(keep)}, fs, tree.environment(), 10);
    const std::vector<FileURL> urls{FileURL::fileURLWithPath(cache + "/x"), FileURL::fileURLWithPath(keep + "/y")};
    EXPECT_EQ(policy.allowedPaths(urls, fs), (std::set<std::string>{cache + "/x", keep + "/y"}));

    // Renaming keeps the old folder alive, so its inode number cannot be reused by the new folder
    // created at the same path.
    std::filesystem::rename(cache, tree.path("home/tester/old"));
    tree.directory("home/tester/cache/x");
    EXPECT_FALSE(policy.allows(urls[0], fs));
    // Each URL is judged separately: the replaced root loses its item while the untouched one
    // keeps its own.
    EXPECT_EQ(policy.allowedPaths(urls, fs), (std::set<std::string>{keep + "/y"}));
    EXPECT_TRUE(policy.allowedPaths({}, fs).empty());

    std::filesystem::remove_all(cache);
    // Following this link would reach the very folder recorded at construction, so the check must
    // look at the link itself.
    tree.link("home/tester/cache", tree.path("home/tester/old"));
    EXPECT_FALSE(policy.allows(urls[0], fs)) << "a link to the old folder is not the folder";
}

TEST(CleanupEligibilityPolicyTests, FreshnessLeavesOutHiddenItemsAndPackageContentsAsAsked)
{
    // The root lies under the hidden ".cache", yet "data/f" counts: only hidden names below the
    // root matter.
    const auto root = FileURL::fileURLWithPath("/home/u/.cache/x");
    struct Step {
        const char* item;
        bool isPackage;
        bool countsWithDefaults;  // hidden and package contents left out
    };
    // Order matters, since the exclusion sets carry over between steps. The package counts as an
    // item and is recorded, after which its contents are left out. "Tool.APPx/f" shows that the
    // recorded path matches whole components, not a text prefix.
    const Step steps[] = {
        {"/home/u/.cache/x/data/f", false, true},   {"/home/u/.cache/x/.git/f", false, false},
        {"/home/u/.cache/x/Tool.APP", true, true},  {"/home/u/.cache/x/Tool.APP/Contents/f", false, false},
        {"/home/u/.cache/x/Tool.APPx/f", false, true},
    };
    const CleanupValidationOptions strict{false, false, 10};
    const CleanupValidationOptions open{true, true, 10};
    std::set<std::string> strictExcluded;
    std::set<std::string> openExcluded;
    for (const auto& step : steps) {
        const auto item = FileURL::fileURLWithPath(step.item);
        EXPECT_EQ(strict.includesInFreshness(item, root, step.isPackage, strictExcluded), step.countsWithDefaults)
            << step.item;
        EXPECT_TRUE(open.includesInFreshness(item, root, step.isPackage, openExcluded)) << step.item;
    }
    // Only the package is recorded; the hidden ".git" item is rejected without adding an entry.
    EXPECT_EQ(strictExcluded, (std::set<std::string>{"/home/u/.cache/x/Tool.APP"}));
    EXPECT_TRUE(openExcluded.empty());
    // An excluded "/" sits above the root, and must not hide items beneath it.
    std::set<std::string> everything{"/"};
    EXPECT_TRUE(strict.includesInFreshness(FileURL::fileURLWithPath("/home/u/.cache/x/f"), root, false, everything));
}

TEST(CleanupEligibilityPolicyTests, RootIdentityTellsAReusedInodeApartByItsBirthTime)
{
    // Some file systems hand a new folder the inode number of one just removed; the birth time
    // tells them apart where there is one, and without one the numbers alone decide.
    Platform::FileStatus folder;
    folder.type = Platform::FileType::directory;
    folder.device = 2049;
    folder.inode = 77;
    folder.creationDate = Platform::Date::fromUnixSeconds(1700000000.25);
    auto recreated = folder;
    recreated.creationDate = Platform::Date::fromUnixSeconds(1700000100.5);
    auto withoutBirthTime = folder;
    withoutBirthTime.creationDate.reset();
    // Copied from the folder without a birth time, so the inode is the sole difference between the
    // two.
    auto otherInode = withoutBirthTime;
    otherInode.inode = 78;
    auto link = folder;
    link.type = Platform::FileType::symbolicLink;

    using Policy = CleanupEligibilityPolicy;
    EXPECT_EQ(Policy::directoryIdentity(folder), Policy::directoryIdentity(folder));
    EXPECT_NE(Policy::directoryIdentity(folder), Policy::directoryIdentity(recreated));
    EXPECT_NE(Policy::directoryIdentity(folder), Policy::directoryIdentity(withoutBirthTime));
    EXPECT_EQ(Policy::directoryIdentity(withoutBirthTime), Policy::directoryIdentity(withoutBirthTime));
    EXPECT_NE(Policy::directoryIdentity(withoutBirthTime), Policy::directoryIdentity(otherInode));
    // A link yields no identity even with the same device, inode and date as the folder.
    EXPECT_FALSE(Policy::directoryIdentity(link));
}
