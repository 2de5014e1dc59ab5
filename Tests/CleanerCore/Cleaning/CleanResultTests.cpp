/*
 * Checks the records a clean and a restore leave behind: totals and flags computed from their
 * stored fields, and the JSON they are written to and read from. Small builders make candidates,
 * cleaned items and failed items with fixed paths, so that a test varies just the sizes and the
 * optional restore fields. Round trips compare whole records by equality, while the failure tests
 * start from a valid JSON record and damage one key at a time.
 */
#include "CleanerCore/Cleaning/RestoreResult.h"

#include <gtest/gtest.h>

using namespace CleanerCore;
using Platform::FileURL;
using nlohmann::json;

namespace {

CleanupCandidate candidate(const std::string& path, std::int64_t size)
{
    return CleanupCandidate::make(FileURL::fileURLWithPath(path), std::nullopt, CleanupCategory::userCaches, size,
                                  std::nullopt, std::nullopt, true, CleanupSafety::safe, false, std::nullopt);
}

// The size also goes into the file name, so cleaned(1, …) and cleaned(2, …) differ in path as well
// as in bytes. The trashed and identity flags are independent, which lets a test build an item
// that has one and lacks the other.
CleanedItem cleaned(std::int64_t size, bool trashed, bool identity = true)
{
    CleanedItem item{candidate("/home/a/.cache/x" + std::to_string(size), size), {}, {}, {}};
    if (trashed) {
        item.destinationURL = FileURL::fileURLWithPath("/home/a/.local/share/Trash/files/x");
        item.restoreSourceRootURL = FileURL::fileURLWithPath("/home/a/.local/share/Trash/files");
    }
    if (identity) {
        FileResourceIdentity recorded;
        recorded.systemFileNumber = 7;
        recorded.systemNumber = 3;
        item.restoreSourceIdentity = recorded;
    }
    return item;
}

FailedCleanItem failed(std::int64_t size)
{
    return FailedCleanItem{candidate("/home/a/.cache/f", size), Platform::FailureReason::givenText("reason"), {}, {}, {}};
}

}  // namespace

TEST(CleanResultTests, TotalsAndFlagsComeFromTheStoredFields)
{
    EXPECT_EQ(CleanResult{}.reclaimedBytes(), 0);
    EXPECT_EQ(RestoreResult{}.restoredBytes(), 0);
    // A deleted item and a trashed one both count as reclaimed: 100 + 50 = 150.
    const CleanResult mixed{{cleaned(100, false), cleaned(50, true)}, {}, false};
    EXPECT_EQ(mixed.reclaimedBytes(), 150);
    EXPECT_FALSE(mixed.cleanedItems[0].isTrashMoved());
    EXPECT_TRUE(mixed.cleanedItems[1].isTrashMoved());
    // The failed item's 60 bytes stay out of the total.
    EXPECT_EQ((CleanResult{{cleaned(40, true)}, {failed(60)}, false}.reclaimedBytes()), 40);

    // A restore identity needs the destination and the recorded identity but not the root:
    // dropping the root keeps it true, while an item that never had a destination gives false
    // although its identity is set.
    auto noRoot = cleaned(1, true);
    noRoot.restoreSourceRootURL.reset();
    EXPECT_TRUE(noRoot.hasRecordedRestoreIdentity());
    EXPECT_FALSE(cleaned(1, false).hasRecordedRestoreIdentity());

    const RestoreResult restore{{{cleaned(10, true), FileURL::fileURLWithPath("/a")},
                                 {cleaned(20, true), FileURL::fileURLWithPath("/b")}},
                                {{cleaned(30, true), "no"}},
                                false};
    // Restored items alone are summed, 10 + 20; the failed 30 is left out.
    EXPECT_EQ(restore.restoredBytes(), 30);
    // Equality depends on the order of the items.
    EXPECT_NE((CleanResult{{cleaned(1, true), cleaned(2, true)}, {}, false}),
              (CleanResult{{cleaned(2, true), cleaned(1, true)}, {}, false}));
}

TEST(CleanResultTests, OptionalKeysAreWrittenOnlyWhenPresent)
{
    const auto bare = cleaned(5, false, false);
    const json written = bare;
    EXPECT_EQ(written.size(), 1u);
    EXPECT_TRUE(written.contains("candidate"));

    // A null optional key must read the same as a missing one, and an unknown key must be ignored
    // rather than fail the record.
    auto withNull = written;
    withNull["destinationURL"] = nullptr;
    withNull["unknown"] = 1;
    for (const auto& stored : {written, withNull}) {
        const auto read = stored.get<CleanedItem>();
        EXPECT_EQ(read, bare);
        EXPECT_FALSE(read.isTrashMoved());
    }
    const auto full = cleaned(5, true);
    EXPECT_EQ(json(full).get<CleanedItem>(), full);
    EXPECT_EQ(json(full)["destinationURL"], "file:///home/a/.local/share/Trash/files/x");
}

TEST(CleanResultTests, EveryRecordReadsBackEqual)
{
    // An item can fail after it reached the Trash. Such a failure carries the Trash location, and
    // trashedItem() gives it back as something a restore can use; a plain failure gives none.
    auto afterMove = failed(9);
    afterMove.destinationURL = FileURL::fileURLWithPath("/t/files/f");
    afterMove.restoreSourceRootURL = FileURL::fileURLWithPath("/t/files");
    const CleanResult clean{{cleaned(1, true), cleaned(2, false)}, {failed(3), afterMove}, true};
    EXPECT_EQ(json(clean).get<CleanResult>(), clean);
    // Just the candidate and the reason are written when the optional fields are empty.
    EXPECT_EQ(json(failed(3)).size(), 2u);
    EXPECT_EQ(afterMove.trashedItem()->destinationURL, afterMove.destinationURL);
    EXPECT_FALSE(failed(3).trashedItem());

    const RestoreResult restore{{{cleaned(10, true), FileURL::fileURLWithPath("/home/a/.cache/x10")}},
                                {{cleaned(30, false), "Could not restore"}},
                                false};
    EXPECT_EQ(json(restore).get<RestoreResult>(), restore);
}

TEST(CleanResultTests, MissingOrMistypedRequiredKeysFailTheRecord)
{
    // Valid records to start from, so that a failure can come from nothing but the one damaged
    // key.
    const json clean = CleanResult{{cleaned(1, true)}, {failed(2)}, false};
    const json restore = RestoreResult{{{cleaned(1, true), FileURL::fileURLWithPath("/x")}}, {}, false};
    struct Case {
        json base;
        bool isClean;
        const char* key;
        json replacement;  // null removes the key
    };
    const Case cases[] = {
        {clean, true, "wasCancelled", nullptr},
        {clean, true, "failedItems", nullptr},
        {clean, true, "cleanedItems", json::object()},
        {clean, true, "wasCancelled", "false"},
        {restore, false, "restoredItems", nullptr},
        {restore, false, "wasCancelled", 0},
    };
    for (const auto& c : cases) {
        auto broken = c.base;
        // A null replacement means erasing the key, so this table does not cover a required key
        // that is present but null.
        if (c.replacement.is_null())
            broken.erase(c.key);
        else
            broken[c.key] = c.replacement;
        if (c.isClean)
            EXPECT_ANY_THROW(broken.get<CleanResult>()) << c.key;
        else
            EXPECT_ANY_THROW(broken.get<RestoreResult>()) << c.key;
    }
    // An optional key may be missing or null, but a value that is present and malformed still
    // fails the item.
    auto badURL = json(cleaned(1, true));
    badURL["destinationURL"] = "not a url";
    EXPECT_ANY_THROW(badURL.get<CleanedItem>());
    // A failed clean item without its reason, and below it a failed restore item without its item.
    EXPECT_ANY_THROW(json::object({{"candidate", json(candidate("/a/b", 1))}}).get<FailedCleanItem>());
    EXPECT_ANY_THROW(json::object({{"reason", "x"}}).get<FailedRestoreItem>());
}
