/*
 * Follows a custom scan folder from being picked, through its stored bookmark, to the opening and
 * closing of access to it. Each test builds its own folder tree and context, so changes on disk or
 * to the sandbox setting stay within that test. The checks compare whole messages and their order,
 * since these tell the user which folder was left out and why. The fixture's scope records each
 * start and stop of access, and an open count of zero shows that they balance.
 */
#include "ZireviDU/Core/Access/CustomScanFolder.h"
#include "ZireviDU/Core/Access/CustomScanFolderAccess.h"
#include "ZireviDU/Core/Access/CustomScanFolderError.h"
#include "ZireviDU/Core/Access/CustomScanFolderResolver.h"

#include "Platform/Bookmarks/BookmarkData.h"
#include "Support/FolderAccessFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using Platform::FileURL;
using ZireviDU::CustomScanFolder;
using ZireviDU::CustomScanFolderAccess;
using ZireviDU::CustomScanFolderResolver;

namespace {

// A home with two folders that may be scanned, and an `etc` beside it that may not. The paths lie
// inside the fixture tree, so the rules are tried without touching the machine's own folders.
struct FixtureHome : TestSupport::FolderAccessFixture {

    FixtureHome() { tree.directory("home/tester/Projects").directory("home/tester/Builds").directory("etc"); }
    CustomScanFolder folder(const std::string& relative) { return CustomScanFolder::make(url(relative), context); }
};

// Turns the outcome into text, so one comparison covers both whether the folder was refused and
// the exact message. A folder accepted by mistake shows as "accepted" in the failure.
std::string refusal(const FileURL& picked, const ZireviDU::FolderAccessContext& context)
{
    try {
        (void)CustomScanFolder::make(picked, context);
        return "accepted";
    } catch (const std::exception& error) {
        return error.what();
    }
}

// Joins path and reason and keeps the order of the items, so a reason attached to the wrong folder
// fails the comparison.
std::vector<std::string> reasons(const std::vector<CleanerCore::SkippedItem>& items)
{
    std::vector<std::string> result;
    for (const auto& item : items)
        result.push_back(item.url.path() + " | " + item.reason);
    return result;
}

}  // namespace

TEST(CustomScanFolder, MakeChecksTheFolderAndTheScanRootRule)
{
    FixtureHome fixture;
    fixture.tree.file("home/tester/notes.txt")
        .link("home/tester/Link", fixture.tree.path("home/tester/Projects"))
        .link("home/tester/Dangling", fixture.tree.path("home/tester/nowhere"));
    // Builds the message of the scan root rule. The path in it is the one the rule judged, which
    // the cases below use to show how the picked path was normalised.
    const auto unsafe = [&](const std::string& path) {
        return "Selected folder is too broad or protected for cleanup scanning: " + path;
    };
    // A plain file, a missing path and a link to nowhere share one message: none of them leads to
    // a folder.
    EXPECT_EQ(refusal(fixture.url("home/tester/notes.txt"), fixture.context),
              "Selected item is not an accessible folder: " + fixture.tree.path("home/tester/notes.txt"));
    EXPECT_EQ(refusal(fixture.url("home/tester/none"), fixture.context),
              "Selected item is not an accessible folder: " + fixture.tree.path("home/tester/none"));
    EXPECT_EQ(refusal(fixture.url("home/tester/Dangling"), fixture.context),
              "Selected item is not an accessible folder: " + fixture.tree.path("home/tester/Dangling"));
    EXPECT_EQ(refusal(FileURL::fileURLWithPath("/", true), fixture.context), unsafe("/"));
    // The parent step is resolved before the rule is applied: Projects/.. becomes the home folder
    // and is refused under that name. The trailing slash in the next case is dropped likewise.
    EXPECT_EQ(refusal(fixture.url("home/tester/Projects/.."), fixture.context), unsafe(fixture.tree.path("home/tester")));
    EXPECT_EQ(refusal(fixture.url("home/tester/"), fixture.context), unsafe(fixture.tree.path("home/tester")));
    // Link leads to Projects, which is accepted below, yet the link is refused, and under its own
    // path rather than its target's. Unlike Dangling it reaches a folder, so it fails the root
    // rule and not the folder check.
    EXPECT_EQ(refusal(fixture.url("home/tester/Link"), fixture.context), unsafe(fixture.tree.path("home/tester/Link")));
    EXPECT_EQ(refusal(fixture.url("etc"), fixture.context), unsafe(fixture.tree.path("etc")));
    EXPECT_EQ(fixture.scope.openCount(), 0);

    // The doubled slash, the dot and the detour through Builds all collapse, leaving
    // home/tester/Projects as the stored path and its last part as the display name.
    const auto folder = CustomScanFolder::make(fixture.url("home//tester/./Builds/../Projects/"), fixture.context,
                                               Platform::Date{7});
    EXPECT_EQ(folder.displayName, "Projects");
    EXPECT_EQ(folder.fallbackPath, fixture.tree.path("home/tester/Projects"));
    EXPECT_EQ(folder.createdAt, Platform::Date{7});
    // Picking the same folder twice gives two ids, so an id marks one act of adding and cannot be
    // used to spot duplicates by path.
    EXPECT_NE(CustomScanFolder::make(fixture.url("home/tester/Projects"), fixture.context).id, folder.id);
    // Folders are stored as JSON; a field that is compared but lost in writing or reading would
    // break this equality.
    EXPECT_EQ(nlohmann::json(folder).get<CustomScanFolder>(), folder);
}

TEST(CustomScanFolder, TheResolvedFolderScansItsChildrenForManualReview)
{
    FixtureHome fixture;
    const auto resolved = fixture.folder("home/tester/Projects").resolve(fixture.context);
    const auto location = resolved.location();
    EXPECT_EQ(location.rootURL.path(), fixture.tree.path("home/tester/Projects"));
    EXPECT_EQ(location.category, CleanerCore::CleanupCategory::customFolder);
    EXPECT_EQ(location.displayName, "Projects");
    EXPECT_EQ(location.depth, CleanerCore::ScanDepth::immediateChildren);
    // Together with the manual review level below, this keeps the contents of a folder the user
    // picked from being chosen for cleanup by default.
    EXPECT_FALSE(location.isSelectedByDefault);
    EXPECT_EQ(location.safety, CleanerCore::CleanupSafety::manualReview);
    EXPECT_EQ(location.minimumModificationAge, 86400);
    EXPECT_FALSE(location.includesHiddenFiles);
    EXPECT_FALSE(location.includesPackageDescendants);
    EXPECT_EQ(location.appCacheContext, std::nullopt);
}

TEST(CustomScanFolderResolver, SkipsRecreatedDeletedAndHandEditedFolders)
{
    FixtureHome fixture;
    fixture.tree.directory("home/tester/Gone").directory("home/tester/Recreated");
    auto edited = fixture.folder("home/tester/Builds");
    // The stored path still says Builds while the bookmark leads to etc. The root rule has to be
    // applied again to the place the bookmark resolves to, or edited data would get round the
    // check made when the folder was picked.
    edited.bookmarkData = Platform::BookmarkData::capture(fixture.url("etc"), Platform::systemFileSystem()).encoded();
    auto root = fixture.folder("home/tester/Builds");
    root.bookmarkData = Platform::BookmarkData::capture(FileURL::fileURLWithPath("/", true),
                                                        Platform::systemFileSystem())
                            .encoded();
    auto damaged = fixture.folder("home/tester/Builds");
    damaged.bookmarkData = "junk";
    // Only Projects, at index 1, should survive. The other five must be reported in this order, so
    // skipped items 0 to 4 stand for Gone, Recreated, edited, root and damaged.
    const std::vector<CustomScanFolder> folders{fixture.folder("home/tester/Gone"), fixture.folder("home/tester/Projects"),
                                                fixture.folder("home/tester/Recreated"), edited, root, damaged};

    // The disk changes after the bookmarks were captured; done earlier, there would be nothing
    // stale to find.
    std::filesystem::remove(fixture.tree.path("home/tester/Gone"));
    // Renamed rather than removed, so the bookmarked folder lives on as Old while a different
    // folder takes its path. The resolver must neither accept the newcomer nor quietly follow the
    // old one.
    std::filesystem::rename(fixture.tree.path("home/tester/Recreated"), fixture.tree.path("home/tester/Old"));
    fixture.tree.directory("home/tester/Recreated");

    const auto resolution = CustomScanFolderResolver::resolve(folders, fixture.context);
    ASSERT_EQ(resolution.locations.size(), 1u);
    EXPECT_EQ(resolution.locations[0].rootURL.path(), fixture.tree.path("home/tester/Projects"));
    ASSERT_EQ(resolution.resolvedFolders.size(), 1u);
    EXPECT_EQ(resolution.resolvedFolders[0].folder, folders[1]);

    const auto skipped = reasons(resolution.skippedItems);
    ASSERT_EQ(skipped.size(), 5u);
    // Only the start of this message is fixed; what follows it is left open.
    EXPECT_TRUE(skipped[0].starts_with(fixture.tree.path("home/tester/Gone") + " | The bookmarked folder cannot be found"));
    EXPECT_EQ(skipped[1], fixture.tree.path("home/tester/Recreated") +
                              " | Custom folder stale bookmark. Remove and add this folder again before cleanup.");
    // The item carries the stored path, Builds, by which the user knows the folder, while the
    // reason names etc, where the bookmark really led.
    EXPECT_EQ(skipped[2], fixture.tree.path("home/tester/Builds") +
                              " | Selected folder is too broad or protected for cleanup scanning: " +
                              fixture.tree.path("etc"));
    EXPECT_EQ(skipped[3], fixture.tree.path("home/tester/Builds") +
                              " | Selected folder is too broad or protected for cleanup scanning: /");
    EXPECT_EQ(skipped[4], fixture.tree.path("home/tester/Builds") +
                              " | The bookmark data is damaged and cannot be resolved.");
    // Resolving leaves no access open, neither for the folder that passed nor for those skipped.
    EXPECT_EQ(fixture.scope.openCount(), 0);

    const auto none = CustomScanFolderResolver::resolve({}, fixture.context);
    EXPECT_TRUE(none.locations.empty() && none.resolvedFolders.empty() && none.skippedItems.empty());
}

TEST(CustomScanFolderAccess, StartsAndStopsInBalanceLastFirst)
{
    FixtureHome fixture;
    const auto resolution = CustomScanFolderResolver::resolve(
        {fixture.folder("home/tester/Projects"), fixture.folder("home/tester/Builds")}, fixture.context);
    // Making and resolving the folders may have recorded events already, so the comparison below
    // starts from this count.
    const auto before = fixture.scope.events().size();

    auto result = CustomScanFolderAccess::start(resolution.resolvedFolders, fixture.context);
    EXPECT_TRUE(result.skippedItems.empty());
    EXPECT_EQ(result.access.accessedURLs().size(), 2u);
    result.access.stop();
    // The second stop must do nothing: the events below hold one stop for each folder.
    result.access.stop();

    const auto projects = fixture.tree.path("home/tester/Projects");
    const auto builds = fixture.tree.path("home/tester/Builds");
    const auto events = fixture.scope.events();
    // Access closes in reverse, Builds before Projects, the mirror image of how it was opened.
    EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<std::ptrdiff_t>(before), events.end()),
              (std::vector<std::string>{"start " + projects, "start " + builds, "stop " + builds, "stop " + projects}));
    EXPECT_EQ(fixture.scope.openCount(), 0);
}

TEST(CustomScanFolderAccess, AFolderWhoseAccessFailsIsSkippedOnlyWhenAccessIsRequired)
{
    FixtureHome fixture;
    const auto resolution = CustomScanFolderResolver::resolve(
        {fixture.folder("home/tester/Projects"), fixture.folder("home/tester/Builds")}, fixture.context);
    // Refused after resolving, so Builds still reaches start() as a resolved folder and the
    // failure happens there.
    fixture.scope.refuse(fixture.tree.path("home/tester/Builds"));

    // Access is not required here, so Builds is missing from the accessed folders but is not
    // reported as skipped.
    auto direct = CustomScanFolderAccess::start(resolution.resolvedFolders, fixture.context);
    EXPECT_TRUE(direct.skippedItems.empty());
    EXPECT_EQ(direct.access.accessedURLs().size(), 1u);
    direct.access.stop();

    // In a sandbox a folder cannot be read without access, so the same refusal now yields a
    // skipped item with the fixed reason.
    fixture.context.sandbox = Platform::SandboxProbe::fixed(true);
    auto sandboxed = CustomScanFolderAccess::start(resolution.resolvedFolders, fixture.context);
    EXPECT_EQ(reasons(sandboxed.skippedItems),
              std::vector<std::string>{fixture.tree.path("home/tester/Builds") + " | " +
                                       std::string(CustomScanFolderAccess::unavailableReason)});
    sandboxed.access.stop();
    fixture.context.sandbox = Platform::SandboxProbe::fixed(false);
    // The last argument requires access even outside the sandbox. The sandbox was switched off
    // again just before, so the skipped item can come from this argument alone.
    auto asked = CustomScanFolderAccess::start(resolution.resolvedFolders, fixture.context, true);
    EXPECT_EQ(asked.skippedItems.size(), 1u);
    asked.access.stop();
    EXPECT_EQ(fixture.scope.openCount(), 0);

    // Requiring access for an empty list is no failure: nothing is opened and nothing is skipped.
    const auto none = CustomScanFolderAccess::start({}, fixture.context, true);
    EXPECT_TRUE(none.access.accessedURLs().empty() && none.skippedItems.empty());
}
