/*
 * Checks the list of custom scan folders that is kept as JSON in the preferences. Each test builds
 * a temporary home tree, makes a store over a preferences object and then looks at three things:
 * the list, the stored bytes and the last error message. Making a second store over the same
 * preferences plays the part of a later start. Most tests use in-memory preferences that count and
 * can fail their synchronizing; the last one goes through a real settings file.
 */
#include "ZireviDU/State/Access/CustomScanFolderStore.h"
#include "ZireviDU/State/Preferences/QSettingsPreferences.h"

#include "Support/EnglishPreferences.h"
#include "Support/FolderAccessFixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using Platform::FileURL;
using TestSupport::EnglishPreferences;
using ZireviDU::CustomScanFolderStore;

namespace {

const std::string key(CustomScanFolderStore::defaultStorageKey);
// The suffix must equal the one the store itself uses, because the tests read and plant backups
// under this key.
const std::string backupKey = key + ".malformedBackup";

struct FixtureHome : TestSupport::FolderAccessFixture {

    FixtureHome() { tree.directory("home/tester/a/B1").directory("home/tester/a/b10").directory("home/tester/a/b9"); }

    // The store goes on writing to the preferences it is given, so they must outlive it; the tests
    // declare them first.
    std::unique_ptr<CustomScanFolderStore> store(Platform::Preferences& defaults)
    {
        return std::make_unique<CustomScanFolderStore>(defaults, key, context);
    }
};

std::vector<std::string> names(const CustomScanFolderStore& store)
{
    std::vector<std::string> result;
    // Two folders are both named b9, so the one under other gets a mark to tell them apart in the
    // expected order.
    for (const auto& folder : store.folders())
        result.push_back(folder.displayName + (folder.fallbackPath.ends_with("/other/b9") ? "'" : ""));
    return result;
}

}  // namespace

TEST(CustomScanFolderStore, FoldersStandInTheFileManagersOrderOfTheirNames)
{
    FixtureHome fixture;
    fixture.tree.directory("home/tester/other/b9");
    EnglishPreferences defaults;
    auto store = fixture.store(defaults);
    QSignalSpy changes(store.get(), &CustomScanFolderStore::foldersChanged);
    // They are added out of order on purpose. The list ignores case and reads digits as numbers,
    // so B1 precedes b9 and b9 precedes b10, where a plain text sort would put b10 before b9.
    for (const auto* folder : {"home/tester/a/b10", "home/tester/a/b9", "home/tester/a/B1", "home/tester/other/b9"})
        ASSERT_TRUE(store->addFolder(fixture.url(folder))) << folder;
    EXPECT_EQ(names(*store), (std::vector<std::string>{"B1", "b9", "b9'", "b10"}));
    EXPECT_EQ(changes.count(), 4);

    // The same folder again is one entry: the newer one, placed after older folders of its name.
    const auto oldID = store->folders()[1].id;
    ASSERT_TRUE(store->addFolder(fixture.url("home/tester/a/b9/")));
    EXPECT_EQ(names(*store), (std::vector<std::string>{"B1", "b9'", "b9", "b10"}));
    EXPECT_NE(store->folders()[2].id, oldID);

    // A later start reads the same list in the same order.
    EXPECT_EQ(fixture.store(defaults)->folders(), store->folders());
}

TEST(CustomScanFolderStore, RefusedFoldersLeaveListAndPreferencesUnchanged)
{
    FixtureHome fixture;
    // The link leads to a folder inside the home, yet the link itself is refused further down.
    fixture.tree.file("home/tester/notes.txt").link("home/tester/link", fixture.tree.path("home/tester/a"));
    EnglishPreferences defaults;
    auto store = fixture.store(defaults);
    ASSERT_TRUE(store->addFolder(fixture.url("home/tester/a/B1")));
    const auto stored = defaults.data(key);
    // An unchanged count proves that a refused folder is turned away before anything is written,
    // not written and then undone.
    const int syncs = defaults.synchronizeCount();

    EXPECT_FALSE(store->addFolder(fixture.url("home/tester/notes.txt")));
    EXPECT_EQ(store->lastErrorMessage(), "Could not save custom scan folders: Selected item is not an accessible "
                                         "folder: " + fixture.tree.path("home/tester/notes.txt"));
    // The root, the home folder itself and a symbolic link are all refused with the same message,
    // which ends in the path as it was given.
    for (const auto& unsafe : {std::string("/"), fixture.tree.path("home/tester"), fixture.tree.path("home/tester/link")}) {
        EXPECT_FALSE(store->addFolder(FileURL::fileURLWithPath(unsafe, true)));
        EXPECT_EQ(store->lastErrorMessage(),
                  "Could not save custom scan folders: Selected folder is too broad or protected for cleanup "
                  "scanning: " + unsafe);
    }
    EXPECT_EQ(store->folders().size(), 1u);
    EXPECT_EQ(defaults.data(key), stored);
    EXPECT_EQ(defaults.synchronizeCount(), syncs);

    // The next successful change clears the message.
    ASSERT_TRUE(store->addFolder(fixture.url("home/tester/a/b9")));
    EXPECT_EQ(store->lastErrorMessage(), std::nullopt);
}

TEST(CustomScanFolderStore, AFolderNameThatIsNotUTF8CannotBeStoredAndChangesNothing)
{
    FixtureHome fixture;
    // A file name may hold the byte 0xFF, but UTF-8 text may not, so this folder exists on disk
    // and still cannot go into the stored JSON.
    fixture.tree.directory("home/tester/a/odd\xff");
    EnglishPreferences defaults;
    auto store = fixture.store(defaults);
    EXPECT_FALSE(store->addFolder(fixture.url("home/tester/a/odd\xff")));
    EXPECT_TRUE(store->folders().empty());
    // Not even an empty list may be left behind by the failed attempt.
    EXPECT_FALSE(defaults.contains(key));
    ASSERT_TRUE(store->lastErrorMessage());
    EXPECT_TRUE(store->lastErrorMessage()->starts_with("Could not save custom scan folders: "));
}

TEST(CustomScanFolderStore, RemovingTheLastFolderStoresAnEmptyList)
{
    FixtureHome fixture;
    EnglishPreferences defaults;
    auto store = fixture.store(defaults);
    ASSERT_TRUE(store->addFolder(fixture.url("home/tester/a/B1")));
    const int syncs = defaults.synchronizeCount();
    // An unknown id returns false and causes no write.
    EXPECT_FALSE(store->removeFolder(CleanerCore::UUID::make()));
    EXPECT_EQ(defaults.synchronizeCount(), syncs);

    EXPECT_TRUE(store->removeFolder(store->folders().front().id));
    EXPECT_TRUE(store->folders().empty());
    // The emptied list is stored as such and the key is kept. A missing key would make the next
    // start look for a backup and could bring old folders back.
    EXPECT_EQ(defaults.data(key), "[]");
}

TEST(CustomScanFolderStore, DamagedDataIsBackedUpAndADecodableBackupComesBack)
{
    FixtureHome fixture;
    EnglishPreferences defaults;
    // One entry without createdAt makes the whole list undecodable. The original bytes must then
    // move unchanged to the backup key, and the main key must be gone.
    const std::string lacksCreatedAt =
        R"([{"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","displayName":"x","fallbackPath":"/x","bookmarkData":""}])";
    defaults.setData(key, lacksCreatedAt);
    {
        auto store = fixture.store(defaults);
        EXPECT_TRUE(store->folders().empty());
        ASSERT_TRUE(store->lastErrorMessage());
        EXPECT_TRUE(store->lastErrorMessage()->starts_with(
            "Could not load custom scan folders. The saved folder list was backed up and reset: "));
        EXPECT_FALSE(defaults.contains(key));
        EXPECT_EQ(defaults.data(backupKey), lacksCreatedAt);
    }
    // The backup is tried at the next start: undecodable, so the start is quiet and the backup kept.
    EXPECT_EQ(fixture.store(defaults)->lastErrorMessage(), std::nullopt);
    EXPECT_EQ(defaults.data(backupKey), lacksCreatedAt);

    // This text differs from what the store would write: the id is in small letters and there is
    // an extra field. Decoding accepts both, and the id reads back in capitals.
    const std::string good =
        R"([{"id":"e621e1f8-c36c-495a-93fc-0c247a3e6e5f","displayName":"x","fallbackPath":"/x","bookmarkData":"",
             "createdAt":0,"extra":1}])";
    // The main key was removed above, so the next start turns to the backup. It is copied byte for
    // byte, without being encoded again, and stays in place.
    defaults.setData(backupKey, good);
    auto restored = fixture.store(defaults);
    ASSERT_EQ(restored->folders().size(), 1u);
    EXPECT_EQ(restored->folders()[0].id.uuidString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(defaults.data(key), good);
    EXPECT_EQ(defaults.data(backupKey), good);

    // A successful save leaves the backup where it is.
    ASSERT_TRUE(restored->addFolder(fixture.url("home/tester/a/B1")));
    EXPECT_EQ(defaults.data(backupKey), good);
}

TEST(CustomScanFolderStore, BadStoredValuesAreSetAsideWithAShortMessage)
{
    FixtureHome fixture;
    // Four kinds of damage: a megabyte of open brackets, which would nest very deeply, a byte that
    // is not UTF-8, an object where a list belongs, and an id that is not a UUID. Each gets fresh
    // preferences, so no earlier backup can interfere.
    for (const std::string& junk : {std::string(1 << 20, '['), std::string("[{\"id\":\xff}]"), std::string("{}"),
                                   std::string("[{\"id\":\"not-a-uuid\",\"displayName\":\"x\",\"fallbackPath\":\"/x\","
                                               "\"bookmarkData\":\"\",\"createdAt\":0}]")}) {
        EnglishPreferences defaults;
        defaults.setData(key, junk);
        auto store = fixture.store(defaults);
        EXPECT_TRUE(store->folders().empty());
        ASSERT_TRUE(store->lastErrorMessage());
        // The limit shows that the message does not quote the damaged value, which is a megabyte
        // long in the first case.
        EXPECT_LT(store->lastErrorMessage()->size(), 400u);
        EXPECT_EQ(defaults.data(backupKey), junk);
    }
    EnglishPreferences texts;
    texts.setString(key, "[]");  // a text, not data: damage of this one value, set aside once
    EXPECT_TRUE(fixture.store(texts)->lastErrorMessage());
    EXPECT_EQ(texts.data(backupKey), "[]");
    // The second start finds the backup, which decodes to an empty list, so it reports nothing.
    EXPECT_EQ(fixture.store(texts)->lastErrorMessage(), std::nullopt);
}

TEST(CustomScanFolderStore, AFailedSaveRestoresThePreviousList)
{
    FixtureHome fixture;
    EnglishPreferences defaults;
    auto store = fixture.store(defaults);
    ASSERT_TRUE(store->addFolder(fixture.url("home/tester/a/B1")));
    // This is a copy, not a reference, so it keeps the old list while the store changes and rolls
    // back.
    const auto before = store->folders();
    const auto stored = defaults.data(key);

    // From here on synchronizing fails, so both the add and the removal must be undone, in the
    // list and in the preferences alike.
    defaults.failSynchronizing("No space left on device");
    EXPECT_FALSE(store->addFolder(fixture.url("home/tester/a/b9")));
    EXPECT_EQ(store->folders(), before);
    EXPECT_EQ(store->lastErrorMessage(), "Could not save custom scan folders: No space left on device");
    EXPECT_FALSE(store->removeFolder(before[0].id));
    EXPECT_EQ(store->folders(), before);
    EXPECT_EQ(defaults.data(key), stored);
}

TEST(CustomScanFolderStore, RoundTripsThroughTheSettingsFileAndReportsAnUnwritableOne)
{
    FixtureHome fixture;
    const auto file = ZireviDU::QSettingsPreferences::standardFilePath(fixture.environment);
    {
        // The inner scope ends the first preferences object before a second one reads the same
        // file.
        ZireviDU::QSettingsPreferences defaults(file);
        ASSERT_TRUE(fixture.store(defaults)->addFolder(fixture.url("home/tester/a/b10")));
    }
    ZireviDU::QSettingsPreferences reread(file);
    auto store = fixture.store(reread);
    ASSERT_EQ(store->folders().size(), 1u);
    EXPECT_EQ(store->folders()[0].fallbackPath, fixture.tree.path("home/tester/a/b10"));

    // A plain file stands where the settings folder would have to be, so the path below it can
    // never be created.
    fixture.tree.file("blocked");
    ZireviDU::QSettingsPreferences blocked(QString::fromStdString(fixture.tree.path("blocked/Redozu.conf")));
    blocked.setString("redozu.language", "en");
    auto failing = fixture.store(blocked);
    EXPECT_FALSE(failing->addFolder(fixture.url("home/tester/a/b10")));
    EXPECT_TRUE(failing->folders().empty());
    // The failed save must also take the new value out of the preferences object, or a later save
    // could still write a folder that the user was told was not stored.
    EXPECT_FALSE(blocked.contains(key));
    ASSERT_TRUE(failing->lastErrorMessage());
    EXPECT_TRUE(failing->lastErrorMessage()->starts_with("Could not save custom scan folders: "));
}
