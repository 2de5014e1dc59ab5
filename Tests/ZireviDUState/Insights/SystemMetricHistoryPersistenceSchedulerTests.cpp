/*
 * Checks at which moment the scheduler writes a metric history to preferences, on a manual timer
 * and clock so that a boundary can be hit exactly. A request waits for a debounce of 30 s, a newer
 * one starts that wait again, and a maximum deferral of 120 s keeps steady requests from putting
 * the write off for good. A flush writes at once and takes the place of whatever is waiting.
 */
#include "Platform/Preferences/InMemoryPreferences.h"
#include "ZireviDUState/Support/ManualTime.h"
#include "ZireviDU/State/Insights/SystemMetricHistoryPersistenceScheduler.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace ZireviDU;

namespace {

constexpr std::uint64_t second = 1'000'000'000;

// Each request's history carries its sequence, so the stored value tells which one was written.
SystemMetricHistory marked(std::int64_t sequence)
{
    // The division keeps the value within 0 to 1, the range that `make` clamps to; sequence 13 is
    // stored as 0.13. Sequences above 100 would all read back as 100.
    return SystemMetricHistory::make({static_cast<double>(sequence) / 100}, {}, {});
}

// The order of the members matters: the store points at the preferences, and the scheduler takes
// the store and the manual time, so each must be built before its user.
struct SchedulerFixture {
    Platform::InMemoryPreferences preferences;
    SystemMetricHistoryStore store{&preferences};
    StateTestSupport::ManualTime time;
    SystemMetricHistoryPersistenceScheduler scheduler{store, 30 * second, 120 * second, time.timer(), time.clock()};

    std::optional<std::int64_t> storedSequence() const
    {
        // A missing key means that nothing has been written yet, which an empty loaded history
        // could not tell apart.
        if (!preferences.contains(store.storageKey))
            return std::nullopt;
        const auto history = store.load().history;
        // Rounded, not truncated: 0.29 * 100 comes out slightly below 29 in binary.
        return static_cast<std::int64_t>(std::lround(history.cpuLoad.at(0) * 100));
    }
};

}  // namespace

TEST(SystemMetricHistoryPersistenceSchedulerTests, SteadyRequestsAreWrittenAtTheMaximumDeferral)
{
    SchedulerFixture f;
    // Requests come every 10 s, so the 30 s debounce never runs out between them.
    for (std::int64_t sequence = 1; sequence <= 12; ++sequence) {  // at 0, 10, ... 110 s
        f.scheduler.scheduleSave(marked(sequence), sequence);
        f.time.advanceSeconds(10);
        EXPECT_EQ(f.storedSequence(), std::nullopt) << sequence;
    }
    f.scheduler.scheduleSave(marked(13), 13);  // 120 s after the first unsaved request
    // Time has not moved since the request, so the write took place inside `scheduleSave` itself.
    EXPECT_EQ(f.storedSequence(), 13);
    EXPECT_FALSE(f.scheduler.hasPendingSave());

    // The save opened a new window: the next request waits its full debounce again.
    f.time.advanceSeconds(10);
    f.scheduler.scheduleSave(marked(14), 14);
    f.time.advanceSeconds(29.999);
    EXPECT_EQ(f.storedSequence(), 13);
    f.time.advanceSeconds(0.001);
    EXPECT_EQ(f.storedSequence(), 14);
}

TEST(SystemMetricHistoryPersistenceSchedulerTests, ASingleRequestIsWrittenOneDebounceLater)
{
    SchedulerFixture f;
    f.scheduler.scheduleSave(marked(1), 1);
    f.time.advanceSeconds(29.999);
    EXPECT_EQ(f.storedSequence(), std::nullopt);
    f.time.advanceSeconds(0.001);
    EXPECT_EQ(f.storedSequence(), 1);
}

TEST(SystemMetricHistoryPersistenceSchedulerTests, StaleRequestsAreDroppedAndFlushesAlwaysWrite)
{
    SchedulerFixture f;
    f.scheduler.scheduleSave(marked(7), 7);
    // Sequence 5 is behind the 7 already accepted and must not replace it.
    f.scheduler.scheduleSave(marked(5), 5);
    f.scheduler.scheduleSave(marked(7), 7);
    f.time.advanceSeconds(30);
    EXPECT_EQ(f.storedSequence(), 7);
    EXPECT_EQ(f.scheduler.latestAcceptedSequence(), 7);

    f.scheduler.scheduleSave(marked(8), 8);
    f.scheduler.flush(marked(3), 3);
    EXPECT_EQ(f.storedSequence(), 3);
    // The flush wrote sequence 3 although 8 had been accepted, and it does not lower the accepted
    // mark.
    EXPECT_EQ(f.scheduler.latestAcceptedSequence(), 8);
    // The flush replaced the waiting request; nothing more is written.
    f.time.advanceSeconds(60);
    EXPECT_EQ(f.storedSequence(), 3);
}

TEST(SystemMetricHistoryPersistenceSchedulerTests, AZeroMaximumNeverForcesAWrite)
{
    SchedulerFixture f;
    SystemMetricHistoryPersistenceScheduler unbounded{f.store, 30 * second, 0, f.time.timer(), f.time.clock()};
    for (std::int64_t sequence = 1; sequence <= 30; ++sequence) {
        unbounded.scheduleSave(marked(sequence), sequence);
        f.time.advanceSeconds(10);
    }
    EXPECT_EQ(f.storedSequence(), std::nullopt);
    // The last request came at 290 s and the loop ended at 300 s, so 320 s is one full debounce
    // after it.
    f.time.advanceSeconds(20);
    EXPECT_EQ(f.storedSequence(), 30);
}

TEST(SystemMetricHistoryPersistenceSchedulerTests, AZeroDebounceWritesOnTheNextTurnOfTheEventLoop)
{
    Platform::InMemoryPreferences preferences;
    const SystemMetricHistoryStore store{&preferences};
    // Built without a manual timer and clock, so the event loop has to run for the write to
    // happen. Even with no debounce the call itself writes nothing.
    SystemMetricHistoryPersistenceScheduler scheduler{store, 0, 120 * second};
    scheduler.scheduleSave(marked(1), 1);
    EXPECT_FALSE(preferences.contains(store.storageKey));
    EXPECT_TRUE(QTest::qWaitFor([&] { return preferences.contains(store.storageKey); }));
    EXPECT_EQ(store.load().history, marked(1));
}
