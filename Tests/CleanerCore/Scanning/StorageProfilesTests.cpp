/*
 * Checks which folders each scan mode lists for macOS and Linux, and with what settings, on
 * temporary trees. Expected rows are built by small helpers through the same factory as the real
 * ones, so whole locations can be compared. The lists are ordered: fixed rows come first, then
 * caches of applications found on disk, then the extra rows of direct mode, and several tests cut
 * out sections by position. The Linux tests also hold the described folders to the ones that are
 * really listed.
 */
#include "CleanerCore/Scanning/StorageProfiles.h"

#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace CleanerCore;
using Platform::FileURL;
using Platform::PlatformKind;
using TestSupport::FixtureTree;

namespace {

const Platform::FileSystem& fileSystem = Platform::systemFileSystem();
// In seconds, the unit of the minimum modification age.
constexpr double day = 86400;

FileURL folderURL(const std::string& path)
{
    return FileURL::fileURLWithPath(path, true);
}

ScanLocation row(const std::string& root, CleanupCategory category, const std::string& name, bool selected,
                 CleanupSafety safety, double age, bool hidden, bool packages,
                 const std::optional<AppCacheContext>& context = std::nullopt)
{
    // Going through make gives the expected root the same normalisation as the listed one;
    // otherwise equal folders could compare as different.
    return ScanLocation::make(folderURL(root), category, name, ScanDepth::immediateChildren, selected, safety, age,
                              hidden, packages, context);
}

ScanLocation directRow(const std::string& root, CleanupCategory category, const std::string& name)
{
    // Rows that only direct mode adds share one setting: not preselected, manual review, and a
    // minimum age of one day.
    return row(root, category, name, false, CleanupSafety::manualReview, day, true, true);
}

ScanLocation containerRow(const std::string& root, CleanupCategory category, const std::string& name,
                          const std::optional<AppCacheContext>& context)
{
    // Differs from a direct row in its minimum age of zero and in the context, which stays empty
    // for simulator devices.
    return row(root, category, name, false, CleanupSafety::manualReview, 0, true, true, context);
}

std::vector<ScanLocation> slice(const std::vector<ScanLocation>& list, std::size_t from, std::size_t count)
{
    // The range must lie within the list, as nothing here checks it. Callers first assert the
    // size, which ends the test before a short list could be read past its end.
    return {list.begin() + static_cast<std::ptrdiff_t>(from), list.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// Container entries come in listing order; compare them as a set, in a fixed order.
std::vector<ScanLocation> byRoot(std::vector<ScanLocation> list)
{
    std::sort(list.begin(), list.end(),
              [](const ScanLocation& a, const ScanLocation& b) { return a.rootURL.path() < b.rootURL.path(); });
    return list;
}

AppCacheContext appContext(const std::string& name)
{
    return AppCacheContext::seed(AppCacheContainerKind::appContainer, name);
}

}  // namespace

TEST(CleanupScanModeTests, RawValuesAndVariants)
{
    EXPECT_EQ(rawValue(CleanupScanMode::aggressive), "aggressive");
    EXPECT_EQ(cleanupScanModeFromRawValue("direct"), CleanupScanMode::direct);
    // The lookup compares case exactly and returns nothing for an unknown text, whereas decoding
    // from JSON throws.
    EXPECT_EQ(cleanupScanModeFromRawValue("Direct"), std::nullopt);
    EXPECT_EQ(nlohmann::json(CleanupScanMode::direct), "direct");
    EXPECT_EQ(nlohmann::json("aggressive").get<CleanupScanMode>(), CleanupScanMode::aggressive);
    EXPECT_ANY_THROW(nlohmann::json("Standard").get<CleanupScanMode>());
    EXPECT_EQ(availableModes(false).size(), 2u);
    EXPECT_EQ(availableModes(true).size(), 3u);
    // Where direct mode is not offered it falls back to standard and not to aggressive, so an
    // unavailable choice never leads to a wider scan than the default. Aggressive is unaffected by
    // the flag.
    EXPECT_EQ(sanitized(CleanupScanMode::direct, false), CleanupScanMode::standard);
    EXPECT_EQ(sanitized(CleanupScanMode::direct, true), CleanupScanMode::direct);
    EXPECT_EQ(sanitized(CleanupScanMode::aggressive, false), CleanupScanMode::aggressive);
}

TEST(StorageProfilesTests, MacOSStandardListAndStoreVariantFallback)
{
    FixtureTree tree;
    const auto environment = tree.environment(PlatformKind::macOS);
    const auto& h = environment.homeDirectory;
    using enum CleanupCategory;
    using enum CleanupSafety;
    // The test creates none of these folders, so the fixed rows are listed whether or not they
    // exist.
    const std::vector<ScanLocation> expected{
        row(h + "/Library/Caches", userCaches, "~/Library/Caches", true, safe, day, false, false),
        row(h + "/Library/Logs", userLogs, "~/Library/Logs", true, safe, day, false, false),
        row(h + "/Library/Developer/Xcode/DerivedData", xcodeDerivedData, "Xcode DerivedData", false, caution, day,
            false, false),
        row(h + "/Library/Developer/CoreSimulator/Caches", simulatorCaches, "Simulator Caches", false, caution, day,
            false, false),
    };
    EXPECT_EQ(StorageProfiles::locations(CleanupScanMode::standard, environment, fileSystem, true), expected);
    // Direct mode is requested but the flag rules it out, so the standard list has to come back.
    EXPECT_EQ(StorageProfiles::locations(CleanupScanMode::direct, environment, fileSystem, false), expected);
    EXPECT_EQ(StorageProfiles::macOSDefaultLocations(folderURL(h)), expected);
}

TEST(StorageProfilesTests, MacOSAggressiveAndDirectLists)
{
    FixtureTree tree;
    const auto environment = tree.environment(PlatformKind::macOS);
    const auto& h = environment.homeDirectory;
    const std::string home = "Users/tester/";
    // Of the five entries under Containers only two may be listed. The dot-named one counts,
    // NoCaches lacks the inner cache folder, the com.apple one is left out, and the link is not
    // followed, since its target would otherwise appear twice.
    tree.directory(home + "Library/Containers/alpha.beta.Editor/Data/Library/Caches")
        .directory(home + "Library/Containers/.hidden.tool/Data/Library/Caches")
        .directory(home + "Library/Containers/NoCaches/Data")
        .directory(home + "Library/Containers/com.apple.Safari/Data/Library/Caches")
        .link(home + "Library/Containers/linked", "alpha.beta.Editor")
        .directory(home + "Library/Group Containers/group.alpha.beta.gamma/Library/Caches")
        .directory(home + "Library/Developer/CoreSimulator/Devices/DEVICE-1/data/Library/Caches")
        // Direct rows: present, missing, linked inside the home, reached through a link leaving it.
        .directory(home + "Library/Developer/Xcode/Archives")
        .directory(home + "Library/Caches/pip")
        .directory(home + "elsewhere-in-home")
        .link(home + ".cache", "elsewhere-in-home")
        .directory("outside/registry/cache")
        .link(home + ".cargo", tree.path("outside"))
        .directory(home + ".gradle/caches");

    using enum CleanupCategory;
    using enum CleanupSafety;
    const auto aggressive = StorageProfiles::locations(CleanupScanMode::aggressive, environment, fileSystem, false);
    // Nine rows: five fixed ones, two application containers, one group container and one
    // simulator device.
    ASSERT_EQ(aggressive.size(), 9u);
    // The first four are the standard folders with other settings: no longer preselected, caution
    // instead of safe for caches and logs, no minimum age, and hidden files and packages included.
    // The device support row is new and keeps its one-day age.
    const std::vector<ScanLocation> widened{
        row(h + "/Library/Caches", userCaches, "~/Library/Caches", false, caution, 0, true, true),
        row(h + "/Library/Logs", userLogs, "~/Library/Logs", false, caution, 0, true, true),
        row(h + "/Library/Developer/Xcode/DerivedData", xcodeDerivedData, "Xcode DerivedData", false, caution, 0,
            true, true),
        row(h + "/Library/Developer/CoreSimulator/Caches", simulatorCaches, "Simulator Caches", false, caution, 0,
            true, true),
        row(h + "/Library/Developer/Xcode/iOS DeviceSupport", xcodeDeviceSupport, "Xcode iOS DeviceSupport", false,
            manualReview, day, true, true),
    };
    EXPECT_EQ(slice(aggressive, 0, 5), widened);
    const auto containers = h + "/Library/Containers/";
    // Entries 5 and 6 come in directory listing order, which is not fixed, so both sides are
    // sorted by path first.
    EXPECT_EQ(byRoot(slice(aggressive, 5, 2)),
              byRoot({containerRow(containers + ".hidden.tool/Data/Library/Caches", appContainerCaches,
                                   "App Container Cache: .hidden.tool", appContext(".hidden.tool")),
                      containerRow(containers + "alpha.beta.Editor/Data/Library/Caches", appContainerCaches,
                                   "App Container Cache: alpha.beta.Editor", appContext("alpha.beta.Editor"))}));
    EXPECT_EQ(aggressive[7],
              containerRow(h + "/Library/Group Containers/group.alpha.beta.gamma/Library/Caches", groupContainerCaches,
                           "Group Container Cache: group.alpha.beta.gamma",
                           AppCacheContext::seed(AppCacheContainerKind::groupContainer, "group.alpha.beta.gamma")));
    EXPECT_EQ(aggressive[8], containerRow(h + "/Library/Developer/CoreSimulator/Devices/DEVICE-1/data/Library/Caches",
                                          simulatorCaches, "Simulator Device Cache: DEVICE-1", std::nullopt));

    const auto direct = StorageProfiles::locations(CleanupScanMode::direct, environment, fileSystem, true);
    // The nine aggressive rows plus three direct ones. The cargo cache exists on disk but gets no
    // row, because its link leads out of the home.
    ASSERT_EQ(direct.size(), 12u);
    EXPECT_EQ(slice(direct, 0, 5), widened);
    // Direct rows start at index 9, after the aggressive ones, and keep the order of their table
    // even though the folders were created in another order.
    EXPECT_EQ(slice(direct, 9, 3),
              (std::vector<ScanLocation>{
                  directRow(h + "/Library/Developer/Xcode/Archives", buildArchives, "Xcode Archives"),
                  directRow(h + "/Library/Caches/pip", packageManagerCaches, "pip Cache"),
                  directRow(h + "/.gradle/caches", packageManagerCaches, "Gradle Caches"),
              }));
}

TEST(StorageProfilesTests, LinuxLists)
{
    FixtureTree tree;
    const auto environment = tree.environment(PlatformKind::linux);
    const auto& h = environment.homeDirectory;
    const std::string home = "home/tester/";
    // The visible and the hidden application both have a cache folder and are listed. The third
    // has only data, and the fourth is a link to the first, so neither adds a row.
    tree.directory(home + ".var/app/org.example.Editor/cache")
        .directory(home + ".var/app/.org.example.Hidden/cache")
        .directory(home + ".var/app/org.example.NoCache/data")
        .link(home + ".var/app/org.example.Linked", "org.example.Editor")
        .directory(home + ".cache/pip")
        .directory(home + ".local/share/pnpm/store")
        .directory(home + "real-npm/_cacache")
        .link(home + ".npm", "real-npm")
        .directory(home + "gradle-caches")
        .link(home + ".gradle/caches", tree.path(home + "gradle-caches"))
        .directory("outside/registry/cache")
        .link(home + ".cargo", tree.path("outside"));

    using enum CleanupCategory;
    using enum CleanupSafety;
    const auto standard = StorageProfiles::locations(CleanupScanMode::standard, environment, fileSystem, true);
    EXPECT_EQ(standard,
              (std::vector<ScanLocation>{row(h + "/.cache", userCaches, "~/.cache", true, safe, day, false, false)}));

    const auto widened = row(h + "/.cache", userCaches, "~/.cache", false, caution, 0, true, true);
    const auto appCaches = byRoot(
        {containerRow(h + "/.var/app/.org.example.Hidden/cache", appContainerCaches,
                      "App Container Cache: .org.example.Hidden", appContext(".org.example.Hidden")),
         containerRow(h + "/.var/app/org.example.Editor/cache", appContainerCaches,
                      "App Container Cache: org.example.Editor", appContext("org.example.Editor"))});
    const auto aggressive = StorageProfiles::locations(CleanupScanMode::aggressive, environment, fileSystem, false);
    // One fixed row and two application caches. The pip, npm and pnpm folders exist as well but
    // belong to direct mode.
    ASSERT_EQ(aggressive.size(), 3u);
    EXPECT_EQ(aggressive[0], widened);
    EXPECT_EQ(byRoot(slice(aggressive, 1, 2)), appCaches);

    // .npm is a link inside the home (its rows pass: only the row's own folder must not be a
    // link); the linked caches folder and the link leaving the home are left out.
    const auto direct = StorageProfiles::locations(CleanupScanMode::direct, environment, fileSystem, true);
    // The three aggressive rows come first, so the direct ones begin at index 3.
    ASSERT_EQ(direct.size(), 6u);
    EXPECT_EQ(slice(direct, 3, 3), (std::vector<ScanLocation>{
                                       directRow(h + "/.cache/pip", packageManagerCaches, "pip Cache"),
                                       directRow(h + "/.npm/_cacache", packageManagerCaches, "npm Cache"),
                                       directRow(h + "/.local/share/pnpm/store", packageManagerCaches, "pnpm Store"),
                                   }));
}

// The texts that say where a scan looks are built from the described locations: with every folder
// of the tables present, each mode walks exactly the folders it describes, and the categories it
// names are the ones its locations carry.
TEST(StorageProfilesTests, LinuxDescribedLocationsAreTheWalkedOnes)
{
    FixtureTree tree;
    const auto environment = tree.environment(PlatformKind::linux);
    const std::string home = "home/tester/";
    const auto folders = StorageProfiles::LinuxScanFolders::of(environment);
    // The tree is made from the descriptions themselves, so a described folder that the scan does
    // not list, or a listed one that is not described, shows up as a difference below.
    for (const std::string& described : StorageProfiles::linuxDescribedLocations(CleanupScanMode::direct, folders)) {
        // Relies on each description starting with "~/", which holds while the cache and data
        // folders lie inside the home.
        std::string relative = described.substr(2);  // after "~/"
        if (const auto star = relative.find('*'); star != std::string::npos)
            relative.replace(star, 1, "org.example.App");
        tree.directory(home + relative);
    }
    for (const CleanupScanMode mode : allCases<CleanupScanMode>()) {
        std::vector<std::string> walked;
        std::vector<CleanupCategory> categories;
        for (const ScanLocation& location : StorageProfiles::locations(mode, environment, fileSystem, true)) {
            // Turns a listed root back into its described form. Cutting off the home by length
            // works only for roots inside it: the home followed by "/.cache" becomes "~/.cache".
            std::string shown = "~" + location.rootURL.path().substr(environment.homeDirectory.size());
            if (shown.back() == '/')
                shown.pop_back();
            // Undoes the replacement made when the tree was created, so the application's folder
            // compares equal to the starred description.
            if (const auto app = shown.find("org.example.App"); app != std::string::npos)
                shown.replace(app, std::string("org.example.App").size(), "*");
            walked.push_back(shown);
            // Keeps the first appearance of each category, so the comparison below checks their
            // order as well as their presence.
            if (std::find(categories.begin(), categories.end(), location.category) == categories.end())
                categories.push_back(location.category);
            EXPECT_TRUE(StorageProfiles::isLinuxScanCategory(location.category));
        }
        EXPECT_EQ(walked, StorageProfiles::linuxDescribedLocations(mode, folders)) << rawValue(mode);
        EXPECT_EQ(categories, StorageProfiles::linuxLocationCategories(mode)) << rawValue(mode);
    }
    // Both categories occur in the macOS lists above, and the Linux tables must not claim them.
    EXPECT_FALSE(StorageProfiles::isLinuxScanCategory(CleanupCategory::xcodeDerivedData));
    EXPECT_FALSE(StorageProfiles::isLinuxScanCategory(CleanupCategory::userLogs));
    EXPECT_TRUE(StorageProfiles::isLinuxScanCategory(CleanupCategory::customFolder));
}

// With $XDG_CACHE_HOME and $XDG_DATA_HOME elsewhere, the caches are looked for there and named as
// they are on disk: inside the home from "~", outside it by the whole path.
TEST(StorageProfilesTests, LinuxCacheAndDataFoldersFollowTheirVariables)
{
    FixtureTree tree;
    auto environment = tree.environment(PlatformKind::linux);
    // Both folders move but stay inside the home, so their names should still begin with "~".
    environment.cacheHome = environment.homeDirectory + "/xdg/cache";
    environment.dataHome = environment.homeDirectory + "/xdg/data";
    tree.directory("home/tester/xdg/cache/pip")
        .directory("home/tester/xdg/data/pnpm/store")
        .directory("home/tester/.cache/pypoetry");  // not where the cache folder is now
    const auto folders = StorageProfiles::LinuxScanFolders::of(environment);

    const auto direct = StorageProfiles::locations(CleanupScanMode::direct, environment, fileSystem, true);
    std::vector<std::string> roots;
    for (const ScanLocation& location : direct)
        roots.push_back(location.rootURL.standardizedPath());
    const std::string h = environment.homeDirectory;
    // The pypoetry folder under the old .cache must not appear, which shows that the default place
    // is no longer searched once the variable points elsewhere.
    EXPECT_EQ(roots, (std::vector<std::string>{h + "/xdg/cache", h + "/xdg/cache/pip", h + "/xdg/data/pnpm/store"}));
    EXPECT_EQ(direct.front().displayName, "~/xdg/cache");
    const auto described = StorageProfiles::linuxDescribedLocations(CleanupScanMode::direct, folders);
    // Descriptions do not depend on what exists: the Homebrew folder is never created here, yet it
    // is described third. That is why this list is longer than the list of roots.
    EXPECT_EQ(std::vector<std::string>(described.begin(), described.begin() + 3),
              (std::vector<std::string>{"~/xdg/cache", "~/.var/app/*/cache", "~/xdg/cache/Homebrew"}));
    EXPECT_NE(std::find(described.begin(), described.end(), "~/xdg/data/pnpm/store"), described.end());

    // Now the cache folder lies outside the home, where "~" cannot express it, so the whole path
    // becomes the name.
    environment.cacheHome = tree.path("elsewhere/cache");
    const auto outside = StorageProfiles::locations(CleanupScanMode::standard, environment, fileSystem, true);
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(outside[0].displayName, tree.path("elsewhere/cache"));
    // The scan folders are worked out again because the earlier ones were taken before the cache
    // folder moved.
    EXPECT_EQ(StorageProfiles::linuxDescribedLocations(CleanupScanMode::standard,
                                                       StorageProfiles::LinuxScanFolders::of(environment)),
              std::vector<std::string>{tree.path("elsewhere/cache")});
}

TEST(StorageProfilesTests, CancelledBuildReturnsWhatItHas)
{
    FixtureTree tree;
    tree.directory("home/tester/.var/app/org.example.Editor/cache").directory("home/tester/.cache/pip");
    std::stop_source stop;
    // Stopping before the call makes the result predictable: the build finds the request already
    // made.
    stop.request_stop();
    const auto list = StorageProfiles::locations(CleanupScanMode::direct, tree.environment(), fileSystem, true,
                                                 stop.get_token());
    // The application cache and the pip folder both exist but are missing from the list.
    // Cancelling cuts the list short after the fixed row and does not throw or empty it.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].category, CleanupCategory::userCaches);
}

TEST(StorageProfilesTests, SandboxListsStayInTheApplicationsOwnFolders)
{
    FixtureTree tree;
    const auto linux = StorageProfiles::appSandboxLocations(tree.environment(PlatformKind::linux));
    const auto linuxEnvironment = tree.environment(PlatformKind::linux);
    // The cache row is preselected and has no minimum age, while the temporary row is neither
    // preselected nor free of the one-day age. The temporary folder's name ends in the user ID,
    // which keeps users who share one temporary directory apart.
    EXPECT_EQ(linux, (std::vector<ScanLocation>{
                         row(linuxEnvironment.cacheHome + "/Redozu", CleanupCategory::appSandboxCaches, "App Caches",
                             true, CleanupSafety::safe, 0, true, true),
                         row(linuxEnvironment.temporaryDirectory + "/Redozu-" + std::to_string(linuxEnvironment.userID),
                             CleanupCategory::temporaryFiles, "Temporary Files", false, CleanupSafety::caution, day,
                             true, true),
                     }));
    const auto macEnvironment = tree.environment(PlatformKind::macOS);
    const auto mac = StorageProfiles::appSandboxLocations(macEnvironment);
    ASSERT_EQ(mac.size(), 2u);
    // Here the rows are the home's Library/Caches and the temporary directory as they stand, with
    // no subfolder added.
    EXPECT_EQ(mac[0].rootURL.path(), macEnvironment.homeDirectory + "/Library/Caches");
    EXPECT_EQ(mac[1].rootURL.path(), macEnvironment.temporaryDirectory);
}

TEST(StorageProfilesTests, PathContainment)
{
    struct Case {
        const char* path;
        const char* base;
        bool inside;
    };
    // Containment goes by whole components, so /Users/ab is not inside /Users/a, and a folder
    // counts as inside itself. A trailing slash on the base changes nothing, and case matters.
    // Dots are resolved first: /Users/a/../b is /Users/b and so lies outside, although its text
    // begins with the base.
    const Case cases[] = {
        {"/Users/a/x", "/Users/a", true}, {"/Users/a/x", "/Users/a/", true}, {"/Users/ab", "/Users/a", false},
        {"/Users/a", "/Users/a", true},   {"/Users/A/x", "/Users/a", false}, {"/Users/a/../b", "/Users/a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StorageProfiles::pathEqualsOrIsInside(FileURL::fileURLWithPath(c.path), FileURL::fileURLWithPath(c.base)),
                  c.inside)
            << c.path << " in " << c.base;
}
