#include "CleanerCore/Audit/CleanJournal.h"

#include "../Cleaning/CleaningFixture.h"
#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "CleanerCore/Cleaning/CleaningService.h"
#include "CleanerCore/Cleaning/TrashRestoreService.h"
#include "Platform/Trash/Trash.h"
#include "Support/CleanKillRun.h"
#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <set>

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

}  // namespace

TEST(CleanJournalTests, ACleanThatEndsLeavesNoRecordAndItsEntryTakesTheRecordsId)
{
    Home home(3);
    const auto store = home.store();
    std::vector<CleanupCandidate> candidates;
    for (const auto& name : home.names(home.cache))
        candidates.push_back(scanned(home.cache + "/" + name));
    auto journal = CleanJournal::begin(
        store, fs,
        CleanJournal::beginningFor(candidates, CleaningMode::moveToTrash, CleanupAuditSource::cleanupDashboard,
                                   Platform::Date{800000000}));
    ASSERT_TRUE(journal);
    EXPECT_EQ(home.journals().size(), 1u);
    const auto result = CleaningService(fs, home.environment)
                            .clean(candidates, home.locations(), CleaningMode::moveToTrash, home.policy(), {},
                                   journal.get());
    ASSERT_EQ(result.cleanedItems.size(), 3u);
    // Recovery leaves the record of a clean this process is still running alone.
    EXPECT_TRUE(CleanJournal::recoverInterrupted(store, fs).empty());
    EXPECT_EQ(home.journals().size(), 1u);

    auto entry = CleanupAuditEntry::clean(result, CleaningMode::moveToTrash, candidates,
                                          CleanupAuditSource::cleanupDashboard, Platform::Date{800000010});
    entry.id = journal->entryID();
    ASSERT_TRUE(store.append(entry, 100).isPersisted);
    journal->finish();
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
    const auto recovered = CleanJournal::recoverInterrupted(store, fs);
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
    EXPECT_TRUE(CleanJournal::recoverInterrupted(store, fs).empty()) << "recovered once";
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
