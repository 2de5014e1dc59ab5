#include "CleanerCore/Audit/CleanJournal.h"

#include "../Cleaning/CleaningFixture.h"
#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "CleanerCore/Cleaning/CleaningService.h"
#include "CleanerCore/Audit/CleanupRestoreCenterSnapshot.h"
#include "CleanerCore/Cleaning/TrashRestoreService.h"
#include "CleanerCore/Export/CleanupAuditExporter.h"
#include "Platform/FileSystem/FaultInjectingFileSystem.h"
#include "Platform/Trash/Trash.h"
#include "Support/CleanKillRun.h"
#include "Support/FixtureTree.h"
#include "Support/ScratchVolume.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include <sys/stat.h>

using namespace CleanerCore;
using CleaningTestSupport::location;
using CleaningTestSupport::scanned;
using TestSupport::FixtureTree;

namespace {

const Platform::FileSystem& fs = Platform::systemFileSystem();

// A fixture home whose cache folder holds items to clean, with the store of its history.
struct Home {
    FixtureTree tree;
    Platform::PlatformEnvironment environment = tree.environment();
    std::string cache = tree.path("home/tester/.cache");

    explicit Home(int itemCount = 0)
    {
        tree.directory("home/tester/.cache");
        for (int index = 0; index < itemCount; ++index) {
            const auto name = "home/tester/.cache/item-" + std::to_string(index);
            if (index % 3 == 0)
                tree.file(name + "/inner/blob", 64).file(name + "/top", 8);
            else
                tree.file(name, 32);
        }
    }
    CleanupAuditStore store() const { return CleanupAuditStore(CleanupAuditStore::defaultFileURL(environment, fs), fs); }
    std::vector<ScanLocation> locations() const { return {location(cache)}; }
    CleanupEligibilityPolicy policy() const { return CleanupEligibilityPolicy(locations(), fs, environment, 100); }
    std::string trash(const std::string& folder) const { return environment.homeTrash() + "/" + folder; }
    std::vector<std::string> names(const std::string& folder) const
    {
        std::vector<std::string> result;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            result.push_back(entry.path().filename().string());
        std::sort(result.begin(), result.end());
        return result;
    }
    std::vector<std::string> journals() const
    {
        std::vector<std::string> result;
        for (const auto& name : names(environment.dataHome + "/Redozu"))
            if (name.find(".journal-") != std::string::npos)
                result.push_back(name);
        return result;
    }
};

bool isWholeInfoFile(const std::string& path, const std::string& originalPath)
{
    const auto contents = fs.readFile(path, 4096);
    return contents &&
           std::regex_match(*contents, std::regex("\\[Trash Info\\]\nPath=" + Platform::percentEncodePath(originalPath) +
                                                  "\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n"));
}

// Runs the helper on `home`; returns its exit status and what it printed.
std::pair<int, std::string> runHelper(const Home& home, long long killAt)
{
    return TestSupport::runCleanKillHelper(REDOZU_CLEAN_KILL_HELPER, home.tree.root(), killAt);
}

std::vector<CleanedItem> cleanedItemsOfCleans(const std::vector<CleanupAuditEntry>& entries)
{
    std::vector<CleanedItem> items;
    for (const auto& entry : entries)
        if (entry.operation == CleanupAuditOperation::clean)
            items.insert(items.end(), entry.cleanedItems.begin(), entry.cleanedItems.end());
    return items;
}

// A clean of every item of `home` with its record, as the application runs one, and the entry
// that clean writes to the history once it ends.
struct WholeClean {
    std::vector<CleanupCandidate> candidates;
    std::unique_ptr<CleanJournal> journal;
    CleanResult result;

    WholeClean(const Home& home, const CleanupAuditStore& store)
    {
        for (const auto& name : home.names(home.cache))
            candidates.push_back(scanned(home.cache + "/" + name));
        journal = CleanJournal::begin(store, fs,
                                      CleanJournal::beginningFor(candidates, CleaningMode::moveToTrash,
                                                                 CleanupAuditSource::cleanupDashboard,
                                                                 Platform::Date{800000000}));
        result = CleaningService(fs, home.environment)
                     .clean(candidates, home.locations(), CleaningMode::moveToTrash, home.policy(), {}, journal.get());
    }
    CleanupAuditEntry entry() const
    {
        auto made = CleanupAuditEntry::clean(result, CleaningMode::moveToTrash, candidates,
                                             CleanupAuditSource::cleanupDashboard, Platform::Date{800000010});
        made.id = journal->entryID();
        return made;
    }
};

}  // namespace

TEST(CleanJournalTests, ACleanThatEndsLeavesNoRecordAndItsEntryTakesTheRecordsId)
{
    Home home(3);
    const auto store = home.store();
    WholeClean clean(home, store);
    ASSERT_TRUE(clean.journal);
    EXPECT_EQ(home.journals().size(), 1u);
    ASSERT_EQ(clean.result.cleanedItems.size(), 3u);
    // Recovery leaves the record of a clean this process is still running alone.
    EXPECT_TRUE(CleanJournal::recoverInterrupted(store, fs).entries.empty());
    EXPECT_EQ(home.journals().size(), 1u);

    ASSERT_TRUE(store.append(clean.entry(), 100).isPersisted);
    clean.journal->finish();
    EXPECT_TRUE(home.journals().empty());
    EXPECT_FALSE(store.loadEntries(100).at(0).wasInterrupted);
}

TEST(CleanJournalTests, RecoveryNamesWhatMovedAndRemovesOnlyOurInfoFilesOfMovesThatNeverHappened)
{
    Home home(3);
    const auto store = home.store();
    const auto moved = scanned(home.cache + "/item-0");
    const auto neverMoved = scanned(home.cache + "/item-1");
    const auto othersName = scanned(home.cache + "/item-2");
    {
        auto journal = CleanJournal::begin(
            store, fs,
            CleanJournal::beginningFor({moved, neverMoved, othersName}, CleaningMode::moveToTrash,
                                       CleanupAuditSource::macInsights, Platform::Date{800000000}));
        ASSERT_TRUE(journal);
        // item-0 moves; item-1 was killed between its info file and its move; item-2's planned
        // name held another program's entry, whose info file must stay.
        const auto result = CleaningService(fs, home.environment)
                                .clean({moved}, home.locations(), CleaningMode::moveToTrash, home.policy(), {},
                                       journal.get());
        ASSERT_EQ(result.cleanedItems.size(), 1u);
        const auto status = *fs.status(neverMoved.url.path());
        journal->willMove(neverMoved, status, {home.trash("files/item-1"), home.trash("info/item-1.trashinfo"), ""});
        home.tree.fileWithContents("home/tester/.local/share/Trash/info/item-1.trashinfo",
                                   Platform::Trash::infoFileContents(neverMoved.url.path(), 0));
        journal->willMove(othersName, *fs.status(othersName.url.path()),
                          {home.trash("files/item-2"), home.trash("info/item-2.trashinfo"), ""});
        home.tree.fileWithContents("home/tester/.local/share/Trash/info/item-2.trashinfo",
                                   Platform::Trash::infoFileContents("/elsewhere/item-2", 0));
        // The journal goes out of scope without finishing: the process that wrote it is gone.
    }
    const auto recovered = CleanJournal::recoverInterrupted(store, fs).entries;
    ASSERT_EQ(recovered.size(), 1u);
    const auto& entry = recovered[0];
    EXPECT_TRUE(entry.wasInterrupted);
    EXPECT_FALSE(entry.wasCancelled);
    EXPECT_EQ(entry.source, CleanupAuditSource::macInsights);
    EXPECT_EQ(entry.requestedItemCount, 3);
    EXPECT_EQ(entry.succeededItemCount, 1);
    ASSERT_EQ(entry.cleanedItems.size(), 1u);
    EXPECT_EQ(entry.cleanedItems[0].candidate, moved);
    EXPECT_EQ(entry.cleanedItems[0].destinationURL->path(), home.trash("files/item-0"));
    EXPECT_TRUE(entry.cleanedItems[0].hasRecordedRestoreIdentity());
    EXPECT_EQ(home.names(home.trash("info")), (std::vector<std::string>{"item-0.trashinfo", "item-2.trashinfo"}));
    EXPECT_TRUE(home.journals().empty());

    // The stored form keeps the mark; readers that do not know it see an ordinary clean.
    const auto loaded = store.loadEntries(100);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], entry.storageSafeForAuditPersistence());
    const auto text = *fs.readFile(store.fileURL().path(), 1 << 20);
    EXPECT_NE(text.find("\"wasInterrupted\": true"), std::string::npos);
    EXPECT_TRUE(CleanJournal::recoverInterrupted(store, fs).entries.empty()) << "recovered once";
}

// The record of a clean of `home`'s items that was killed once every item had moved.
std::string killedRecordOfWholeClean(const Home& home, const CleanupAuditStore& store)
{
    const WholeClean clean(home, store);
    EXPECT_EQ(clean.result.cleanedItems.size(), clean.candidates.size());
    return home.environment.dataHome + "/Redozu/" + home.journals().at(0);
}

TEST(CleanJournalTests, ADamagedRecordGivesEveryMoveItCanReadAndIsKeptAsideUnchanged)
{
    Home home(4);
    const auto store = home.store();
    const auto path = killedRecordOfWholeClean(home, store);
    auto text = *fs.readFile(path, 1 << 20);
    // Two bytes that are not UTF-8 in one item's name, a line of garbage among the moves, and a
    // line cut short at the end.
    const auto name = text.find("\"displayName\":\"item-1\"");
    ASSERT_NE(name, std::string::npos);
    text.replace(name + 16, 2, "\xFF\xFE");
    text.insert(text.find('\n') + 1, "\x01garbage{\n");
    text += "{\"kind\":\"move\",\"candi";
    ASSERT_TRUE(fs.writeFileAtomically(path, text, 0600));

    const auto recovery = CleanJournal::recoverInterrupted(store, fs);
    ASSERT_EQ(recovery.entries.size(), 1u);
    EXPECT_EQ(recovery.entries[0].cleanedItems.size(), 4u) << "the damaged lines cost no moved item";
    EXPECT_EQ(recovery.unreadableLineCount, 2);
    EXPECT_EQ(recovery.entries[0].succeededItemCount, 4) << "never more moved items than the clean asked for";
    EXPECT_EQ(recovery.possiblyUnlistedMoveCount, 0) << "every requested item is listed";
    EXPECT_TRUE(recovery.untouchedPaths.empty());
    ASSERT_EQ(recovery.setAsidePaths.size(), 1u);
    const auto& kept = recovery.setAsidePaths[0];
    EXPECT_TRUE(kept.starts_with(path + ".undecodable-")) << kept;
    EXPECT_EQ(*fs.readFile(kept, 1 << 20), text) << "kept byte for byte";
    EXPECT_TRUE(home.journals().size() == 1 && !fs.exists(path)) << "only the kept copy is left";

    const auto again = CleanJournal::recoverInterrupted(store, fs);
    EXPECT_TRUE(again.entries.empty() && again.setAsidePaths.empty() && again.untouchedPaths.empty())
        << "a kept record is never read again";
    EXPECT_EQ(store.loadEntries(100).size(), 1u);
}

// A power cut with lines still unflushed leaves a record cut in the middle of a line, with the
// lines after it gone while their moves happened. The entry lists what the record names and
// counts the items the clean was asked to move that the Trash holds besides.
TEST(CleanJournalTests, ARecordCutMidLineCountsTheCleansItemsTheTrashHolds)
{
    Home home(6);
    const auto store = home.store();
    const auto path = killedRecordOfWholeClean(home, store);
    auto text = *fs.readFile(path, 1 << 20);
    // The beginning with the items' paths, two whole moves, and half of the third.
    std::size_t cut = 0;
    for (int moves = 0; moves < 2;) {
        const auto end = text.find('\n', cut) + 1;
        moves += text.substr(cut, end - cut).find("\"kind\":\"move\"") != std::string::npos;
        cut = end;
    }
    text.resize(cut + (text.find('\n', cut) - cut) / 2);
    ASSERT_TRUE(fs.writeFileAtomically(path, text, 0600));

    const auto recovery = CleanJournal::recoverInterrupted(store, fs);
    ASSERT_EQ(recovery.entries.size(), 1u);
    const auto& entry = recovery.entries[0];
    EXPECT_EQ(entry.requestedItemCount, 6);
    EXPECT_EQ(entry.cleanedItems.size(), 2u);
    EXPECT_EQ(entry.succeededItemCount, 6) << "the listed moves and the four the Trash holds";
    EXPECT_EQ(recovery.possiblyUnlistedMoveCount, 4);
    EXPECT_EQ(home.names(home.trash("files")).size(), 6u);
}

// The record of a clean of six items of which two moved, cut in the middle of the third item's
// line (a kill, or a full disk, while the line was written). The cut line counts as a move only
// where the Trash holds an item of the clean that no line names, put there since the clean
// began: not an entry of an earlier clean of the same path, nor another program's entry.
TEST(CleanJournalTests, ACutLineCountsAsAMoveOnlyWhereTheTrashHoldsItsItem)
{
    const struct {
        const char* name;
        bool thirdMoved;  // the move the cut line named happened
        std::int64_t moved;
    } cases[] = {{"the move never happened", false, 2}, {"the move happened", true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Home home(6);
        const auto store = home.store();
        std::vector<CleanupCandidate> candidates;
        for (int index = 0; index < 6; ++index)
            candidates.push_back(scanned(home.cache + "/item-" + std::to_string(index)));
        // Yesterday's clean of item-3 and another program's entry, both in the Trash before.
        home.tree.file("home/tester/.local/share/Trash/files/item-3.old", 8)
            .fileWithContents("home/tester/.local/share/Trash/info/item-3.old.trashinfo",
                              Platform::Trash::infoFileContents(home.cache + "/item-3", std::time(nullptr) - 86400))
            .file("home/tester/.local/share/Trash/files/theirs", 8)
            .fileWithContents("home/tester/.local/share/Trash/info/theirs.trashinfo",
                              Platform::Trash::infoFileContents("/elsewhere/theirs", std::time(nullptr)));
        std::string path;
        {
            auto journal = CleanJournal::begin(store, fs,
                                               CleanJournal::beginningFor(candidates, CleaningMode::moveToTrash,
                                                                          CleanupAuditSource::cleanupDashboard,
                                                                          Platform::Date::now().addingSeconds(-5)));
            const auto service = CleaningService(fs, home.environment);
            ASSERT_EQ(service.clean({candidates[0], candidates[1]}, home.locations(), CleaningMode::moveToTrash,
                                    home.policy(), {}, journal.get())
                          .cleanedItems.size(),
                      2u);
            if (c.thirdMoved) {  // its line was lost: the move is in the Trash, not in the record
                ASSERT_EQ(service.clean({candidates[2]}, home.locations(), CleaningMode::moveToTrash, home.policy())
                              .cleanedItems.size(),
                          1u);
            }
            path = home.environment.dataHome + "/Redozu/" + home.journals().at(0);
        }
        auto text = *fs.readFile(path, 1 << 20);
        text += "{\"candidate\":{\"category\":\"userCaches\",\"displayName\":\"item-";
        ASSERT_TRUE(fs.writeFileAtomically(path, text, 0600));

        const auto recovery = CleanJournal::recoverInterrupted(store, fs);
        ASSERT_EQ(recovery.entries.size(), 1u);
        const auto& entry = recovery.entries[0];
        EXPECT_EQ(entry.cleanedItems.size(), 2u);
        EXPECT_EQ(entry.succeededItemCount, c.moved);
        EXPECT_EQ(recovery.possiblyUnlistedMoveCount, c.moved - 2);
        const auto snapshot = CleanupRestoreCenterSnapshot::make(store.loadEntries(100).at(0));
        EXPECT_EQ(snapshot.unlistedMovedItemCount, c.moved - 2) << "\"the others are in the Trash\" only when they are";
        EXPECT_EQ(fs.exists(home.cache + "/item-2"), !c.thirdMoved);
    }
}

// A backup or sync tool copies a left-behind record back under another name, with its own id or
// another: the two records of the same moves give one entry, and both have done their work.
TEST(CleanJournalTests, TwoRecordsOfTheSameMovesGiveOneEntry)
{
    for (const bool changesId : {false, true}) {
        SCOPED_TRACE(changesId ? "the copy's id changed" : "the copy's id kept");
        Home home(4);
        const auto store = home.store();
        const auto path = killedRecordOfWholeClean(home, store);
        auto text = *fs.readFile(path, 1 << 20);
        if (changesId) {
            const auto at = text.find("\"id\":\"") + 6;
            text[at] = text[at] == '0' ? '1' : '0';
        }
        const auto copy = home.environment.dataHome + "/Redozu/cleanup-audit-log.json.journal-" + UUID::make().uuidString();
        ASSERT_TRUE(fs.writeFileAtomically(copy, text, 0600));

        const auto recovery = CleanJournal::recoverInterrupted(store, fs);
        EXPECT_EQ(recovery.entries.size(), 1u);
        const auto entries = store.loadEntries(100);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].succeededItemCount, 4);
        EXPECT_EQ(cleanedItemsOfCleans(entries).size(), 4u);
        EXPECT_TRUE(home.journals().empty());
    }
}

// A clean on a disk that fills as it goes: some items move, the rest fail with the disk's error,
// and the history cannot take the clean's entry. The entry goes into the clean's record, in the
// room kept for it, and the next start (with room freed) stores the clean as it ended: its result,
// its failures and their reasons, every moved item in the Trash and none counted twice.
TEST(CleanJournalTests, ACleanThatEndedOnAFullDiskIsStoredAtTheNextStartWithItsFailures)
{
    Home home;
    const TestSupport::ScratchVolume volume(home.tree.path("home"));
    if (!volume.isMounted())
        GTEST_SKIP() << "no volume of its own can be mounted here";
    for (int index = 0; index < 40; ++index)
        home.tree.file("home/tester/.cache/item-" + std::to_string(index), 32);
    const auto store = home.store();
    std::vector<CleanupCandidate> candidates;
    for (const auto& name : home.names(home.cache))
        candidates.push_back(scanned(home.cache + "/" + name));
    home.tree.directory("home/tester/.local/share/Trash/files").directory("home/tester/.local/share/Trash/info");
    auto journal = CleanJournal::begin(store, fs,
                                       CleanJournal::beginningFor(candidates, CleaningMode::moveToTrash,
                                                                  CleanupAuditSource::cleanupDashboard,
                                                                  Platform::Date::now()));
    // The disk filled, then room for a few moves given back.
    const auto filler = home.tree.path("home/filler");
    const auto fill = [](const std::string& file) {
        std::ofstream out(file, std::ios::binary);
        const std::string block(4096, 'f');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size())))
            out.flush();
    };
    fill(filler);
    std::filesystem::resize_file(filler, std::filesystem::file_size(filler) - 160 * 1024);
    const auto result = CleaningService(fs, home.environment)
                            .clean(candidates, home.locations(), CleaningMode::moveToTrash, home.policy(), {},
                                   journal.get());
    ASSERT_GT(result.cleanedItems.size(), 0u);
    ASSERT_GT(result.failedItems.size(), 0u);
    fill(home.tree.path("home/filler-2"));
    auto made = CleanupAuditEntry::clean(result, CleaningMode::moveToTrash, candidates,
                                         CleanupAuditSource::cleanupDashboard, Platform::Date::now());
    made.id = journal->entryID();
    const auto entry = made.storageSafeForAuditPersistence();
    ASSERT_FALSE(store.append(entry, 100).isPersisted) << "the disk is full";
    EXPECT_TRUE(journal->keepEnding(entry));
    journal.reset();  // the program ends

    std::filesystem::remove(filler);  // room made, and the next start
    const auto recovery = CleanJournal::recoverInterrupted(store, fs);
    ASSERT_EQ(recovery.entries.size(), 1u);
    const auto stored = store.loadEntries(100);
    ASSERT_EQ(stored.size(), 1u);
    const auto& recovered = stored[0];
    EXPECT_FALSE(recovered.wasInterrupted);
    EXPECT_EQ(recovered.id, entry.id);
    EXPECT_EQ(recovered.succeededItemCount, static_cast<std::int64_t>(result.cleanedItems.size()));
    EXPECT_EQ(recovered.succeededItemCount, static_cast<std::int64_t>(home.names(home.trash("files")).size()));
    EXPECT_EQ(recovered.failedItemCount, static_cast<std::int64_t>(result.failedItems.size()));
    EXPECT_EQ(recovered.failureReasons, entry.failureReasons);
    EXPECT_FALSE(recovered.failureReasons.empty());
    const auto destinations = [](const CleanupAuditEntry& of) {
        std::vector<std::string> paths;
        for (const auto& item : of.cleanedItems)
            paths.push_back(item.destinationURL->path());
        return paths;
    };
    EXPECT_EQ(destinations(recovered), destinations(entry)) << "the moved items it would have listed";
    EXPECT_TRUE(home.journals().empty());
    EXPECT_TRUE(CleanJournal::recoverInterrupted(store, fs).entries.empty()) << "recovered once";
}

// A clean whose entry reached the history but whose record was left behind (a kill between the
// two) is not recovered again, even when the record's id no longer matches the entry's.
TEST(CleanJournalTests, AFinishedCleansLeftoverRecordWithAnotherIdIsNotRecoveredAgain)
{
    Home home(3);
    const auto store = home.store();
    WholeClean clean(home, store);
    ASSERT_TRUE(store.append(clean.entry(), 100).isPersisted);
    const auto id = clean.journal->entryID().uuidString();
    clean.journal.reset();  // killed before the record was removed

    const auto path = home.environment.dataHome + "/Redozu/" + home.journals().at(0);
    auto text = *fs.readFile(path, 1 << 20);
    const auto at = text.find(id);
    ASSERT_NE(at, std::string::npos);
    text[at] = text[at] == '0' ? '1' : '0';
    ASSERT_TRUE(fs.writeFileAtomically(path, text, 0600));

    const auto recovery = CleanJournal::recoverInterrupted(store, fs);
    EXPECT_TRUE(recovery.entries.empty());
    const auto entries = store.loadEntries(100);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].succeededItemCount, 3);
    EXPECT_TRUE(home.journals().empty()) << "the record has done its work";
}

// A record that cannot be begun (a data folder that cannot be written, a full disk) is refused
// with the folder and the system's error, and leaves nothing behind.
TEST(CleanJournalTests, ARecordThatCannotBeBegunSaysWhereAndWhy)
{
    struct Case {
        const char* name;
        Platform::FileOperation operation;
        int error;
        const char* said;
    };
    const Case cases[] = {
        {"folder not writable", Platform::FileOperation::createFileAt, EACCES, "Permission denied"},
        {"full disk", Platform::FileOperation::writeAll, ENOSPC, "No space left on device"},
        {"flush fails", Platform::FileOperation::synchronize, EIO, "Input/output error"},
    };
    for (const auto& c : cases) {
        Home home;
        Platform::FaultInjectingFileSystem faults;
        const auto folder = home.environment.dataHome + "/Redozu";
        faults.failBelow(c.operation, folder, c.error);
        const CleanupAuditStore store(CleanupAuditStore::defaultFileURL(home.environment, fs), faults);
        try {
            CleanJournal::begin(store, faults,
                                CleanJournal::beginningFor({}, CleaningMode::moveToTrash,
                                                           CleanupAuditSource::cleanupDashboard, Platform::Date{}));
            ADD_FAILURE() << c.name << ": begun";
        } catch (const CleanJournal::NotBegun& refusal) {
            EXPECT_EQ(refusal.folder(), folder) << c.name;
            EXPECT_EQ(refusal.error().code, c.error) << c.name;
            EXPECT_EQ(std::string(refusal.what()),
                      "Nothing was moved: the record of this clean could not be written in " + folder + " (" +
                          c.said + ")")
                << c.name;
        }
        EXPECT_TRUE(home.journals().empty()) << c.name;
    }
}

// A record changed after it was written: one line's Trash path, one line's original path, both
// of a third, the Trash and info paths of a fourth (naming a place that does not exist), and a line
// that cannot be read. Recovery believes the Trash, not the record: no item in the Trash loses its
// info file, each is listed where it lies with the original path its info file gives (and goes back
// there), each changed line is reported, and the unreadable line counts as a moved item not listed.
TEST(CleanJournalTests, ARecordChangedSinceItWasWrittenNeverCostsAnItemInTheTrashItsInfoFile)
{
    Home home(6);
    const auto store = home.store();
    std::map<std::string, std::string> originals;  // name -> path
    for (const auto& name : home.names(home.cache))
        originals[name] = home.cache + "/" + name;
    const auto path = killedRecordOfWholeClean(home, store);
    const auto url = [](const std::string& path) { return Platform::FileURL::fileURLWithPath(path).absoluteString(); };
    std::string changed;
    {
        std::istringstream lines(*fs.readFile(path, 1 << 20));
        for (std::string text; std::getline(lines, text);) {
            auto line = nlohmann::json::parse(text);
            const auto name = line.contains("candidate") ? line["candidate"].value("displayName", "") : "";
            if (name == "item-1" || name == "item-4")
                line["trashURL"] = url(home.trash("files/itex-" + name.substr(5)));
            if (name == "item-2" || name == "item-4")
                line["candidate"]["url"] = url(home.cache + "/elsewhere-" + name.substr(5));
            if (name == "item-5") {
                line["trashURL"] = url(home.trash("files/gone-5"));
                line["infoURL"] = url(home.trash("info/gone-5.trashinfo"));
            }
            changed += line.dump() + "\n";
            if (line.value("kind", "") == "begin")
                changed += "\x01garbage{\n";
        }
    }
    ASSERT_TRUE(fs.writeFileAtomically(path, changed, 0600));

    const auto recovery = CleanJournal::recoverInterrupted(store, fs);
    const auto inTrash = home.names(home.trash("files"));
    ASSERT_EQ(inTrash.size(), originals.size());
    std::vector<std::string> infoFiles;
    for (const auto& name : inTrash)
        infoFiles.push_back(name + ".trashinfo");
    EXPECT_EQ(home.names(home.trash("info")), infoFiles) << "every item in the Trash keeps its info file";
    for (const auto& name : inTrash)
        EXPECT_TRUE(isWholeInfoFile(home.trash("info/" + name + ".trashinfo"), originals[name])) << name;

    ASSERT_EQ(recovery.entries.size(), 1u);
    const auto& entry = recovery.entries[0];
    ASSERT_EQ(entry.cleanedItems.size(), originals.size());
    for (const auto& item : entry.cleanedItems) {
        const auto name = item.destinationURL->lastPathComponent();
        EXPECT_EQ(item.candidate.url.path(), originals[name]) << "the original path the Trash gives";
        EXPECT_TRUE(item.hasRecordedRestoreIdentity()) << name;
    }
    EXPECT_EQ(recovery.unreadableLineCount, 1);
    // The unreadable line may have named a move, but every requested item is listed already.
    EXPECT_EQ(entry.succeededItemCount, static_cast<std::int64_t>(originals.size()));
    EXPECT_EQ(CleanupRestoreCenterSnapshot::unlistedMovedItemCountOf(entry), 0);

    std::set<std::string> reported;
    for (const auto& move : recovery.mismatchedMoves) {
        ASSERT_TRUE(move.trashPath && move.originalPath) << move.recordedTrashPath;
        const auto name = Platform::FileURL::fileURLWithPath(*move.trashPath).lastPathComponent();
        reported.insert(name);
        EXPECT_EQ(*move.originalPath, originals[name]);
        EXPECT_TRUE(move.deletionDate.has_value());
    }
    EXPECT_EQ(reported, (std::set<std::string>{"item-1", "item-2", "item-4", "item-5"}));
    ASSERT_EQ(recovery.setAsidePaths.size(), 1u) << "the changed record is kept";
    EXPECT_EQ(*fs.readFile(recovery.setAsidePaths[0], 1 << 20), changed);

    const auto restored = TrashRestoreService(fs, home.environment).restore(entry.cleanedItems, home.locations(), home.policy());
    EXPECT_TRUE(restored.failedItems.empty()) << restored.failedItems.front().reason;
    for (const auto& [name, original] : originals)
        EXPECT_TRUE(fs.exists(original)) << name << " is back";
}

// The Trash was emptied between the killed clean and the next start: the record's lines are whole
// and agree with each other, so nothing is reported as changed and nothing is counted as moved.
TEST(CleanJournalTests, ItemsGoneFromTheTrashSinceAreNeitherListedNorReported)
{
    Home home(3);
    const auto store = home.store();
    killedRecordOfWholeClean(home, store);
    std::filesystem::remove_all(home.trash("files"));
    std::filesystem::remove_all(home.trash("info"));
    const auto recovery = CleanJournal::recoverInterrupted(store, fs);
    EXPECT_TRUE(recovery.entries.empty());
    EXPECT_TRUE(recovery.mismatchedMoves.empty());
    EXPECT_TRUE(recovery.setAsidePaths.empty());
    EXPECT_TRUE(home.journals().empty());
}

TEST(CleanJournalTests, AnItemUnderARecordsNameThatIsNoRecordIsLeftAsItIsAndSaid)
{
    const std::string name = "cleanup-audit-log.json.journal-" + UUID::make().uuidString();
    const struct {
        const char* kind;
        std::function<void(const std::string& path)> make;
    } cases[] = {
        // Opened for a blocking read, a FIFO would hold up the start for ever.
        {"FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"link", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
        {"file larger than any record",
         [](const std::string& path) {
             std::ofstream(path) << "x";
             std::filesystem::resize_file(path, 200ull * 1024 * 1024);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Home home;
        const auto store = home.store();
        home.tree.directory("home/tester/.local/share/Redozu");
        const auto path = home.environment.dataHome + "/Redozu/" + name;
        c.make(path);
        const auto before = *fs.status(path);

        const auto recovery = CleanJournal::recoverInterrupted(store, fs);
        EXPECT_TRUE(recovery.entries.empty());
        EXPECT_TRUE(recovery.setAsidePaths.empty());
        EXPECT_EQ(recovery.untouchedPaths, std::vector<std::string>{path});
        const auto after = fs.status(path);
        ASSERT_TRUE(after);
        EXPECT_EQ(std::tie(after->type, after->inode, after->size), std::tie(before.type, before.inode, before.size));
    }
}

// A clean killed after moving more items than an entry can name: the entry, the Restore Center's
// snapshot and both exports say how many moved in all and how many are listed.
TEST(CleanJournalTests, AnInterruptedCleanOfMoreItemsThanListedSaysHowManyMoved)
{
    const int moved = static_cast<int>(CleanupAuditEntry::interruptedCleanedItemLimit) + 5;
    Home home(moved);
    const auto store = home.store();
    killedRecordOfWholeClean(home, store);
    CleanJournal::recoverInterrupted(store, fs);
    const auto entries = store.loadEntries(100);
    ASSERT_EQ(entries.size(), 1u);
    const auto& entry = entries[0];
    EXPECT_EQ(entry.succeededItemCount, moved);
    EXPECT_EQ(entry.cleanedItems.size(), CleanupAuditEntry::interruptedCleanedItemLimit);
    EXPECT_EQ(CleanupRestoreCenterSnapshot::make(entry).unlistedMovedItemCount, 5);

    const auto csvText = CleanupAuditExporter::data(entries, ScanResultExportFormat::csv, ReportExportPrivacyMode::full,
                                                    Platform::Date{800000100});
    EXPECT_TRUE(csvText.substr(0, csvText.find('\n')).ends_with(",was_interrupted,unlisted_moved_item_count"));
    EXPECT_TRUE(csvText.ends_with(",true,5\n")) << csvText.substr(csvText.size() - 40);
    const auto document = nlohmann::json::parse(CleanupAuditExporter::data(
        entries, ScanResultExportFormat::json, ReportExportPrivacyMode::full, Platform::Date{800000100}));
    const auto& row = document.at("entries").at(0);
    EXPECT_EQ(row.at("succeededItemCount"), moved);
    EXPECT_EQ(row.at("cleanedItems").size(), CleanupAuditEntry::interruptedCleanedItemLimit);
    EXPECT_EQ(row.at("unlistedMovedItemCount"), 5);
    EXPECT_NE(row.at("unlistedMovedItemsNote").get<std::string>().find("Trash"), std::string::npos);
}

TEST(CleanJournalTests, AnInterruptedEntryNamesUpToItsOwnLimitOfItems)
{
    auto json = nlohmann::json::parse(R"({"id":"0E6AB5D6-7D59-4C2E-8C61-2F5B3C0B7A11","occurredAt":800000000,
        "operation":"clean","source":"cleanupDashboard","mode":"moveToTrash","requestedItemCount":30,
        "requestedBytes":30,"succeededItemCount":30,"failedItemCount":0,"affectedBytes":30,"wasCancelled":false,
        "samplePaths":[],"failureReasons":[],"cleanedItems":[]})");
    CleanedItem item{CleanupCandidate::make(Platform::FileURL::fileURLWithPath("/home/u/.cache/a"), std::nullopt,
                                            CleanupCategory::userCaches, 1, std::nullopt, std::nullopt, true,
                                            CleanupSafety::safe, false, std::nullopt),
                     Platform::FileURL::fileURLWithPath("/home/u/.local/share/Trash/files/a"),
                     Platform::FileURL::fileURLWithPath("/home/u/.local/share/Trash/files", true), std::nullopt};
    for (int index = 0; index < 30; ++index)
        json["cleanedItems"].push_back(item);
    EXPECT_EQ(json.get<CleanupAuditEntry>().cleanedItems.size(), CleanupAuditEntry::cleanedItemLimit);
    json["wasInterrupted"] = true;
    const auto interrupted = json.get<CleanupAuditEntry>();
    EXPECT_TRUE(interrupted.wasInterrupted);
    EXPECT_EQ(interrupted.cleanedItems.size(), 30u);
    EXPECT_EQ(interrupted.storageSafeForAuditPersistence().cleanedItems.size(), 30u);
    json["wasInterrupted"] = "yes";
    EXPECT_FALSE(json.get<CleanupAuditEntry>().wasInterrupted) << "only a literal true marks it";
}

// A clean in a process of its own, killed with SIGKILL just before a file-system operation chosen
// at random among all those a whole clean makes. Whatever the moment, nothing is lost on disk, no
// info file is empty or left without its item, the history names every item in the Trash, and
// restoring what it names brings every item back.
TEST(CleanJournalTests, ACleanKilledAtAnyMomentLeavesAHistoryThatBringsEverythingBack)
{
    constexpr int itemCount = 12;
    long long wholeClean = 0;
    {
        Home home(itemCount);
        const auto [status, output] = runHelper(home, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        wholeClean = std::stoll(output);
        ASSERT_GT(wholeClean, itemCount);
    }
    std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<long long> moment(1, wholeClean);
    for (int run = 0; run < 20; ++run) {
        Home home(itemCount);
        std::map<std::string, std::string> originals;  // name -> path
        for (const auto& name : home.names(home.cache))
            originals[name] = home.cache + "/" + name;
        const auto killAt = moment(random);
        const auto [status, output] = runHelper(home, killAt);
        SCOPED_TRACE("killed before operation " + std::to_string(killAt) + " of " + std::to_string(wholeClean));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        // The next start.
        const auto store = home.store();
        CleanJournal::recoverInterrupted(store, fs);
        const auto entries = store.loadEntries(100);
        EXPECT_TRUE(home.journals().empty());

        const auto inTrash = home.names(home.trash("files"));
        std::set<std::string> named;
        for (const auto& item : cleanedItemsOfCleans(entries))
            named.insert(item.destinationURL->lastPathComponent());
        for (const auto& [name, path] : originals) {
            const bool inPlace = fs.exists(path);
            const bool trashed = std::find(inTrash.begin(), inTrash.end(), name) != inTrash.end();
            EXPECT_NE(inPlace, trashed) << name << " is in exactly one place";
            if (trashed) {
                EXPECT_TRUE(isWholeInfoFile(home.trash("info/" + name + ".trashinfo"), path)) << name;
                EXPECT_TRUE(named.contains(name)) << name << " is in the Trash and named in the history";
            }
        }
        for (const auto& name : home.names(home.trash("info"))) {
            if (!name.ends_with(".trashinfo"))
                continue;
            const auto item = name.substr(0, name.size() - 10);
            EXPECT_TRUE(std::find(inTrash.begin(), inTrash.end(), item) != inTrash.end())
                << name << " has its item";
        }
        if (inTrash.empty())
            continue;
        ASSERT_EQ(entries.size(), 1u) << "one clean, recorded once";
        EXPECT_EQ(entries[0].succeededItemCount, static_cast<std::int64_t>(inTrash.size()));

        // What the history names goes back through the restore service the Restore Center uses.
        const auto restored = TrashRestoreService(fs, home.environment)
                                  .restore(cleanedItemsOfCleans(entries), home.locations(), home.policy());
        EXPECT_TRUE(restored.failedItems.empty()) << restored.failedItems.front().reason;
        for (const auto& [name, path] : originals)
            EXPECT_TRUE(fs.exists(path)) << name << " is back";
        EXPECT_TRUE(home.names(home.trash("files")).empty());
        EXPECT_TRUE(home.names(home.trash("info")).empty()) << "staged info files are gone too";
    }
}
