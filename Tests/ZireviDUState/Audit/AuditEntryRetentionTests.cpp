/*
 * Checks the list rules that decide which audit entries stay and in what order, with tables of
 * small inputs and no files. One rule removes duplicate ids, sorts newest first and cuts to a
 * limit; the other merges what the file holds after an append with what is in memory. Both settle
 * equal times by id, so the order is the same on each run.
 */
#include "CleanerCore/Audit/AuditFixtures.h"
#include "ZireviDU/State/Audit/AuditEntryRetention.h"

#include <gtest/gtest.h>

using namespace AuditFixtures;
namespace Retention = ZireviDU::AuditEntryRetention;

namespace {

// The ids sort in the order zero, A, B, C, D by their first character, which the rows with equal
// times depend on.
const std::string idZero = "00000000-0000-4000-8000-000000000000";
const std::string idA = "AAAAAAAA-0000-4000-8000-000000000001";
const std::string idB = "BBBBBBBB-0000-4000-8000-000000000002";
const std::string idC = "CCCCCCCC-0000-4000-8000-000000000003";
const std::string idD = "DDDDDDDD-0000-4000-8000-000000000004";

// The id is pointed to, not copied, so it has to outlive the list; the constants above do.
struct Entry {
    double at;
    const std::string* id;
};

std::vector<CleanupAuditEntry> entries(std::initializer_list<Entry> list)
{
    std::vector<CleanupAuditEntry> result;
    for (const auto& item : list)
        result.push_back(entryAt(item.at, *item.id));
    return result;
}

}  // namespace

TEST(AuditEntryRetention, LimitedDeduplicatesOrdersAndCuts)
{
    struct Case {
        const char* name;
        std::vector<CleanupAuditEntry> input;
        std::int64_t limit;
        std::vector<std::string> expectedIDs;
        std::vector<double> expectedTimes;
    };
    // In the second row A appears at 10 and then at 50, and the one at 10 is kept: input order
    // decides, not time. Sorting before removing duplicates would keep the 50 and give A, B
    // instead of B, A.
    const Case cases[] = {
        {"newest first", entries({{10, &idA}, {30, &idB}, {20, &idC}}), 100, {idB, idC, idA}, {30, 20, 10}},
        {"first of an id wins", entries({{10, &idA}, {50, &idA}, {20, &idB}}), 100, {idB, idA}, {20, 10}},
        {"equal times: greater id first", entries({{10, &idA}, {10, &idC}, {10, &idB}}), 100, {idC, idB, idA},
         {10, 10, 10}},
        {"cut to the limit", entries({{10, &idA}, {30, &idB}, {20, &idC}}), 2, {idB, idC}, {30, 20}},
        {"limit 0", entries({{10, &idA}}), 0, {}, {}},
        {"negative limit", entries({{10, &idA}}), -3, {}, {}},
    };
    for (const auto& c : cases) {
        const auto result = Retention::limited(c.input, c.limit);
        EXPECT_EQ(idsOf(result), c.expectedIDs) << c.name;
        // Times are compared as well, because ids alone cannot tell which of two entries with the
        // same id was kept.
        std::vector<double> times;
        for (const auto& entry : result)
            times.push_back(entry.occurredAt.secondsSinceReferenceDate);
        EXPECT_EQ(times, c.expectedTimes) << c.name;
    }
}

TEST(AuditEntryRetention, ReconciledAfterAppendKeepsOnlyNewerUnpersistedEntries)
{
    // The line between kept and dropped: an unpersisted entry stays only if it sorts above time 20
    // with id A. B at 30 and D at 20 do; C at 10 and zero at 20 do not.
    const auto appended = entryAt(20, idA);
    struct Case {
        const char* name;
        std::vector<CleanupAuditEntry> persisted;
        std::vector<CleanupAuditEntry> current;
        std::vector<std::string> expectedIDs;
    };
    // In the last row even the appended entry leaves, since the file does not hold it and it is
    // not newer than itself.
    const Case cases[] = {
        // A second clean recorded while the first append ran stays on top.
        {"newer in-memory entry kept", {appended}, {entryAt(30, idB), appended}, {idB, idA}},
        // An entry the file no longer holds and that is older than the appended one leaves.
        {"older unpersisted entry dropped", {appended}, {appended, entryAt(10, idC)}, {idA}},
        {"equal time, greater id kept", {appended}, {entryAt(20, idD), appended}, {idD, idA}},
        {"equal time, smaller id dropped", {appended}, {appended, entryAt(20, idZero)}, {idA}},
        {"file wins on a shared id", entries({{30, &idB}, {20, &idA}}), {entryAt(30, idB), appended}, {idB, idA}},
        // An encoding failure answers with an empty list.
        {"empty answer keeps only newer entries", {}, {entryAt(30, idB), appended, entryAt(10, idC)}, {idB}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(idsOf(Retention::reconciledAfterAppend(c.persisted, c.current, appended)), c.expectedIDs) << c.name;
}
