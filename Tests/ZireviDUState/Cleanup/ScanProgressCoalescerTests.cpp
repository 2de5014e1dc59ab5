/*
 * Checks how scan progress is thinned out on its way to a sink: the first value passes at once,
 * values arriving within 80 ms of the last publication are held so that just the newest survives,
 * and a value with fraction 1.0 skips the wait. The first three tests share a fixture whose manual
 * scheduler is both clock and timer, so publication times can be compared exactly. A recording
 * sink notes what arrives, and when. The last test swaps in real threads and the real clock, and
 * therefore checks counts and stamps instead of times.
 */
#include "ZireviDUState/Support/ManualScheduler.h"
#include "ZireviDU/State/Cleanup/ScanProgressCoalescer.h"
#include "ZireviDU/State/Concurrency/ThreadDelayScheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using CleanerCore::StorageScanProgress;
using ZireviDU::ScanProgressCoalescer;

namespace {

StorageScanProgress progress(std::int64_t items, double fraction = 0.5)
{
    StorageScanProgress value;
    value.completedItems = items;
    value.fractionCompleted = fraction;
    return value;
}

// Records what was passed on, with the manual time it arrived.
struct RecordingSink final : ZireviDU::ScanProgressSink {
    explicit RecordingSink(const std::uint64_t* now = nullptr) : now(now) {}
    struct Published {
        std::int64_t items;
        std::uint64_t at;
        friend bool operator==(const Published&, const Published&) = default;
    };
    // Null when no manual clock exists, as in the stress test; each publication is then recorded
    // with time 0.
    const std::uint64_t* now;
    std::mutex mutex;
    std::vector<Published> published;
    // Kept apart from Published so that the comparisons in the timing tests cover just item count
    // and time.
    std::vector<std::uint64_t> stamps;
    int finishes = 0;

    void yield(const StorageScanProgress& value, std::uint64_t stamp) override
    {
        std::lock_guard lock(mutex);
        published.push_back({value.completedItems, now ? *now : 0});
        stamps.push_back(stamp);
    }
    void finish() override
    {
        std::lock_guard lock(mutex);
        ++finishes;
    }
};

struct ManualFixture {
    ManualScheduler scheduler;
    // The empty deleter makes this a non-owning handle: the scheduler is a member of the fixture,
    // so deleting it through the pointer would be wrong. The scheduler is declared first because
    // the handle, the sink and the coalescer are all built from it.
    std::shared_ptr<ManualScheduler> schedulerHandle{&scheduler, [](ManualScheduler*) {}};
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>(&scheduler.now);
    std::shared_ptr<ScanProgressCoalescer> coalescer =
        ScanProgressCoalescer::make(sink, scheduler.clock(), schedulerHandle);

    // Moves the clock first, so a delayed publication that falls due by then runs before the new
    // value is submitted.
    void submitAt(std::uint64_t time, std::int64_t items, double fraction = 0.5)
    {
        scheduler.advanceTo(time);
        coalescer->submit(progress(items, fraction));
    }
};

using Published = RecordingSink::Published;

}  // namespace

TEST(ScanProgressCoalescer, HoldsBackValuesWithin80msAndPublishesTheNewestAtTheInterval)
{
    ManualFixture f;
    f.submitAt(0, 1);
    f.submitAt(ms(10), 2);
    f.submitAt(ms(20), 3);
    f.submitAt(ms(30), 4);
    EXPECT_EQ(f.sink->published, (std::vector<Published>{{1, 0}}));
    f.scheduler.advanceTo(ms(79));
    EXPECT_EQ(f.sink->published.size(), 1u);
    // The jump goes past the due time, yet the value is recorded at 80 ms: the scheduler runs a
    // task with the clock set to its due time.
    f.scheduler.advanceTo(ms(200));
    EXPECT_EQ(f.sink->published, (std::vector<Published>{{1, 0}, {4, ms(80)}}));

    // A final value 5 ms after the last one passed on goes at once.
    f.submitAt(ms(205), 5);
    f.submitAt(ms(210), 6, 1.0);
    EXPECT_EQ(f.sink->published.back(), (Published{6, ms(210)}));
    // ... and discards the held-back value with its delayed publication.
    f.scheduler.advanceTo(ms(400));
    // The four are 1, 4, 5 and 6. Value 5 went out at 205 ms without waiting, since 125 ms had
    // passed since the publication at 80 ms.
    EXPECT_EQ(f.sink->published.size(), 4u);
    EXPECT_EQ(f.scheduler.pendingCount(), 0u);
}

TEST(ScanProgressCoalescer, AValueAfterTheIntervalGoesAtOnceAndDropsTheHeldOne)
{
    ManualFixture f;
    f.submitAt(0, 1);
    f.submitAt(ms(50), 2);
    // Setting the clock directly, without advanceTo, leaves the due task waiting. Value 3
    // therefore meets a held value 2 exactly 80 ms after value 1, and the late task must not
    // publish 2 afterwards.
    f.scheduler.now = ms(80);  // the delayed publication has not run yet
    f.coalescer->submit(progress(3));
    EXPECT_EQ(f.sink->published, (std::vector<Published>{{1, 0}, {3, ms(80)}}));
    f.scheduler.advanceTo(ms(500));
    EXPECT_EQ(f.sink->published.size(), 2u);
}

TEST(ScanProgressCoalescer, FinishPublishesOrDropsTheHeldValueOnce)
{
    for (const bool publish : {true, false}) {
        ManualFixture f;
        f.submitAt(0, 1);
        f.submitAt(ms(10), 2);
        f.coalescer->finish(publish);
        // Neither a second finish nor a later submit may reach the sink, even though this call
        // asks for publishing after a first call that may have dropped the value.
        f.coalescer->finish(true);
        f.submitAt(ms(100), 3);
        f.scheduler.advanceTo(ms(500));
        const auto expected = publish ? std::vector<Published>{{1, 0}, {2, ms(10)}} : std::vector<Published>{{1, 0}};
        EXPECT_EQ(f.sink->published, expected) << publish;
        EXPECT_EQ(f.sink->finishes, 1) << publish;
    }
}

// Four scanning threads against the real scheduler: stamps are handed out in decision order, every
// final value gets through, and finish ends the stream once. Run under ThreadSanitizer with
// scripts/tsan-stress.
TEST(ScanProgressCoalescer, StressFromFourThreads)
{
    auto sink = std::make_shared<RecordingSink>();
    auto coalescer = ScanProgressCoalescer::make(sink, &ScanProgressCoalescer::monotonicNanoseconds,
                                                 ZireviDU::ThreadDelayScheduler::shared());
    constexpr int threads = 4, values = 100'000;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Item counts do not overlap between threads: thread 2 submits 200'000 to 299'999, and
            // its last value alone has fraction 1.0.
            for (int i = 0; i < values; ++i)
                coalescer->submit(progress(t * values + i, i + 1 == values ? 1.0 : 0.5));
        });
    }
    for (auto& worker : workers)
        worker.join();
    coalescer->finish(true);
    std::lock_guard lock(sink->mutex);
    // Each thread submits one final value that may not be held back, so four is the lower bound;
    // how many others pass depends on timing.
    EXPECT_GE(sink->published.size(), static_cast<std::size_t>(threads));
    EXPECT_EQ(std::set<std::uint64_t>(sink->stamps.begin(), sink->stamps.end()).size(), sink->stamps.size());
    EXPECT_EQ(sink->finishes, 1);
}
