/*
 * Checks which folder a user may grant as home access, how such a grant is saved and read back,
 * and how access to it is started and stopped. The path rule is tried first as plain text, then
 * through make() on folders built by a fixture, whose refusals outcome() turns into text to
 * compare. A grant then goes through resolve(), which either marks it stale or throws. The last
 * test covers the security scope and reads the fixture's event log, so the order of its calls
 * matters.
 */
#include "ZireviDU/Core/Access/HomeAccessBookmark.h"
#include "ZireviDU/Core/Access/HomeAccessBookmarkError.h"
#include "ZireviDU/Core/Access/HomeAccessSecurityScope.h"

#include "Platform/Bookmarks/BookmarkData.h"
#include "Support/FolderAccessFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using Platform::FileURL;
using ZireviDU::HomeAccessBookmark;
using ZireviDU::HomeAccessBookmarkError;

namespace {

// A home folder for tester with folders both inside and beside Library, so a test can tell the two
// grantable folders from their neighbours.
struct FixtureHome : TestSupport::FolderAccessFixture {

    FixtureHome() { tree.directory("home/tester/Library/Caches").directory("home/tester/Documents"); }
};

// The kind and text of the refusal, or "granted".
std::string outcome(const FileURL& picked, const FileURL& home, const ZireviDU::FolderAccessContext& context)
{
    // Only HomeAccessBookmarkError is caught. Another exception, such as a BookmarkError from
    // capturing the folder, leaves this helper and fails the test instead of passing for a
    // refusal.
    try {
        (void)HomeAccessBookmark::make(picked, home, context);
        return "granted";
    } catch (const HomeAccessBookmarkError& error) {
        // A kind other than notDirectory is printed as notCurrentUserHome, so a new kind would
        // need its own branch here to be told apart.
        return std::string(error.kind() == HomeAccessBookmarkError::Kind::notDirectory ? "notDirectory: "
                                                                                       : "notCurrentUserHome: ") +
               error.what();
    }
}

}  // namespace

TEST(HomeAccessBookmark, NormalizeFoldsPathsLexically)
{
    // The work is done on the text alone. In "a/../../b" the first ".." cancels "a" and the second
    // has nothing left to cancel, so a relative path keeps it and gives "../b". An absolute path
    // cannot climb above the root, so "/.." gives "/". An empty path stays empty and does not
    // become ".".
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"/", "/"},
        {"/Users/ana///", "/Users/ana"},
        {"/Users/ana/./x/../Library", "/Users/ana/Library"},
        {"/..", "/"},
        {"a/../../b", "../b"},
        {"//Users//ana", "/Users/ana"},
    };
    for (const auto& [path, normalized] : cases)
        EXPECT_EQ(HomeAccessBookmark::normalize(path), normalized) << path;
}

TEST(HomeAccessBookmark, TheGrantRuleAcceptsOnlyTheHomeAndItsLibrary)
{
    FixtureHome fixture;
    const auto home = fixture.environment.realHomeDirectory;
    // The near misses each rule out a looser check: home + "n" a bare prefix match, Library/Caches
    // a match on everything below Library, "home" a match on parents, and "home/Tester" a
    // comparison that ignores case. The accepted spellings with "/" and "/./Documents/../" show
    // that the path is normalized before it is compared.
    const std::pair<std::string, bool> cases[] = {
        {home, true},
        {home + "/", true},
        {home + "/Library", true},
        {home + "/./Documents/../Library/", true},
        {home + "/Library/Caches", false},
        {home + "/Documents", false},
        {home + "n", false},
        {fixture.tree.path("home"), false},
        {fixture.tree.path("home/Tester"), false},
    };
    for (const auto& [path, granted] : cases)
        EXPECT_EQ(HomeAccessBookmark::isAllowedHomeAccessGrant(path, fixture.home()), granted) << path;
    // On disk the same table holds for make(), which also bookmarks the folder.
    for (const auto& [path, granted] : cases) {
        // A path with no folder behind it, such as home + "n", would be refused as notDirectory.
        // Leaving it out keeps that refusal from counting as proof of the home rule.
        if (!Platform::systemFileSystem().directoryExists(Platform::standardizePath(path)))
            continue;
        EXPECT_EQ(outcome(FileURL::fileURLWithPath(path, true), fixture.home(), fixture.context) == "granted", granted)
            << path;
    }
    // A home that normalizes to the root, as "/x/.." does, grants nothing. Otherwise "/" and
    // "/Library" would pass as the home and its Library.
    EXPECT_FALSE(HomeAccessBookmark::isAllowedHomeAccessGrant("/", FileURL::fileURLWithPath("/x/..", true)));
    EXPECT_FALSE(HomeAccessBookmark::isAllowedHomeAccessGrant("/Library", FileURL::fileURLWithPath("/", true)));
}

TEST(HomeAccessBookmark, MakeRefusesLinksFilesAndOtherFolders)
{
    FixtureHome fixture;
    // Three picks that are not plain folders: a link whose target is the real home, a regular
    // file, and a link whose target does not exist.
    fixture.tree.link("elsewhere/link-to-home", fixture.environment.realHomeDirectory)
        .file("home/tester/notes.txt")
        .link("home/tester/dangling", fixture.tree.path("nowhere"));
    const auto link = fixture.tree.path("elsewhere/link-to-home");

    // The link leads to a folder, so it gets past the folder check, yet it is refused because the
    // picked item is itself a link placed elsewhere. The message gives the picked path, not the
    // target.
    EXPECT_EQ(outcome(fixture.url("elsewhere/link-to-home"), fixture.home(), fixture.context),
              "notCurrentUserHome: Selected folder is not your home folder: " + link);
    EXPECT_EQ(outcome(fixture.url("home/tester/notes.txt"), fixture.home(), fixture.context),
              "notDirectory: Selected item is not a folder: " + fixture.tree.path("home/tester/notes.txt"));
    // A missing item and a dangling link give the same kind as a regular file, so callers cannot
    // tell absence from a wrong type by the kind.
    EXPECT_EQ(outcome(fixture.url("home/tester/missing"), fixture.home(), fixture.context),
              "notDirectory: Selected item is not a folder: " + fixture.tree.path("home/tester/missing"));
    EXPECT_EQ(outcome(fixture.url("home/tester/dangling"), fixture.home(), fixture.context),
              "notDirectory: Selected item is not a folder: " + fixture.tree.path("home/tester/dangling"));
    // The check holds access while it looks and gives it back on every outcome.
    EXPECT_EQ(fixture.scope.openCount(), 0);
}

TEST(HomeAccessBookmark, AHomeReachedThroughALinkedParentCanBeGranted)
{
    TestSupport::FixtureTree tree;
    // Here the link is a parent of the home, not the picked folder itself. "home" leads to
    // "var/home", so home/tester and var/home/tester are two spellings of one folder, and both
    // must be accepted.
    tree.directory("var/home/tester/Library").link("home", tree.path("var/home"));
    auto environment = tree.environment();
    Platform::SecurityScopedAccess scope;
    // The context is given the addresses of environment and scope, so both locals are declared
    // before it and outlive it.
    const ZireviDU::FolderAccessContext context{&Platform::systemFileSystem(), &environment, &scope,
                                                Platform::SandboxProbe::fixed(false)};
    const auto home = FileURL::fileURLWithPath(environment.realHomeDirectory, true);

    for (const auto* picked : {"home/tester", "var/home/tester", "home/tester/Library"}) {
        SCOPED_TRACE(picked);
        const auto grant = HomeAccessBookmark::make(FileURL::fileURLWithPath(tree.path(picked), true), home, context);
        // Resolving must accept the same spellings as make(). If it compared raw text, a grant
        // picked through the other spelling would be stale as soon as it was made.
        EXPECT_FALSE(grant.resolve(home, context).bookmarkWasStale);
    }
}

TEST(HomeAccessBookmark, ResolutionReportsAGrantThatNoLongerHolds)
{
    FixtureHome fixture;
    // The creation date is passed in, so createdAt can be compared exactly below.
    const auto grant = HomeAccessBookmark::make(fixture.url("home/tester/Library"), fixture.home(), fixture.context,
                                                Platform::Date{42});
    EXPECT_EQ(grant.fallbackPath, fixture.tree.path("home/tester/Library"));
    EXPECT_EQ(grant.effectiveHomeFallbackPath, fixture.environment.realHomeDirectory);
    EXPECT_EQ(grant.createdAt, Platform::Date{42});

    // With the folder and the home unchanged, resolving returns the folder first picked and
    // carries the bookmark along unaltered.
    const auto resolved = grant.resolve(fixture.home(), fixture.context);
    EXPECT_FALSE(resolved.bookmarkWasStale);
    EXPECT_EQ(resolved.grantedURL.path(), grant.fallbackPath);
    EXPECT_EQ(resolved.originalBookmark, grant);

    // Another user's home: the same folder no longer passes the rule.
    const auto otherHome = fixture.url("home/other");
    // The rule is judged against the home passed to resolve(), not the one stored in the grant. A
    // failed rule sets the stale flag and does not throw, so callers have to look at the flag.
    EXPECT_TRUE(grant.resolve(otherHome, fixture.context).bookmarkWasStale);

    // A hand-edited bookmark pointing at a system folder never holds.
    auto edited = grant;
    // Only the bookmark data changes, while fallbackPath still names Library. The stale result
    // therefore comes from the folder the data leads to, not from the stored path.
    edited.bookmarkData = Platform::BookmarkData::capture(FileURL::fileURLWithPath("/", true),
                                                          Platform::systemFileSystem())
                              .encoded();
    EXPECT_TRUE(edited.resolve(fixture.home(), fixture.context).bookmarkWasStale);

    // This step comes last because it takes away the folder the earlier checks need. A grant whose
    // folder has been renamed throws and does not come back as stale, so callers have two failures
    // to handle.
    std::filesystem::rename(fixture.tree.path("home/tester/Library"), fixture.tree.path("home/tester/Moved"));
    EXPECT_THROW(grant.resolve(fixture.home(), fixture.context), Platform::BookmarkError);
}

TEST(HomeAccessBookmark, JsonReadsAMissingEffectiveHomeAsTheFallbackPath)
{
    // The key is present but null, and that is read as if it were absent: the effective home takes
    // the value of fallbackPath.
    const auto decoded = nlohmann::json::parse(R"({"fallbackPath":"/home/a","bookmarkData":"AAE=","createdAt":3.5,
                                                  "effectiveHomeFallbackPath":null})")
                             .get<HomeAccessBookmark>();
    EXPECT_EQ(decoded.effectiveHomeFallbackPath, "/home/a");
    // The length is given because the first byte is zero, and a string built from the pointer
    // alone would end there and be empty.
    EXPECT_EQ(decoded.bookmarkData, std::string("\0\x01", 2));
    EXPECT_EQ(nlohmann::json(decoded).get<HomeAccessBookmark>(), decoded);
    // In turn: bookmarkData is absent, bookmarkData is not valid Base64, and fallbackPath is a
    // number. None of these may fall back to a default.
    for (const char* text : {R"({"fallbackPath":"/h","createdAt":1})", R"({"fallbackPath":"/h","bookmarkData":"!",
                              "createdAt":1})", R"({"fallbackPath":7,"bookmarkData":"","createdAt":1})"}) {
        SCOPED_TRACE(text);
        EXPECT_ANY_THROW(nlohmann::json::parse(text).get<HomeAccessBookmark>());
    }
}

TEST(HomeAccessSecurityScope, StartsOnTheGrantAndReportsOnlyRequiredFailures)
{
    FixtureHome fixture;
    const auto home = fixture.home();
    auto started = ZireviDU::HomeAccessSecurityScope::start(home, fixture.context);
    EXPECT_TRUE(started.scope.didStart());
    EXPECT_FALSE(started.skippedItem);
    started.scope.stop();
    // The second stop must add no event, and the log at the end of the test holds a single "stop"
    // for this scope.
    started.scope.stop();  // once only

    // From here on the fixture turns down access to this path, so the starts below differ only in
    // how a refusal is reported.
    fixture.scope.refuse(home.path());
    // Outside a sandbox a refusal is harmless unless the caller asks for access, so no skipped
    // item is reported. Passing true on the next line makes the same refusal count.
    EXPECT_FALSE(ZireviDU::HomeAccessSecurityScope::start(home, fixture.context).skippedItem);
    const auto required = ZireviDU::HomeAccessSecurityScope::start(home, fixture.context, true);
    ASSERT_TRUE(required.skippedItem);
    EXPECT_EQ(required.skippedItem->reason, ZireviDU::HomeAccessSecurityScope::unavailableReason);
    EXPECT_EQ(required.skippedItem->url.path(), home.path());
    // Inside a sandbox the refusal is reported even though the caller did not mark access as
    // required.
    fixture.context.sandbox = Platform::SandboxProbe::fixed(true);
    EXPECT_TRUE(ZireviDU::HomeAccessSecurityScope::start(home, fixture.context).skippedItem);
    // With no folder there is nothing to start, so nothing is skipped, even in the sandbox.
    EXPECT_FALSE(ZireviDU::HomeAccessSecurityScope::start(std::nullopt, fixture.context).skippedItem);

    // The log holds one start, one stop and three refusals. The call without a folder leaves no
    // entry, and a refused scope records no stop when it is destroyed.
    EXPECT_EQ(fixture.scope.events(), (std::vector<std::string>{"start " + home.path(), "stop " + home.path(),
                                                                "refused " + home.path(), "refused " + home.path(),
                                                                "refused " + home.path()}));
}
