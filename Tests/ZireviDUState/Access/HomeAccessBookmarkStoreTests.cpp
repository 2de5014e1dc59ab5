/*
 * Exercises a store that keeps one folder grant in a preferences object, on a real directory tree
 * made for each test. The tests grant a folder, change the disk or the stored bytes, and then
 * compare the grant in memory, the data under the key and the error text, since a failure has to
 * leave all three in agreement. A second store over the same preferences plays a later program
 * start, because loading is visible right after construction. The last test puts a settings file
 * on disk in place of the test preferences.
 */
#include "ZireviDU/State/Access/HomeAccessBookmarkStore.h"
#include "ZireviDU/State/Preferences/QSettingsPreferences.h"

#include "Support/EnglishPreferences.h"
#include "Support/FolderAccessFixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <filesystem>

using Platform::FileURL;
using TestSupport::EnglishPreferences;
using ZireviDU::HomeAccessBookmarkStore;
using ZireviDU::HomeAccessState;

namespace {

// Handed to each store and also read straight from the preferences, so the tests see what was
// persisted and not just what the store reports.
const std::string key(HomeAccessBookmarkStore::defaultStorageKey);
// Has to equal the name under which the store puts damaged bytes aside; with another suffix the
// backup checks would look at a key nobody writes.
const std::string backupKey = key + ".malformedBackup";

struct FixtureHome : TestSupport::FolderAccessFixture {

    // A real folder inside the home that a test can grant, rename or remove while the home itself
    // stays intact.
    FixtureHome() { tree.directory("home/tester/Library"); }

    // The caller keeps the preferences, so two stores can be built one after the other over the
    // same data. The home is taken from the fixture's environment, not from the account that runs
    // the tests.
    std::unique_ptr<HomeAccessBookmarkStore> store(Platform::Preferences& defaults)
    {
        return std::make_unique<HomeAccessBookmarkStore>(defaults, key,
                                                         HomeAccessBookmarkStore::realHomeProvider(environment), context);
    }
};

}  // namespace

TEST(HomeAccessBookmarkStore, GrantsAndResolvesTheHome)
{
    FixtureHome fixture;
    EnglishPreferences defaults;
    auto store = fixture.store(defaults);
    // Watching starts before the empty store is asked anything, so the count of 1 after the grant
    // also shows that resolving nothing sends no signal.
    QSignalSpy changes(store.get(), &HomeAccessBookmarkStore::bookmarkChanged);
    EXPECT_EQ(store->accessState(), HomeAccessState::missing);
    EXPECT_EQ(store->resolveBookmark(), std::nullopt);

    ASSERT_TRUE(store->setBookmark(fixture.url("home/tester")));
    EXPECT_EQ(store->accessState(), HomeAccessState::authorized);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(defaults.data(key));
    const auto resolved = store->resolveBookmark();
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->grantedURL.path(), fixture.environment.realHomeDirectory);
    EXPECT_EQ(store->lastErrorMessage(), std::nullopt);

    // A later start finds the same grant.
    EXPECT_EQ(fixture.store(defaults)->bookmark(), store->bookmark());
}

TEST(HomeAccessBookmarkStore, ARefusedFolderKeepsThePreviousGrant)
{
    FixtureHome fixture;
    // The link leads to the real home, so its refusal shows that a link is turned down even where
    // its target would be accepted.
    fixture.tree.link("home/tester/Link", fixture.environment.realHomeDirectory).file("home/tester/file");
    EnglishPreferences defaults;
    auto store = fixture.store(defaults);
    ASSERT_TRUE(store->setBookmark(fixture.url("home/tester")));
    // Memory and stored bytes are both captured, so a refusal that disturbed only one of them
    // would show.
    const auto grant = store->bookmark();
    const auto stored = defaults.data(key);

    EXPECT_FALSE(store->setBookmark(fixture.url("home/tester/Link")));
    EXPECT_EQ(store->lastErrorMessage(), "Could not save home folder access bookmark: Selected folder is not your home "
                                         "folder: " + fixture.tree.path("home/tester/Link"));
    EXPECT_FALSE(store->setBookmark(fixture.url("home/tester/file")));
    EXPECT_EQ(store->lastErrorMessage(), "Could not save home folder access bookmark: Selected item is not a folder: " +
                                             fixture.tree.path("home/tester/file"));
    EXPECT_EQ(store->bookmark(), grant);
    EXPECT_EQ(defaults.data(key), stored);

    // The text of the last refusal stays readable until clearError takes it back to nullopt.
    store->clearError();
    EXPECT_EQ(store->lastErrorMessage(), std::nullopt);
}

TEST(HomeAccessBookmarkStore, AGrantThatBecameALinkIsClearedAsStale)
{
    FixtureHome fixture;
    EnglishPreferences defaults;
    // Planted before the store starts, so that its absence at the end shows no old backup outlives
    // the grant and its clearing. A backup left behind could be tried again at a later start.
    defaults.setData(backupKey, "old damaged bytes");
    auto store = fixture.store(defaults);
    ASSERT_TRUE(store->setBookmark(fixture.url("home/tester/Library")));

    // The rename comes first to free the name for the link. Afterwards the granted path still
    // leads to the same folder, but through a link, and that alone makes the grant stale.
    std::filesystem::rename(fixture.tree.path("home/tester/Library"), fixture.tree.path("home/tester/Real"));
    fixture.tree.link("home/tester/Library", fixture.tree.path("home/tester/Real"));

    EXPECT_EQ(store->resolveBookmark(), std::nullopt);
    EXPECT_EQ(store->bookmark(), std::nullopt);
    EXPECT_EQ(store->lastErrorMessage(), "Home folder access bookmark expired and was cleared. Grant access again.");
    EXPECT_FALSE(defaults.contains(key));
    EXPECT_FALSE(defaults.contains(backupKey));
}

TEST(HomeAccessBookmarkStore, AGrantWhoseFolderVanishedIsClearedWithTheResolveText)
{
    FixtureHome fixture;
    EnglishPreferences defaults;
    auto store = fixture.store(defaults);
    ASSERT_TRUE(store->setBookmark(fixture.url("home/tester/Library")));
    // Works because Library is empty: std::filesystem::remove refuses a folder with contents. With
    // nothing left at the path the resolve itself fails, and its own text follows the fixed
    // prefix, so only the prefix is compared.
    std::filesystem::remove(fixture.tree.path("home/tester/Library"));

    EXPECT_EQ(store->resolveBookmark(), std::nullopt);
    ASSERT_TRUE(store->lastErrorMessage());
    EXPECT_TRUE(store->lastErrorMessage()->starts_with(
        "Could not resolve home folder access bookmark and cleared it. Grant access again: "));
    EXPECT_EQ(store->accessState(), HomeAccessState::missing);
    EXPECT_FALSE(defaults.contains(key));
}

TEST(HomeAccessBookmarkStore, DamagedDataIsBackedUpAndADecodableBackupComesBack)
{
    FixtureHome fixture;
    EnglishPreferences defaults;
    // Differs from the decodable bytes further down only in createdAt, which holds text here and
    // the number 1 there; that one field is what makes decoding fail.
    defaults.setData(key, R"({"fallbackPath":"/h","bookmarkData":"AA==","createdAt":"yesterday"})");
    {
        // The damage has been dealt with by the time bookmark() answers: no grant, an error to
        // show, and the bytes moved from the key to the backup key.
        auto store = fixture.store(defaults);
        EXPECT_EQ(store->bookmark(), std::nullopt);
        ASSERT_TRUE(store->lastErrorMessage());
        EXPECT_TRUE(store->lastErrorMessage()->starts_with(
            "Could not load home folder access bookmark. The saved bookmark was backed up and reset: "));
        EXPECT_FALSE(defaults.contains(key));
        EXPECT_TRUE(defaults.contains(backupKey));
    }
    // The next start tries the backup: undecodable, so it starts quietly and keeps it.
    EXPECT_EQ(fixture.store(defaults)->lastErrorMessage(), std::nullopt);
    EXPECT_TRUE(defaults.contains(backupKey));

    // A decodable backup with an empty key is restored, and the backup stays.
    const std::string good = R"({"fallbackPath":"/h","bookmarkData":"AA==","createdAt":1})";
    // Overwrites the undecodable backup. The key itself is still empty from the reset above, the
    // condition under which a start turns to the backup.
    defaults.setData(backupKey, good);
    auto store = fixture.store(defaults);
    ASSERT_TRUE(store->bookmark());
    // The stored name of this member is fallbackPath, so the path comes from the first field of
    // the bytes above.
    EXPECT_EQ(store->bookmark()->effectiveHomeFallbackPath, "/h");
    EXPECT_EQ(defaults.data(key), good);
    EXPECT_EQ(defaults.data(backupKey), good);
}

TEST(HomeAccessBookmarkStore, AFailedSaveKeepsThePreviousGrant)
{
    FixtureHome fixture;
    EnglishPreferences defaults;
    auto store = fixture.store(defaults);
    // Set after the store is built, so that only the save meets the failure and not the load.
    defaults.failSynchronizing("Read-only file system");
    EXPECT_FALSE(store->setBookmark(fixture.url("home/tester")));
    // There was no grant before, so keeping the previous one means nullopt here.
    EXPECT_EQ(store->bookmark(), std::nullopt);
    EXPECT_EQ(store->lastErrorMessage(), "Could not save home folder access bookmark: Read-only file system");
    // The value must not stay behind in the preferences, or a later start would load a grant whose
    // save was reported as failed.
    EXPECT_FALSE(defaults.contains(key));
}

TEST(HomeAccessBookmarkStore, RoundTripsThroughTheSettingsFileAndReportsAnUnwritableOne)
{
    FixtureHome fixture;
    const auto file = ZireviDU::QSettingsPreferences::standardFilePath(fixture.environment);
    {
        // This object ends with the block, which leaves the file as the only link between the
        // writing and the reading half.
        ZireviDU::QSettingsPreferences defaults(file);
        ASSERT_TRUE(fixture.store(defaults)->setBookmark(fixture.url("home/tester")));
    }
    ZireviDU::QSettingsPreferences reread(file);
    auto store = fixture.store(reread);
    ASSERT_TRUE(store->bookmark());
    EXPECT_TRUE(store->resolveBookmark());

    // A plain file stands where the settings file needs a folder, so nothing can be created below
    // it. Unlike a permission bit, this stops a root user as well.
    fixture.tree.file("blocked");
    ZireviDU::QSettingsPreferences blocked(QString::fromStdString(fixture.tree.path("blocked/Redozu.conf")));
    blocked.setString("redozu.language", "en");
    auto failing = fixture.store(blocked);
    EXPECT_FALSE(failing->setBookmark(fixture.url("home/tester")));
    EXPECT_EQ(failing->bookmark(), std::nullopt);
    EXPECT_FALSE(blocked.contains(key));
    ASSERT_TRUE(failing->lastErrorMessage());
    EXPECT_TRUE(failing->lastErrorMessage()->starts_with("Could not save home folder access bookmark: "));
}
