/*
 * Checks how the audit log of cleanups and restores becomes points on a storage timeline, and
 * which finding or point is picked as the one to show. Cleans give points according to their mode,
 * while restores give none but can hide earlier moves to the trash. The helpers clean and restore
 * build log entries placed in minutes around a fixed start, and numbered ids make the expected
 * points easy to name. Further tests compare totals of the scan reports, and the last one fills a
 * timeline by hand to test the choice of its summary point.
 */
#include "ZireviDU/Core/Advice/StorageTrendTimeline.h"

#include "AdviceFixtures.h"

#include <gtest/gtest.h>

using namespace ZireviDU;
using namespace AdviceFixtures;
using CleanerCore::CleaningMode;
using CleanerCore::CleanupAuditEntry;
using CleanerCore::CleanupAuditOperation;
using CleanerCore::CleanupAuditSource;
using Platform::Date;
using Point = StorageTrendTimeline::Point;

namespace {

const Date start = Date::fromUnixSeconds(1700000000);

// Makes a readable id from a small number by padding it to twelve digits, so ids compare as text
// in the same order as their numbers. The result has 36 characters, which fits the buffer with its
// terminator. The parsed value is dereferenced at once, so number must not be negative, as a minus
// sign would spoil the format.
CleanerCore::UUID uuid(int number)
{
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", number);
    return *CleanerCore::UUID::fromString(text);
}

// Builds a log entry for a clean that lies minute minutes after start; a negative value lies
// before it. Affected is the number of bytes dealt with and expected the number estimated
// beforehand, while succeeded fills both item counts. The default path is shared by several
// entries, so a restore naming it would affect them all.
CleanupAuditEntry clean(int number, double minute, CleanupAuditSource source, std::optional<CleaningMode> mode,
                        std::int64_t affected, std::vector<std::string> paths = {"/home/u/.cache/a"},
                        std::int64_t expected = 0, std::int64_t succeeded = 1)
{
    return CleanupAuditEntry::make(uuid(number), start.addingSeconds(60 * minute), CleanupAuditOperation::clean, source,
                                   mode, succeeded, expected, succeeded, 0, affected, false, std::move(paths), {}, {});
}

// Builds a restore entry without mode or bytes. What matters for the timeline is its source, its
// time, its paths and whether succeeded is above zero.
CleanupAuditEntry restore(int number, double minute, CleanupAuditSource source, std::vector<std::string> paths,
                          std::int64_t succeeded = 1)
{
    return CleanupAuditEntry::make(uuid(number), start.addingSeconds(60 * minute), CleanupAuditOperation::restore,
                                   source, std::nullopt, succeeded, 0, succeeded, 0, 0, false, std::move(paths), {}, {});
}

// Reduces the points to their ids and keeps their order.
std::vector<std::string> pointIDs(const std::vector<CleanupAuditEntry>& entries, int limit = 3)
{
    std::vector<std::string> ids;
    for (const Point& point : StorageTrendTimeline::auditTimelinePoints(entries, limit)) {
        ids.push_back(point.id);
    }
    return ids;
}

// The id expected for a move to the trash logged under number 1: the prefix tells the kind of
// point, the rest the log entry.
const std::string trash1 = "audit-trash-" + uuid(1).uuidString();

TEST(StorageTrendTimeline, RestoresHideEarlierTrashMovesOfTheirSource)
{
    const auto dashboard = CleanupAuditSource::cleanupDashboard;
    const auto insights = CleanupAuditSource::macInsights;
    // The first path is written with a dot and a trailing slash and equals "/home/u/.cache/a/b"
    // once normalized. The restores below use that plain form or one with a dot-dot.
    const auto trashClean = clean(1, 0, dashboard, CleaningMode::moveToTrash, 2 * GiB, {"/home/u/.cache/a/./b/", "/x"});
    struct Case {
        const char* name;
        CleanupAuditEntry entry;
        bool hidden;
    };
    // A restore hides a move only if it has the same source, is strictly later, restored at least
    // one item and shares a normalized path. The parent folder "/home/u/.cache/a" is not a shared
    // path. A restore without usable paths, be the list empty or its entries blank, cannot be
    // matched and so counts for all earlier moves of its source.
    const Case cases[] = {
        {"a later restore sharing a path", restore(2, 1, dashboard, {"/y", "/home/u/.cache/a/b"}), true},
        {"sharing a path through a dot-dot", restore(2, 1, dashboard, {"/home/u/.cache/z/../a/b"}), true},
        {"another source", restore(2, 1, insights, {"/home/u/.cache/a/b"}), false},
        {"the same instant", restore(2, 0, dashboard, {"/home/u/.cache/a/b"}), false},
        {"an earlier restore", restore(2, -1, dashboard, {"/home/u/.cache/a/b"}), false},
        {"no shared path", restore(2, 1, dashboard, {"/home/u/.cache/a"}), false},
        {"a later restore without paths", restore(2, 1, dashboard, {}), true},
        {"a later restore with blank paths only", restore(2, 1, dashboard, {"  ", "\n", ""}), true},
        {"a restore of nothing is no evidence", restore(2, 1, dashboard, {}, 0), false},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> expected = c.hidden ? std::vector<std::string>{} : std::vector{trash1};
        EXPECT_EQ(pointIDs({trashClean, c.entry}), expected) << c.name;
        // Swapping the entries must change nothing, because the dates decide what came later and
        // not the position in the log.
        EXPECT_EQ(pointIDs({c.entry, trashClean}), expected) << c.name << ", in the other order";
    }

    // A clean without sample paths is hidden by any later restore of its source.
    EXPECT_TRUE(pointIDs({clean(1, 0, dashboard, CleaningMode::moveToTrash, GiB, {}),
                          restore(2, 1, dashboard, {"/elsewhere"})})
                    .empty());
    // Permanent deletions are never hidden.
    const auto recovered = StorageTrendTimeline::auditTimelinePoints(
        std::vector{clean(1, 0, dashboard, CleaningMode::deletePermanently, 7'000'000'000, {}, 10'000'000'000),
                    restore(2, 1, dashboard, {})},
        3);
    // Guards the access to the first element below.
    ASSERT_EQ(recovered.size(), 1U);
    // The second amount is what the clean fell short of its estimate: 10,000,000,000 expected less
    // 7,000,000,000 affected leaves 3,000,000,000.
    EXPECT_EQ(recovered[0], (Point{"audit-recovered-" + uuid(1).uuidString(), Point::Kind::recoveredSpace,
                                   7'000'000'000, 3'000'000'000, start, dashboard, 1, std::nullopt}));
}

TEST(StorageTrendTimeline, PointsOrderAndLimit)
{
    const auto dashboard = CleanupAuditSource::cleanupDashboard;
    const auto insights = CleanupAuditSource::macInsights;
    const auto trash = CleaningMode::moveToTrash;
    // Newer points come first, so number 6, one minute older than the rest, ends up last. At the
    // same instant the permanent deletion leads although it has only 50 bytes. Numbers 7 and 8 are
    // equal except for path and id, so the id decides. The restore gives no point, and it does not
    // hide number 1 of the same source because their paths differ.
    const std::vector<CleanupAuditEntry> entries{
        clean(1, 0, insights, trash, 100),
        clean(2, 0, dashboard, trash, 200),
        clean(3, 5, dashboard, std::nullopt, 300),             // no mode: no point
        clean(4, 6, dashboard, trash, 0),                      // nothing affected: no point
        clean(5, 0, dashboard, CleaningMode::deletePermanently, 50),
        clean(6, -1, CleanupAuditSource::iOSSandbox, trash, 10),
        clean(7, 0, dashboard, trash, 400, {"/b"}, 0, 5),      // more items first
        clean(8, 0, dashboard, trash, 400, {"/c"}, 0, 5),      // then the id's text
        restore(9, 10, insights, {"/unrelated"}),
    };
    const auto points = StorageTrendTimeline::auditTimelinePoints(entries, 10);
    std::vector<std::string> ids;
    for (const auto& point : points) {
        ids.push_back(point.id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{
                       "audit-recovered-" + uuid(5).uuidString(), "audit-trash-" + uuid(7).uuidString(),
                       "audit-trash-" + uuid(8).uuidString(), "audit-trash-" + uuid(2).uuidString(),
                       "audit-trash-" + uuid(1).uuidString(), "audit-trash-" + uuid(6).uuidString()}));
    // Index 1 is number 7 from the dashboard, which offers a way to the cleanup section. Index 4
    // is number 1 from the insights, which offers no action.
    EXPECT_EQ(points[1].action, StorageTrendTimeline::Action{MacDashboardSection::cleanup});
    EXPECT_EQ(points[4].source, insights);
    EXPECT_EQ(points[4].action, std::nullopt);
    EXPECT_EQ(points[4].kind, Point::Kind::movedToTrashPending);
    EXPECT_EQ(points[4].secondaryBytes, 0);

    // Entries that give no point do not use up the limit.
    EXPECT_EQ(StorageTrendTimeline::auditTimelinePoints(entries, 2).size(), 2U);
    // The newer entry has no mode. If the limit were applied to entries before points are made, it
    // would take the only place and the result would be empty.
    EXPECT_EQ(pointIDs({clean(3, 9, dashboard, std::nullopt, 300), clean(2, 0, dashboard, trash, 200)}, 1),
              std::vector{"audit-trash-" + uuid(2).uuidString()});
    // A limit of zero or less gives no points. INT32_MIN is included because negating it or
    // subtracting from it would overflow.
    for (int limit : {0, -1, INT32_MIN}) {
        EXPECT_TRUE(StorageTrendTimeline::auditTimelinePoints(entries, limit).empty()) << limit;
    }
}

TEST(StorageTrendTimeline, LargestReviewTarget)
{
    using CleanerCore::FileInsightKind;
    // Wraps the sizes and files in the two reports that the function takes.
    const auto target = [](std::vector<std::int64_t> candidates, std::vector<CleanerCore::FileInsight> large,
                           std::vector<CleanerCore::FileInsight> downloads) {
        return StorageTrendTimeline::largestReviewTarget(cleanupReport(candidates), insightReport(large, downloads));
    };
    const auto largeFiles = files("/home/u/Movies", {3 * GiB}, FileInsightKind::largeFile);
    const auto downloads = files("/home/u/Downloads", {GiB}, FileInsightKind::download);
    using Target = StorageTrendTimeline::ReviewTarget;
    // Cleanup and large files tie at 3 GiB, and the tie goes to large files. One more byte, as in
    // the next check, is enough for cleanup to win.
    EXPECT_EQ(target({3 * GiB}, largeFiles, downloads), (Target{MacDashboardSection::largeFiles, 3 * GiB}));
    EXPECT_EQ(target({3 * GiB + 1}, largeFiles, downloads), (Target{MacDashboardSection::cleanup, 3 * GiB + 1}));
    EXPECT_EQ(target({}, files("/d", {GiB}, FileInsightKind::largeFile), files("/e", {GiB + 1}, FileInsightKind::download)),
              (Target{MacDashboardSection::downloads, GiB + 1}));
    // A total of zero bytes is no target, even though a candidate exists.
    EXPECT_EQ(target({0}, {}, {}), std::nullopt);
    // One path named twice, once in another spelling, counts once.
    const std::vector twice{file("/home/u/Movies/a.mov", GiB), file("/home/u/Movies/./x/../a.mov", GiB),
                            file("/home/u/Movies/b.mov", 1)};
    // The second path drops x through the dot-dot and becomes the first one, so its GiB is not
    // added again. What remains is 1 GiB plus the 1 byte of b.mov.
    EXPECT_EQ(StorageTrendTimeline::uniqueBytes(twice), GiB + 1);
    // The target has to use the same count; adding up the files directly would give 2 GiB + 1.
    EXPECT_EQ(target({GiB}, twice, {}), (Target{MacDashboardSection::largeFiles, GiB + 1}));
}

TEST(StorageTrendTimeline, LargestInsightOpportunity)
{
    using CleanerCore::FileInsightKind;
    using Opportunity = StorageTrendTimeline::InsightOpportunity;
    const auto large = files("/home/u/Movies", {GiB}, FileInsightKind::largeFile);
    const auto downloads = files("/home/u/Downloads", {GiB / 2, GiB / 2}, FileInsightKind::download);
    // Two downloads of half a GiB equal the one large file in bytes, and the tie goes to
    // downloads. The last value is the number of files behind the total.
    EXPECT_EQ(StorageTrendTimeline::largestInsightOpportunity(insightReport(large, downloads)),
              (Opportunity{MacDashboardSection::downloads, GiB, 2}));
    // The extras of a group are added up and counted, here three of 1 MiB each.
    EXPECT_EQ(StorageTrendTimeline::largestInsightOpportunity(insightReport({}, {}, {duplicateGroup("p", {MiB, MiB, MiB})})),
              (Opportunity{MacDashboardSection::duplicates, 3 * MiB, 3}));
    // Duplicates likewise win a tie against large files.
    EXPECT_EQ(StorageTrendTimeline::largestInsightOpportunity(
                  insightReport(large, {}, {duplicateGroup("p", {GiB / 2, GiB / 2})})),
              (Opportunity{MacDashboardSection::duplicates, GiB, 2}));
    EXPECT_EQ(StorageTrendTimeline::largestInsightOpportunity(insightReport(files("/z", {0}, FileInsightKind::largeFile), {})),
              std::nullopt);
}

}  // namespace

// The dashboard's summary tells a recorded move even when nothing on the timeline can be acted
// on (after a restart, before any scan), and says there is nothing only when there is nothing.
TEST(StorageTrendTimeline, SummaryPointPrefersAnActionThenARecordedEvent)
{
    // The three points differ in what makes them worth telling: this one has neither an action nor
    // a logged event behind it, the next has only the event and the last has an action.
    const Point current{"current", Point::Kind::currentStorage, 10 * GiB, 0, std::nullopt, std::nullopt, 0, std::nullopt};
    const Point moved{trash1, Point::Kind::movedToTrashPending, GiB, 0, start, CleanupAuditSource::macInsights, 1,
                      std::nullopt};
    const Point scan{"scan", Point::Kind::cleanupScanEstimate, GiB, 0, std::nullopt, std::nullopt, 0,
                     StorageTrendTimeline::Action{MacDashboardSection::cleanup}};
    struct Case {
        const char* name;
        std::vector<Point> points;
        const char* told;
    };
    // The scan is last in its row and still chosen, so an action counts for more than position.
    // The current figures alone give no summary point, just like an empty timeline.
    const Case cases[] = {
        {"current figures only", {current}, nullptr},
        {"a recorded move, nothing to act on", {current, moved}, "audit-trash"},
        {"an action before a recorded move", {current, moved, scan}, "scan"},
        {"nothing", {}, nullptr},
    };
    for (const Case& c : cases) {
        // The returned pointer refers to a point held by this timeline, which therefore has to
        // live until the checks are done.
        StorageTrendTimeline timeline;
        timeline.points = c.points;
        const Point* told = timeline.summaryPoint();
        if (c.told == nullptr) {
            EXPECT_EQ(told, nullptr) << c.name;
        } else {
            // Ends the test if no point was found, since the next line dereferences the pointer.
            ASSERT_NE(told, nullptr) << c.name;
            EXPECT_TRUE(told->id.starts_with(c.told)) << c.name << ": " << told->id;
        }
    }
}
