/*
 * Exercises the audit log store on files in fixture trees, with chosen file operations made to
 * fail. One table of file states, from an absent log to deeply nested brackets, drives three
 * tests: a plain load, an append, and a load that sets damage aside. They compare the returned
 * ids, what the path holds afterwards and what was moved next to it. Expected bytes come from
 * normalForm, which runs a second store, so the golden file test at the end is what pins their
 * exact form. The remaining tests cover limits, order, permissions, links, leftovers and retries,
 * injecting a fault before the call it should hit.
 */
#include "AuditFixtures.h"

#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "Platform/FileSystem/FaultInjectingFileSystem.h"
#include "Support/FixtureTree.h"
#include "Support/GoldenFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

using namespace CleanerCore;
using namespace AuditFixtures;
using TestSupport::FixtureTree;

namespace {

constexpr const char* logName = "cleanup-audit-log.json";
const std::string idA = "AAAAAAAA-0000-4000-8000-000000000001";
const std::string idB = "BBBBBBBB-0000-4000-8000-000000000002";
const std::string idN = "CCCCCCCC-0000-4000-8000-000000000003";

// A store on <fixture>/data/Redozu/cleanup-audit-log.json, through a file system that tests can
// make fail.
struct StoreFixture {
    // Members are initialised in this order: path and folder are built from tree, and the store
    // takes path and fileSystem. Moving the store up would hand it members that do not exist yet.
    FixtureTree tree;
    Platform::FaultInjectingFileSystem fileSystem;
    std::string relative = std::string("data/Redozu/") + logName;
    std::string path = tree.path(relative);
    std::string folder = tree.path("data/Redozu");
    CleanupAuditStore store{Platform::FileURL::fileURLWithPath(path), fileSystem};

    std::string bytes() const { return tree.read(relative); }
    bool exists() const { return tree.exists(relative); }

    // Every item set aside next to the log.
    std::vector<std::string> asideNames() const
    {
        std::vector<std::string> names;
        // Before the first write there may be no folder, and directory_iterator would throw on a
        // missing one.
        if (!std::filesystem::is_directory(folder))
            return names;
        for (const auto& item : std::filesystem::directory_iterator(folder)) {
            const auto name = item.path().filename().string();
            // The dot after the log name leaves out the log itself, and the lock file is not a
            // set-aside item. Temporary files start with a dot, so they fail the match at position
            // 0. The ".check" and ".new" names used further down would match, so tests call this
            // before those renames.
            if (name.rfind(std::string(logName) + ".", 0) == 0 && name != std::string(logName) + ".lock")
                names.push_back(name);
        }
        return names;
    }
};

// The normal form of the log holding `entries`, as a store writes it.
std::string normalForm(const std::vector<CleanupAuditEntry>& entries)
{
    // A tree and file system of its own keep injected faults and leftovers of the calling test out
    // of the expected bytes. The limit of 1000 is far above the entry counts compared here, so
    // nothing is cut by count.
    FixtureTree tree;
    CleanupAuditStore store(Platform::FileURL::fileURLWithPath(tree.path("log.json")), Platform::systemFileSystem());
    EXPECT_TRUE(store.replaceEntries(entries, 1000));
    return tree.read("log.json");
}

// Strict reading, as a test oracle: the file is an array of entries, or the test fails.
std::vector<std::string> idsInFile(const std::string& text)
{
    // Malformed text makes parse throw, as does an element that is no entry in the conversion
    // below. The uncaught exception then fails the test, so no damage is skipped over the way the
    // store skips it.
    const auto document = nlohmann::json::parse(text);
    std::vector<std::string> ids;
    for (const auto& element : document)
        ids.push_back(element.get<CleanupAuditEntry>().id.uuidString());
    return ids;
}

// Taking json values rather than entries lets a test mix valid entries with junk such as 42. The
// compact dump has no space after a colon while the stored form has one, so a log written this way
// is valid but not in normal form.
std::string jsonArray(const std::vector<nlohmann::json>& elements)
{
    return nlohmann::json(elements).dump();
}

// Valid JSON of exactly `size` bytes holding entry A.
std::string paddedTo(std::size_t size)
{
    // The spaces go in right after the opening bracket, where JSON ignores them, so only the
    // length changes. The size must not be below the unpadded length: the subtraction is unsigned
    // and would wrap to a huge count.
    auto text = jsonArray({entryAt(2000, idA)});
    text.insert(1, size - text.size(), ' ');
    return text;
}

// "<log name>.<reason>-<Unix seconds>-<upper-case UUID>"
bool matchesAsidePattern(const std::string& name, const std::string& reason)
{
    // For reason "oversized" and the name
    // "cleanup-audit-log.json.oversized-1700000000-AAAAAAAA-0000-4000-8000-000000000001", rest
    // starts at the seconds and its first dash is at index 10. What follows that dash, inner
    // dashes included, is the UUID.
    const auto prefix = std::string(logName) + "." + reason + "-";
    if (name.rfind(prefix, 0) != 0)
        return false;
    const auto rest = name.substr(prefix.size());
    const auto dash = rest.find('-');
    // Refuses an empty number, a missing dash, and a first non-digit that is not the dash, as in
    // "17x0-...".
    if (dash == 0 || dash == std::string::npos || rest.find_first_not_of("0123456789") != dash)
        return false;
    const auto uuid = rest.substr(dash + 1);
    const auto parsed = UUID::fromString(uuid);
    // Parsing also accepts lower-case ids, so the text is compared with its canonical form to
    // insist on upper case.
    return parsed && parsed->uuidString() == uuid;
}

// What a plain load leaves at the path: still nothing, the same type and bytes as before, or the
// loaded entries in normal form.
enum class AfterLoad { absent, unchanged, rewritten };

// One row of the table the three state tests share. Both id lists are in the store's order, newest
// first, so the appended entry at time 3000 leads the older ones at 2000 and 1000.
struct FileState {
    const char* name;
    std::function<void(StoreFixture&)> make;
    std::vector<std::string> loaded;  // ids loadEntries returns
    AfterLoad afterLoad;
    std::vector<std::string> appended;  // ids append returns and the file then holds
    const char* asideReason;            // nullptr: nothing set aside
};

void writeLog(StoreFixture& fixture, const std::string& contents)
{
    fixture.tree.fileWithContents(fixture.relative, contents);
}

// The rows fall into three groups. Absent, empty and valid logs have no aside reason; a log that
// is too large, of the wrong type or impossible to open is set aside without yielding entries;
// undecodable text is set aside too, but entries that still decode are kept. The size bound is
// inclusive: 1,048,576 bytes load, 1,048,577 do not. A new row is picked up by all three tests, so
// its fields must hold for each of them.
const std::vector<FileState>& fileStates()
{
    // Built once and shared, so the lambdas hold no state and act only on the fixture passed in.
    static const std::vector<FileState> states = {
        {"absent", [](StoreFixture&) {}, {}, AfterLoad::absent, {idN}, nullptr},
        {"zero bytes", [](StoreFixture& f) { writeLog(f, ""); }, {}, AfterLoad::unchanged, {idN}, nullptr},
        {"valid, not in normal form",
         [](StoreFixture& f) { writeLog(f, jsonArray({entryAt(1000, idB), entryAt(2000, idA)})); }, {idA, idB},
         AfterLoad::rewritten, {idN, idA, idB}, nullptr},
        {"empty array", [](StoreFixture& f) { writeLog(f, " [ ] "); }, {}, AfterLoad::rewritten, {idN}, nullptr},
        {"exactly at the bound", [](StoreFixture& f) { writeLog(f, paddedTo(1'048'576)); }, {idA},
         AfterLoad::rewritten, {idN, idA}, nullptr},
        {"one byte over the bound", [](StoreFixture& f) { writeLog(f, paddedTo(1'048'577)); }, {},
         AfterLoad::unchanged, {idN}, "oversized"},
        {"a folder at the path", [](StoreFixture& f) { f.tree.directory(f.relative + "/inside"); }, {},
         AfterLoad::unchanged, {idN}, "unreadable"},
        {"a FIFO at the path", [](StoreFixture& f) { f.tree.fifo(f.relative); }, {}, AfterLoad::unchanged, {idN},
         "unreadable"},
        {"cannot be opened",
         [](StoreFixture& f) {
             // The content is valid, so the refused open is the only reason for this row to count
             // as unreadable.
             writeLog(f, jsonArray({entryAt(2000, idA)}));
             f.fileSystem.fail(Platform::FileOperation::openFileForReadingAt, f.path, EACCES);
         },
         {}, AfterLoad::unchanged, {idN}, "unreadable"},
        {"not JSON", [](StoreFixture& f) { writeLog(f, "not json {"); }, {}, AfterLoad::unchanged, {idN},
         "undecodable"},
        {"not an array", [](StoreFixture& f) { writeLog(f, R"({"entries":[]})"); }, {}, AfterLoad::unchanged, {idN},
         "undecodable"},
        {"no element decodes", [](StoreFixture& f) { writeLog(f, "[1, \"two\"]"); }, {}, AfterLoad::unchanged,
         {idN}, "undecodable"},
        {"an array with one bad element",
         [](StoreFixture& f) { writeLog(f, jsonArray({entryAt(2000, idA), 42})); }, {idA}, AfterLoad::unchanged,
         {idN, idA}, "undecodable"},
        {"500,000 open brackets", [](StoreFixture& f) { writeLog(f, std::string(500'000, '[')); }, {},
         AfterLoad::unchanged, {idN}, "undecodable"},
        {"500,000 balanced brackets",
         [](StoreFixture& f) { writeLog(f, std::string(500'000, '[') + std::string(500'000, ']')); }, {},
         AfterLoad::unchanged, {idN}, "undecodable"},
    };
    return states;
}

// What the path holds, in a form that shows any change: type and bytes.
std::string snapshotOf(const StoreFixture& fixture)
{
    // lstat describes the item itself without opening it. Reading a FIFO that has no writer would
    // block the test, so type is settled before bytes are read. A folder is reported by type
    // alone, not by its contents.
    struct stat info {};
    if (::lstat(fixture.path.c_str(), &info) != 0)
        return "absent";
    if (S_ISDIR(info.st_mode))
        return "folder";
    if (S_ISFIFO(info.st_mode))
        return "fifo";
    return "file:" + fixture.bytes();
}

}  // namespace

// A plain load may tidy a valid file but leaves a damaged one where it is, even when some of its
// entries could be read. Moving damage away is left to an append or to the load made for it.
TEST(CleanupAuditStoreTests, LoadOverEveryFileState)
{
    for (const auto& state : fileStates()) {
        SCOPED_TRACE(state.name);
        // A new fixture for each row keeps files, injected faults and anything the store remembers
        // from reaching the next row.
        StoreFixture fixture;
        state.make(fixture);
        const auto before = snapshotOf(fixture);
        const auto loaded = fixture.store.loadEntries(CleanupAuditStore::defaultLimit);
        EXPECT_EQ(idsOf(loaded), state.loaded);
        switch (state.afterLoad) {
        case AfterLoad::absent: EXPECT_FALSE(fixture.exists()); break;
        case AfterLoad::unchanged: EXPECT_EQ(snapshotOf(fixture), before); break;
        case AfterLoad::rewritten: EXPECT_EQ(fixture.bytes(), normalForm(loaded)); break;
        }
        // Holds for the damaged rows too, which is the difference from the two tests that follow.
        EXPECT_TRUE(fixture.asideNames().empty());
    }
}

// An append succeeds from every starting state. Damage is moved away first and the log is then
// written afresh with the new entry plus whatever could still be decoded, such as entry A beside
// the bad element 42.
TEST(CleanupAuditStoreTests, AppendOverEveryFileState)
{
    for (const auto& state : fileStates()) {
        SCOPED_TRACE(state.name);
        StoreFixture fixture;
        state.make(fixture);
        const auto before = snapshotOf(fixture);
        const auto result = fixture.store.append(entryAt(3000, idN), CleanupAuditStore::defaultLimit);
        EXPECT_TRUE(result.isPersisted);
        EXPECT_EQ(idsOf(result.entries), state.appended);
        EXPECT_EQ(fixture.bytes(), normalForm(result.entries));
        const auto aside = fixture.asideNames();
        if (state.asideReason == nullptr) {
            EXPECT_TRUE(aside.empty());
            // Nothing was moved, so there is no aside item to compare with the earlier snapshot.
            continue;
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(matchesAsidePattern(aside[0], state.asideReason)) << aside[0];
        // The damaged item moved aside whole.
        std::filesystem::rename(fixture.folder + "/" + aside[0], fixture.path + ".check");
        // snapshotOf looks only at the log's path, so the aside item has to go back there. The new
        // log makes room first, because renaming a folder onto a regular file fails.
        std::filesystem::rename(fixture.path, fixture.path + ".new");
        std::filesystem::rename(fixture.path + ".check", fixture.path);
        EXPECT_EQ(snapshotOf(fixture), before);
    }
}

TEST(CleanupAuditStoreTests, LoadingCanSetADamagedFileAsideAtOnceAndSayWhere)
{
    // The same states: what an append would set aside, this load sets aside, whole and without
    // blocking on a FIFO or writing over a folder, and it names the place it went to.
    for (const auto& state : fileStates()) {
        SCOPED_TRACE(state.name);
        StoreFixture fixture;
        state.make(fixture);
        const auto before = snapshotOf(fixture);
        const auto loaded = fixture.store.loadEntriesSettingAsideDamage(CleanupAuditStore::defaultLimit);
        // The entries match those of a plain load; the two calls differ in what they do to a
        // damaged file.
        EXPECT_EQ(idsOf(loaded.entries), state.loaded);
        const auto aside = fixture.asideNames();
        if (state.asideReason == nullptr) {
            EXPECT_TRUE(aside.empty());
            // An empty path result tells the caller that nothing was moved, which also holds for a
            // log of zero bytes.
            EXPECT_FALSE(loaded.setAsidePath);
            continue;
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(matchesAsidePattern(aside[0], state.asideReason)) << aside[0];
        EXPECT_EQ(loaded.setAsidePath, fixture.folder + "/" + aside[0]);
        // With nothing left to keep, the path stays empty until the next write. In the row with
        // one bad element, entry A is written back at once, so it is both in the new log and in
        // the item set aside.
        if (state.loaded.empty())
            EXPECT_FALSE(fixture.exists());
        else
            EXPECT_EQ(fixture.bytes(), normalForm(loaded.entries)) << "what still decodes is kept";
        std::filesystem::rename(fixture.folder + "/" + aside[0], fixture.path + ".check");
        // Only the row with a surviving entry has a new log to move; renaming a missing file would
        // throw.
        if (fixture.exists())
            std::filesystem::rename(fixture.path, fixture.path + ".new");
        std::filesystem::rename(fixture.path + ".check", fixture.path);
        EXPECT_EQ(snapshotOf(fixture), before);
    }
}

TEST(CleanupAuditStoreTests, CreatesPrivateFolderAndFile)
{
    StoreFixture fixture;
    ASSERT_TRUE(fixture.store.append(entryAt(1), 100).isPersisted);
    struct stat info {};
    ASSERT_EQ(::stat(fixture.folder.c_str(), &info), 0);
    // The mask drops the file type but keeps the set-id and sticky bits, so those must be clear as
    // well. A file created with mode 0666 under a umask of 022 would end up as 0644 and fail the
    // check below.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    ASSERT_EQ(::stat(fixture.path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(CleanupAuditStoreTests, DefaultFileLivesInTheDataFolderNeverInSharedTemporaryFolders)
{
    FixtureTree tree;
    auto environment = tree.environment();
    environment.runtimeDirectory = tree.path("run/user/1000");
    tree.directory("run/user/1000");
    const auto& fileSystem = Platform::systemFileSystem();
    EXPECT_EQ(CleanupAuditStore::defaultFileURL(environment, fileSystem).path(),
              environment.dataHome + "/Redozu/cleanup-audit-log.json");

    // A data folder that cannot exist (a file stands where a folder should be).
    tree.fileWithContents("blocked", "x");
    // A regular file cannot have children, so no call can create "blocked/share". The choice has
    // to move on to the runtime folder.
    environment.dataHome = tree.path("blocked/share");
    EXPECT_EQ(CleanupAuditStore::defaultFileURL(environment, fileSystem).path(),
              tree.path("run/user/1000/Redozu/cleanup-audit-log.json"));

    // With no runtime folder either, the result is the data path again although it cannot be
    // created, rather than a place other users share.
    environment.runtimeDirectory.reset();
    EXPECT_EQ(CleanupAuditStore::defaultFileURL(environment, fileSystem).path(),
              tree.path("blocked/share/Redozu/cleanup-audit-log.json"));
}

// Time 900 comes first, then the three entries at 500 by descending id: F, A, 0. The input is in
// neither that order nor its reverse, so keeping or flipping the insertion order would not pass.
TEST(CleanupAuditStoreTests, OrdersNewestFirstAndEqualTimesByGreaterId)
{
    StoreFixture fixture;
    const std::vector<CleanupAuditEntry> entries = {
        entryAt(500, "0AAAAAAA-0000-4000-8000-000000000000"),
        entryAt(500, "FAAAAAAA-0000-4000-8000-000000000000"),
        entryAt(900, "11111111-0000-4000-8000-000000000000"),
        entryAt(500, "AAAAAAAA-0000-4000-8000-000000000000"),
    };
    ASSERT_TRUE(fixture.store.replaceEntries(entries, 100));
    EXPECT_EQ(idsOf(fixture.store.loadEntries(100)),
              (std::vector<std::string>{"11111111-0000-4000-8000-000000000000",
                                        "FAAAAAAA-0000-4000-8000-000000000000",
                                        "AAAAAAAA-0000-4000-8000-000000000000",
                                        "0AAAAAAA-0000-4000-8000-000000000000"}));
}

// The limit passed to a load bounds what is returned, while the file keeps the larger of that
// limit and 100. With 150 entries stored, a limit of 10 returns 10 and cuts the file to 100, and a
// limit of 300 returns all 150 and cuts nothing.
TEST(CleanupAuditStoreTests, LoadReturnsTheLimitAndKeepsAtLeastTheDefaultOnDisk)
{
    std::vector<CleanupAuditEntry> entries;
    for (int index = 0; index < 150; ++index)
        entries.push_back(entryAt(1000 + index));
    const auto newest = CleanupAuditStore::ordered(entries);

    StoreFixture fixture;
    // A limit of 150 is needed here to get more entries on disk than a load with a small limit
    // keeps.
    ASSERT_TRUE(fixture.store.replaceEntries(entries, 150));
    const auto loaded = fixture.store.loadEntries(10);
    EXPECT_EQ(idsOf(loaded), idsOf({newest.begin(), newest.begin() + 10}));
    EXPECT_EQ(idsInFile(fixture.bytes()), idsOf({newest.begin(), newest.begin() + 100}));

    StoreFixture wide;
    ASSERT_TRUE(wide.store.replaceEntries(entries, 150));
    EXPECT_EQ(wide.store.loadEntries(300).size(), 150u);
    EXPECT_EQ(idsInFile(wide.bytes()).size(), 150u);

    // Limits below one return nothing and must not trim: the file still holds 150 entries
    // afterwards, not 100.
    for (const std::int64_t limit : {0, -5}) {
        EXPECT_TRUE(wide.store.loadEntries(limit).empty());
    }
    EXPECT_EQ(idsInFile(wide.bytes()).size(), 150u);
}

TEST(CleanupAuditStoreTests, AppendKeepsTheNewestWithinTheLimit)
{
    std::vector<CleanupAuditEntry> entries;
    for (int index = 0; index < 100; ++index)
        entries.push_back(entryAt(1000 + index));
    StoreFixture fixture;
    ASSERT_TRUE(fixture.store.replaceEntries(entries, 100));
    const auto before = fixture.bytes();
    // Time 10 is older than the stored range of 1000 to 1099, so the new entry is number 101 in
    // order and is the one dropped. The file stays the same byte for byte.
    const auto result = fixture.store.append(entryAt(10), 100);
    EXPECT_EQ(idsOf(result.entries), idsOf(CleanupAuditStore::ordered(entries)));
    EXPECT_EQ(fixture.bytes(), before);
}

TEST(CleanupAuditStoreTests, DropsTheOldestUntilTheFileFitsTheBound)
{
    // Six entries of about 300 KB each: only the newest three fit in 1 MiB.
    StoreFixture fixture;
    std::vector<CleanupAuditEntry> entries;
    // Three texts of 300,000 bytes make 900,000, below the bound of 1,048,576; a fourth would
    // bring them to 1,200,000. The count limit of 100 plays no part. Times rise with the index, so
    // entries 5, 4 and 3 remain.
    for (int index = 0; index < 6; ++index)
        entries.push_back(entryAt(100 + index, std::nullopt, {std::string(300'000, 'a' + index)}));
    CleanupAuditAppendResult result;
    for (const auto& entry : entries)
        result = fixture.store.append(entry, 100);
    EXPECT_TRUE(result.isPersisted);
    EXPECT_EQ(idsOf(result.entries), (std::vector<std::string>{entries[5].id.uuidString(), entries[4].id.uuidString(),
                                                               entries[3].id.uuidString()}));
    EXPECT_LE(fixture.bytes().size(), 1'048'576u);

    // An entry that alone exceeds the bound is not kept at all.
    StoreFixture huge;
    // One text of 1,100,000 bytes is over the bound by itself. Dropping the oldest then goes on
    // until no entry is left, and the file is written as an empty array.
    const auto alone = huge.store.append(entryAt(1, std::nullopt, {std::string(1'100'000, 'x')}), 100);
    EXPECT_TRUE(alone.entries.empty());
    EXPECT_EQ(huge.bytes(), "[]");
}

// Placeholder numbers run through a whole write in stored order, not per entry and not in the
// order passed in. The newer entry's seven texts use 1 to 7 though five are kept, so the older
// entry's single text gets 8.
TEST(CleanupAuditStoreTests, OneWriteNumbersPlaceholdersAcrossEntriesNewestFirst)
{
    StoreFixture fixture;
    std::vector<std::string> sevenPaths;
    for (int index = 1; index <= 7; ++index)
        sevenPaths.push_back("Could not move /home/u/" + std::to_string(index));
    const auto older = entryAt(100, std::nullopt, {"Busy: /home/u/older"});
    const auto newer = entryAt(200, std::nullopt, sevenPaths);
    ASSERT_TRUE(fixture.store.replaceEntries({older, newer}, 100));
    const auto loaded = fixture.store.loadEntries(100);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].failureReasons.size(), 5u);
    EXPECT_EQ(loaded[0].failureReasons[4], "<text:audit-failure-reason-5>");
    // The newer entry's sixth and seventh texts took numbers 6 and 7 though they were not kept.
    EXPECT_EQ(loaded[1].failureReasons, std::vector<std::string>{"<text:audit-failure-reason-8>"});
    EXPECT_EQ(fixture.bytes().find("/home/u"), std::string::npos);
}

TEST(CleanupAuditStoreTests, WrittenEntriesReloadEqualWithIdenticalTimes)
{
    StoreFixture fixture;
    CleanResult result;
    // Non-ASCII bytes and a space check that paths survive escaping, and the last argument gives
    // an item without a recorded identity.
    result.cleanedItems = {trashed("/home/u/.cache/one/two", 123), trashed("/home/u/.cache/\xC3\xA9t\xC3\xA9 x", 4, false)};
    result.failedItems.push_back({candidate("/home/u/c", 1),
                                  Platform::FailureReason::ofSystem(Platform::FailureReason::Code::systemFailure, EACCES),
                                  std::nullopt, std::nullopt, std::nullopt});
    // The entry is made storage-safe before it is appended. Otherwise the store could replace
    // texts while writing, and the reloaded entry would differ from the one compared below.
    const auto entry = CleanupAuditEntry::clean(result, CleaningMode::moveToTrash, {candidate("/home/u/c", 1)},
                                                CleanupAuditSource::macInsights, Platform::Date{760123456.789012345})
                           .storageSafeForAuditPersistence();
    ASSERT_TRUE(fixture.store.append(entry, 100).isPersisted);
    const auto text = fixture.bytes();
    EXPECT_NE(text.find(R"("id": ")" + entry.id.uuidString() + "\""), std::string::npos);
    EXPECT_NE(text.find(R"(file:\/\/\/home\/u\/.cache\/one\/two)"), std::string::npos);
    EXPECT_LT(text.find("\"affectedBytes\""), text.find("\"wasCancelled\""));

    const auto loaded = fixture.store.loadEntries(100);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], entry);
    const double written = entry.occurredAt.secondsSinceReferenceDate;
    const double read = loaded[0].occurredAt.secondsSinceReferenceDate;
    // Compares the bits, not just the values. The time has no exact binary form, so the written
    // decimal needs enough digits to lead back to the very same double.
    EXPECT_EQ(std::memcmp(&written, &read, sizeof written), 0);
}

TEST(CleanupAuditStoreTests, LowerCaseIdsLoad)
{
    StoreFixture fixture;
    auto element = nlohmann::json(entryAt(1000, idA));
    // Overwrites the id in the JSON, since an entry built in code would write it in upper case.
    element["id"] = "aaaaaaaa-0000-4000-8000-000000000001";
    writeLog(fixture, jsonArray({element}));
    EXPECT_EQ(idsOf(fixture.store.loadEntries(100)), std::vector<std::string>{idA});
    EXPECT_NE(fixture.bytes().find(idA), std::string::npos);  // rewritten in the canonical form
}

TEST(CleanupAuditStoreTests, AppendWithLimitBelowOneWritesNothing)
{
    StoreFixture fixture;
    for (const std::int64_t limit : {0, -1}) {
        const auto result = fixture.store.append(entryAt(1), limit);
        EXPECT_TRUE(result.entries.empty());
        EXPECT_FALSE(result.isPersisted);
    }
    EXPECT_FALSE(fixture.exists());

    // This content would be set aside as undecodable by an append with a usable limit. A limit
    // below one must return before it touches the file.
    writeLog(fixture, "damaged");
    fixture.store.append(entryAt(1), 0);
    EXPECT_EQ(fixture.bytes(), "damaged");
    EXPECT_TRUE(fixture.asideNames().empty());
}

TEST(CleanupAuditStoreTests, DamagedFileThatCannotBeSetAsideIsNeverOverwritten)
{
    StoreFixture fixture;
    const auto damaged = jsonArray({entryAt(2000, idA), 42});
    writeLog(fixture, damaged);
    // Only the move of the log is refused; reading and writing still work. The store could
    // therefore overwrite the file and must choose not to, as the bad element would be lost.
    fixture.fileSystem.fail(Platform::FileOperation::renameAt, fixture.path, EACCES);

    const auto first = fixture.store.append(entryAt(3000, idN), 100);
    EXPECT_FALSE(first.isPersisted);
    // The caller still sees the new entry and the one that decoded, so the false isPersisted is
    // the only sign that the disk does not hold them.
    EXPECT_EQ(idsOf(first.entries), (std::vector<std::string>{idN, idA}));
    EXPECT_EQ(fixture.bytes(), damaged);
    EXPECT_TRUE(fixture.asideNames().empty());

    // Once the move works again, the next append sets the file aside and writes both new entries.
    fixture.fileSystem.reset();
    // The same store object must be used here: the entry from the failed append is not on disk, so
    // it can only come from what the store remembers.
    const auto later = entryAt(4000);
    const auto second = fixture.store.append(later, 100);
    EXPECT_TRUE(second.isPersisted);
    EXPECT_EQ(idsOf(second.entries), (std::vector<std::string>{later.id.uuidString(), idN, idA}));
    EXPECT_EQ(idsInFile(fixture.bytes()), idsOf(second.entries));
    ASSERT_EQ(fixture.asideNames().size(), 1u);
    // The item set aside is the original array, including the element that could not be decoded.
    EXPECT_EQ(fixture.tree.read("data/Redozu/" + fixture.asideNames()[0]), damaged);
}

TEST(CleanupAuditStoreTests, FailedWriteIsReportedAndRetriedByTheNextAppend)
{
    StoreFixture fixture;
    const auto kept = entryAt(1000);
    ASSERT_TRUE(fixture.store.append(kept, 100).isPersisted);
    const auto before = fixture.bytes();

    // The fault covers the whole folder because the data goes to a temporary file first, not to
    // the log's own path. That is also why the old log is intact after the failure.
    fixture.fileSystem.failBelow(Platform::FileOperation::writeAll, fixture.folder, ENOSPC);
    const auto failing = entryAt(2000);
    const auto failed = fixture.store.append(failing, 100);
    EXPECT_FALSE(failed.isPersisted);
    EXPECT_EQ(idsOf(failed.entries), idsOf({failing, kept}));
    EXPECT_EQ(fixture.bytes(), before);

    fixture.fileSystem.reset();
    const auto next = entryAt(3000);
    const auto result = fixture.store.append(next, 100);
    EXPECT_TRUE(result.isPersisted);
    // Only the newest entry was passed to this call, yet the failed one is written with it, in its
    // place by time.
    EXPECT_EQ(idsInFile(fixture.bytes()), idsOf({next, failing, kept}));
}

TEST(CleanupAuditStoreTests, ALinkedDataFolderIsFollowedAndALinkedLogIsNot)
{
    StoreFixture fixture;
    // The data folder is a link to a folder elsewhere, as when settings are kept in one managed
    // tree. Writes must land in the target and leave the link in place.
    fixture.tree.directory("dotfiles/Redozu").link("data/Redozu", fixture.tree.path("dotfiles/Redozu"));
    const auto result = fixture.store.append(entryAt(1, idA), 100);
    EXPECT_TRUE(result.isPersisted);
    EXPECT_EQ(fixture.tree.read("dotfiles/Redozu/" + std::string(logName)), normalForm(result.entries));
    EXPECT_EQ(idsOf(fixture.store.loadEntries(100)), (std::vector<std::string>{idA}));
    EXPECT_TRUE(std::filesystem::is_symlink(fixture.folder));

    // A link at the log itself is never written through.
    StoreFixture linkedLog;
    linkedLog.tree.fileWithContents("elsewhere/target", "keep").link(linkedLog.relative,
                                                                     linkedLog.tree.path("elsewhere/target"));
    // A log that is itself a link is not followed for reading, and the append below must not
    // change the file it points to.
    EXPECT_TRUE(linkedLog.store.loadEntries(100).empty());
    linkedLog.store.append(entryAt(1, idA), 100);
    EXPECT_EQ(linkedLog.tree.read("elsewhere/target"), "keep");
}

TEST(CleanupAuditStoreTests, TheNextWriteRemovesTemporaryFilesAKilledWriterLeft)
{
    StoreFixture fixture;
    // Builds the names the store gives its temporary files: a leading dot, the log name, then
    // ".tmp-" and a number.
    const auto stale = [](int n) { return "data/Redozu/." + std::string(logName) + ".tmp-" + std::to_string(n); };
    fixture.tree.fileWithContents(stale(1), "[half").fileWithContents(stale(2), "[").directory(stale(3))
        .fileWithContents("data/Redozu/.other.json.tmp-4", "theirs");
    // Without the lock another writer may own them: they stay.
    fixture.fileSystem.fail(Platform::FileOperation::lock, fixture.path + ".lock", ENOLCK);
    // A lock that cannot be taken does not stop the append; it only rules out the cleaning up.
    EXPECT_TRUE(fixture.store.append(entryAt(1, idA), 100).isPersisted);
    EXPECT_TRUE(fixture.tree.exists(stale(1)) && fixture.tree.exists(stale(2)));

    StoreFixture locked;
    locked.tree.fileWithContents(locked.relative, "").fileWithContents(stale(1), "[half").fileWithContents(stale(2), "[")
        .directory(stale(3)).fileWithContents("data/Redozu/.other.json.tmp-4", "theirs");
    // With the lock held no other writer can be using these files, so the two regular ones go. The
    // folder with a matching name and the other log's temporary file stay.
    EXPECT_TRUE(locked.store.append(entryAt(1, idA), 100).isPersisted);
    EXPECT_FALSE(locked.tree.exists(stale(1)));
    EXPECT_FALSE(locked.tree.exists(stale(2)));
    EXPECT_TRUE(locked.tree.exists(stale(3))) << "only regular files of ours are removed";
    EXPECT_EQ(locked.tree.read("data/Redozu/.other.json.tmp-4"), "theirs");
}

TEST(CleanupAuditStoreTests, TheStoredFormIsPinnedByteForByte)
{
    // Sorted member names, escaped slashes, quotes, control characters and non-ASCII text,
    // placeholders for path-bearing reasons, and the optional members present and absent.
    StoreFixture fixture;
    // Ids and times are fixed so that every run gives the same bytes. The fractions .125 and .5
    // are exact in binary, which keeps rounding out of the stored text.
    auto withOddTexts = CleanupAuditEntry::make(
        *UUID::fromString(idA), Platform::Date{700000000.125}, CleanupAuditOperation::clean,
        CleanupAuditSource::cleanupDashboard, CleaningMode::moveToTrash, 2, 30, 1, 1, 10, false, {},
        {"Could not move \"caf\xC3\xA9\" at /home/u/.cache/caf\xC3\xA9/x", "tab\there \xE2\x80\x94 no path"},
        {trashed("/home/u/.cache/caf\xC3\xA9 \"q\"", 10), deleted("/home/u/.cache/gone", 20)});
    fixture.store.append(withOddTexts, 100);
    // The second append reads back and rewrites the first entry, so the pinned bytes also show
    // that the odd texts survive a round trip without being escaped twice.
    const auto result = fixture.store.append(entryAt(700000100.5, idB), 100);
    ASSERT_TRUE(result.isPersisted);
    const auto folder = TestSupport::sourceFolder("Tests/CleanerCore/Audit/Golden",
                                                  std::filesystem::path(__FILE__).parent_path() / "Golden");
    EXPECT_EQ(fixture.bytes(), TestSupport::golden(folder, logName, fixture.bytes()));
}
