/*
 * Checks how an audit entry is built from a clean or restore result, how it is cut down for
 * storage, and how it goes to and from JSON. The factory tests feed results made with the fixture
 * helpers, plus one fixed time, to the clean or restore factory and compare the counts, byte
 * totals and capped lists. Some then take the storage copy and reduce it a second time to show
 * that nothing further changes. The JSON tests start from a valid entry and alter it, so an
 * outcome can be tied to one change.
 */
#include "AuditFixtures.h"

#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "Platform/Foundation/Json.h"

#include <gtest/gtest.h>

using namespace CleanerCore;
using namespace AuditFixtures;

namespace {

// The fraction .125 is exact in binary, so comparing times for equality is sound, and rounding to
// whole seconds would show.
const Platform::Date now{760000000.125};

// Sizes rise by one from 100, so a total depends on which items were counted: three items give 100
// + 101 + 102 = 303. A count of zero gives an empty list.
std::vector<CleanupCandidate> candidates(int count)
{
    std::vector<CleanupCandidate> result;
    for (int index = 0; index < count; ++index)
        result.push_back(candidate("/home/u/.cache/item" + std::to_string(index), 100 + index));
    return result;
}

}  // namespace

TEST(CleanupAuditEntryTests, CleanKeepsFiveSamplesAndTwentyCleanedItems)
{
    // Twenty-five is above both caps, five sample paths and twenty cleaned items, so both cuts
    // show while the counts still cover everything. The sizes add up to 25 * 100 + 300 = 2800.
    const auto requested = candidates(25);
    CleanResult result;
    std::int64_t total = 0;
    for (const auto& item : requested) {
        result.cleanedItems.push_back(trashed(item.url.path(), item.sizeBytes));
        total += item.sizeBytes;
    }
    const auto entry = CleanupAuditEntry::clean(result, CleaningMode::moveToTrash, requested,
                                                CleanupAuditSource::cleanupDashboard, now);
    EXPECT_EQ(entry.operation, CleanupAuditOperation::clean);
    EXPECT_EQ(entry.mode, CleaningMode::moveToTrash);
    EXPECT_EQ(entry.occurredAt, now);
    EXPECT_EQ(entry.requestedItemCount, 25);
    EXPECT_EQ(entry.requestedBytes, total);
    EXPECT_EQ(entry.succeededItemCount, 25);
    EXPECT_EQ(entry.affectedBytes, total);
    EXPECT_EQ(entry.samplePaths, (std::vector<std::string>{"/home/u/.cache/item0", "/home/u/.cache/item1",
                                                           "/home/u/.cache/item2", "/home/u/.cache/item3",
                                                           "/home/u/.cache/item4"}));
    // Fatal on a mismatch, because back() on an empty list would be undefined.
    ASSERT_EQ(entry.cleanedItems.size(), 20u);
    // Index 19 as the last item shows that the first twenty are kept, in their order.
    EXPECT_EQ(entry.cleanedItems.back(), result.cleanedItems[19]);

    // The storage copy drops the paths but keeps the id, so it still stands for the same entry.
    const auto reduced = entry.storageSafeForAuditPersistence();
    EXPECT_TRUE(reduced.samplePaths.empty());
    EXPECT_EQ(reduced.cleanedItems.size(), 20u);
    EXPECT_EQ(reduced.id, entry.id);
    EXPECT_EQ(reduced.storageSafeForAuditPersistence(), reduced);
}

TEST(CleanupAuditEntryTests, CancelledWithoutResultStillRecordsTheRequest)
{
    // Only the flag is set: three items were asked for, and none is reported as cleaned or failed.
    CleanResult empty;
    empty.wasCancelled = true;
    const auto entry = CleanupAuditEntry::clean(empty, CleaningMode::moveToTrash, candidates(3),
                                                CleanupAuditSource::macInsights, now);
    EXPECT_EQ(entry.requestedItemCount, 3);
    EXPECT_EQ(entry.requestedBytes, 100 + 101 + 102);
    EXPECT_EQ(entry.succeededItemCount, 0);
    EXPECT_EQ(entry.failedItemCount, 0);
    EXPECT_EQ(entry.affectedBytes, 0);
    EXPECT_TRUE(entry.wasCancelled);
    // Sample paths come from the result and not from the request, so they stay empty despite three
    // requested items.
    EXPECT_TRUE(entry.samplePaths.empty() && entry.failureReasons.empty() && entry.cleanedItems.empty());
    // The id does not derive from the time: a second call at the same moment gets another one.
    EXPECT_NE(entry.id, CleanupAuditEntry::clean(empty, CleaningMode::moveToTrash, {}, {}, now).id);
}

TEST(CleanupAuditEntryTests, RestoreRecordsWhereItemsWentBack)
{
    // Sizes 40 and 2 tell the items apart in the totals: 42 bytes requested, and 40 affected once
    // only the first is restored.
    const auto first = trashed("/home/u/.cache/a", 40);
    const auto second = trashed("/home/u/.cache/b", 2);
    RestoreResult result;
    // The item goes back under a different name, so the sample path below can only come from the
    // place it was restored to.
    result.restoredItems.push_back({first, Platform::FileURL::fileURLWithPath("/home/u/.cache/a 2")});
    result.failedItems.push_back({second, "Item already exists"});
    const auto entry = CleanupAuditEntry::restore(result, {first, second}, CleanupAuditSource::cleanupDashboard, now);
    EXPECT_EQ(entry.operation, CleanupAuditOperation::restore);
    EXPECT_FALSE(entry.mode.has_value());
    EXPECT_TRUE(entry.cleanedItems.empty());
    EXPECT_EQ(entry.requestedItemCount, 2);
    EXPECT_EQ(entry.requestedBytes, 42);
    EXPECT_EQ(entry.succeededItemCount, 1);
    EXPECT_EQ(entry.affectedBytes, 40);
    EXPECT_EQ(entry.samplePaths, std::vector<std::string>{"/home/u/.cache/a 2"});
    EXPECT_EQ(entry.failureReasons, std::vector<std::string>{"Item already exists"});
}

TEST(CleanupAuditEntryTests, StorageSafeCopyKeepsOnlyTrashCleanItems)
{
    CleanResult result;
    // The middle item is deleted, not trashed, and is the one the storage copy must drop. The
    // third differs from the first in the helper's last argument and is still kept.
    result.cleanedItems = {trashed("/h/a", 1), deleted("/h/b", 2), trashed("/h/c", 3, false)};
    const auto trashClean = CleanupAuditEntry::clean(result, CleaningMode::moveToTrash, {}, {}, now);
    const auto kept = trashClean.storageSafeForAuditPersistence().cleanedItems;
    EXPECT_EQ(kept, (std::vector<CleanedItem>{result.cleanedItems[0], result.cleanedItems[2]}));

    // The same items under the permanent mode are all dropped, the trashed ones too: the entry's
    // mode counts as well as each item's.
    const auto deletion = CleanupAuditEntry::clean(result, CleaningMode::deletePermanently, {}, {}, now);
    EXPECT_TRUE(deletion.storageSafeForAuditPersistence().cleanedItems.empty());

    // A missing mode does not block keeping: the two trashed items stay, as with moveToTrash.
    auto noMode = trashClean;
    noMode.mode.reset();
    EXPECT_EQ(noMode.storageSafeForAuditPersistence().cleanedItems.size(), 2u);

    // The mode is still moveToTrash here, so the operation alone empties the list.
    auto restore = trashClean;
    restore.operation = CleanupAuditOperation::restore;
    EXPECT_TRUE(restore.storageSafeForAuditPersistence().cleanedItems.empty());
}

TEST(CleanupAuditEntryTests, PathBearingFailureReasonsBecomeNumberedPlaceholders)
{
    CleanResult result;
    // The storage copy keeps the first five, so the last two fall away. Numbers go to distinct
    // texts: the repeated move failure gets 1 both times, the ~/Library text gets 2 and "/b gone"
    // gets 3. "Permission denied" holds no path and stays.
    const std::vector<std::string> reasons = {
        "Permission denied", "Could not move /home/u/.cache/a", "Could not move /home/u/.cache/a",
        "Changed since scan: ~/Library/x", "/b gone", "/c gone", "/d gone",
    };
    for (const auto& reason : reasons)
        result.failedItems.push_back({candidate("/home/u/x", 1), Platform::FailureReason::fromStoredText(reason),
                                      std::nullopt, std::nullopt, std::nullopt});
    auto entry = CleanupAuditEntry::clean(result, CleaningMode::moveToTrash, {}, {}, now);
    EXPECT_EQ(entry.failureReasons.size(), 5u);  // the factory cuts to five
    entry.failureReasons = reasons;              // as a hand-made or older entry might hold
    const auto reduced = entry.storageSafeForAuditPersistence();
    EXPECT_EQ(reduced.failureReasons,
              (std::vector<std::string>{"Permission denied", "<text:audit-failure-reason-1>",
                                        "<text:audit-failure-reason-1>", "<text:audit-failure-reason-2>",
                                        "<text:audit-failure-reason-3>"}));
    // Placeholders must survive a second pass as they are, or an entry would change each time it
    // was reduced.
    EXPECT_EQ(reduced.storageSafeForAuditPersistence(), reduced);
}

TEST(CleanupAuditEntryTests, EqualityCoversEveryField)
{
    const auto entry = entryAt(1000);
    auto other = entry;
    EXPECT_EQ(other, entry);
    // Equal entries must hash alike, or hashed containers would treat them as different.
    EXPECT_EQ(std::hash<CleanupAuditEntry>{}(other), std::hash<CleanupAuditEntry>{}(entry));
    other.failedItemCount += 1;
    EXPECT_NE(other, entry);
    // The cap of twenty also holds for make, not just for the clean factory: thirty items go in
    // and twenty come out.
    EXPECT_EQ(CleanupAuditEntry::make(entry.id, entry.occurredAt, entry.operation, entry.source, entry.mode, 0, 0, 0,
                                      0, 0, false, {}, {}, std::vector<CleanedItem>(30, trashed("/h/a", 1)))
                  .cleanedItems.size(),
              20u);
}

TEST(CleanupAuditEntryTests, DecodesLenientlyOnlyWhereAllowed)
{
    const nlohmann::json valid = entryAt(1000);
    const nlohmann::json goodItem = trashed("/h/a", 1);

    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        bool decodes;
        // Compared only when decoding succeeds, so the zeros in the failing rows are not checked.
        std::size_t cleanedItems;
    };
    // The rows draw the line: a bad or missing cleanedItems list becomes empty and a missing or
    // null mode is accepted, but an unknown mode or a damaged value elsewhere rejects the whole
    // entry.
    const Case cases[] = {
        {"unchanged", [](auto&) {}, true, 1},
        {"cleanedItems missing", [](auto& j) { j.erase("cleanedItems"); }, true, 0},
        {"cleanedItems a number", [](auto& j) { j["cleanedItems"] = 3; }, true, 0},
        {"cleanedItems null", [](auto& j) { j["cleanedItems"] = nullptr; }, true, 0},
        {"one damaged cleaned item", [&](auto& j) { j["cleanedItems"] = {goodItem, 42}; }, true, 0},
        {"damaged item past twenty",
         [&](auto& j) {
             j["cleanedItems"] = std::vector<nlohmann::json>(25, goodItem);
             // The damaged item is the 26th, beyond the cap, yet the list still comes out empty.
             // So elements past the twentieth are examined too, and cutting first would break this
             // row.
             j["cleanedItems"].push_back({{"candidate", 1}});
         },
         true, 0},
        {"thirty items", [&](auto& j) { j["cleanedItems"] = std::vector<nlohmann::json>(30, goodItem); }, true, 20},
        {"no mode", [](auto& j) { j.erase("mode"); }, true, 1},
        {"null mode", [](auto& j) { j["mode"] = nullptr; }, true, 1},
        {"lower-case id", [](auto& j) { j["id"] = "0f0e0d0c-0b0a-4998-8776-655443322110"; }, true, 1},
        {"unknown member", [](auto& j) { j["later"] = {1, 2}; }, true, 1},
        {"unknown mode", [](auto& j) { j["mode"] = "shred"; }, false, 0},
        {"unknown source", [](auto& j) { j["source"] = "CleanupDashboard"; }, false, 0},
        {"no failureReasons", [](auto& j) { j.erase("failureReasons"); }, false, 0},
        {"null wasCancelled", [](auto& j) { j["wasCancelled"] = nullptr; }, false, 0},
        {"count as text", [](auto& j) { j["failedItemCount"] = "1"; }, false, 0},
        {"sample path a number", [](auto& j) { j["samplePaths"] = {1}; }, false, 0},
        {"id not a UUID", [](auto& j) { j["id"] = "entry-1"; }, false, 0},
    };
    for (const auto& c : cases) {
        // A fresh copy for each row keeps one change from leaking into the next.
        auto json = valid;
        c.change(json);
        CleanupAuditEntry decoded;
        bool decodes = true;
        // Catching here lets the remaining rows run and turns a rejection into a value to compare.
        try {
            decoded = json.get<CleanupAuditEntry>();
        } catch (const std::exception&) {
            decodes = false;
        }
        EXPECT_EQ(decodes, c.decodes) << c.name;
        if (decodes && c.decodes) {
            EXPECT_EQ(decoded.cleanedItems.size(), c.cleanedItems) << c.name;
        }
    }
}

TEST(CleanupAuditEntryTests, EncodesModeOnlyWhenPresent)
{
    auto entry = entryAt(1000);
    EXPECT_EQ(nlohmann::json(entry).at("mode"), "moveToTrash");
    entry.mode.reset();
    const nlohmann::json json = entry;
    // The key must be absent, not null, when there is no mode.
    EXPECT_FALSE(json.contains("mode"));
    // The exact count makes a member added to or dropped from the encoding show up here.
    EXPECT_EQ(json.size(), 13u);
    EXPECT_EQ(json.at("id").get<std::string>(), entry.id.uuidString());
}
