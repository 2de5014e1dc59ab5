/*
 * Checks when the menu bar model asks for samples, by moving manual time and counting the
 * requests. Polling runs at a background interval of 60 s, or at 5 s while at least one consumer
 * has called `beginVisiblePolling` without the matching `endVisiblePolling`. One refresh is in
 * flight at a time; its sample replaces the snapshot, while an empty answer leaves the old one in
 * place.
 */
#include "MenuBarModelHarness.h"

#include <gtest/gtest.h>

using namespace MenuBarModelHarness;

namespace {

constexpr std::uint64_t fiveSeconds = 5 * second;
constexpr std::uint64_t sixtySeconds = 60 * second;

}  // namespace

TEST(RedozuMenuBarStatusModelPollingTests, FirstRefreshComesOneBackgroundIntervalAfterStart)
{
    Harness harness;
    // Differs from the first snapshot, so the checks can tell whether a sample was taken over.
    harness.nextSample = sample(1000, 50);
    auto model = harness.make();
    EXPECT_EQ(model->snapshot(), calm);
    EXPECT_EQ(model->pollingIntervalNanoseconds(), sixtySeconds);

    harness.advanceSeconds(59.999);
    // Starting the model takes no sample by itself; the first is due only when a full interval has
    // passed.
    EXPECT_EQ(harness.sampleRequests, 0);
    harness.advanceSeconds(0.001);
    EXPECT_EQ(harness.sampleRequests, 1);
    EXPECT_EQ(model->snapshot(), harness.nextSample);
    EXPECT_EQ(model->activeReminders().size(), 1u);
    harness.advanceSeconds(60);
    EXPECT_EQ(harness.sampleRequests, 2);
}

TEST(RedozuMenuBarStatusModelPollingTests, VisiblePollingIsFastWhileAnyConsumerIsOpen)
{
    Harness harness;
    auto model = harness.make();

    model->beginVisiblePolling();  // nothing sampled yet: refreshes at once
    settle();
    EXPECT_EQ(harness.sampleRequests, 1);
    // The last refresh is less than 5 s old, so this only raises the reference count.
    model->beginVisiblePolling();
    EXPECT_EQ(harness.sampleRequests, 1);
    EXPECT_EQ(model->visiblePollingReferenceCount(), 2);
    EXPECT_EQ(model->pollingIntervalNanoseconds(), fiveSeconds);
    harness.advanceSeconds(5);
    EXPECT_EQ(harness.sampleRequests, 2);

    model->endVisiblePolling();
    // One of the two references is left, so the fast interval stays.
    EXPECT_EQ(model->pollingIntervalNanoseconds(), fiveSeconds);
    harness.advanceSeconds(5);
    EXPECT_EQ(harness.sampleRequests, 3);

    model->endVisiblePolling();
    EXPECT_EQ(model->pollingIntervalNanoseconds(), sixtySeconds);
    // One end more than there were begins; the count stops at 0 and does not go negative.
    model->endVisiblePolling();
    EXPECT_EQ(model->visiblePollingReferenceCount(), 0);
    // The 60 s of the background interval run from the switch back, so 59 s are not enough.
    harness.advanceSeconds(59);
    EXPECT_EQ(harness.sampleRequests, 3);
    harness.advanceSeconds(1);
    EXPECT_EQ(harness.sampleRequests, 4);
}

TEST(RedozuMenuBarStatusModelPollingTests, ModelWithoutPollingStartsItOnlyWhenShown)
{
    Harness harness;
    // Without polling there is no interval at all, and no amount of time brings a request.
    auto model = harness.make(false);
    model->endVisiblePolling();  // an end without a begin changes nothing
    EXPECT_EQ(model->visiblePollingReferenceCount(), 0);
    EXPECT_EQ(model->pollingIntervalNanoseconds(), std::nullopt);
    harness.advanceSeconds(120);
    EXPECT_EQ(harness.sampleRequests, 0);

    model->beginVisiblePolling();
    EXPECT_EQ(harness.sampleRequests, 1);
    EXPECT_TRUE(model->isPollingEnabled());
    model->endVisiblePolling();
    // Closing the last consumer does not turn polling off again; it falls back to the background
    // interval.
    EXPECT_EQ(model->pollingIntervalNanoseconds(), sixtySeconds);
}

TEST(RedozuMenuBarStatusModelPollingTests, OpeningSkipsTheImmediateRefreshOnlyWithinOneVisibleInterval)
{
    struct Case {
        double secondsSinceRefresh;
        int expectedRequests;
    };
    // The first request comes from `refresh` and the second, if there is one, from the opening.
    // The limit is inclusive: after 4.999 s the sample is still fresh enough, after 5 s it is not.
    // Polling is off until the opening, so the waiting adds no requests.
    for (const Case c : {Case{2, 1}, Case{4.999, 1}, Case{5, 2}, Case{30, 2}}) {
        Harness harness;
        auto model = harness.make(false);
        model->refresh();
        harness.advanceSeconds(c.secondsSinceRefresh);
        model->beginVisiblePolling();
        EXPECT_EQ(harness.sampleRequests, c.expectedRequests) << c.secondsSinceRefresh;
    }
}

TEST(RedozuMenuBarStatusModelPollingTests, RefreshesNeverOverlap)
{
    Harness harness;
    harness.holdsSamples = true;
    auto model = harness.make();
    model->beginVisiblePolling();
    EXPECT_TRUE(model->isRefreshing());
    model->refresh();
    harness.advanceSeconds(17);  // a provider slower than three visible intervals
    // The passes at 5, 10 and 15 s and the explicit `refresh` all found a sample in flight and
    // asked for nothing.
    EXPECT_EQ(harness.sampleRequests, 1);

    int published = 0;
    QObject::connect(model.get(), &RedozuMenuBarStatusModel::snapshotChanged, [&published] { ++published; });
    harness.nextSample = sample(1000, 10);
    harness.releaseHeldSamples();
    EXPECT_EQ(published, 1);
    EXPECT_FALSE(model->isRefreshing());
    EXPECT_EQ(model->snapshot(), harness.nextSample);
    // Releasing the sample at 17 s did not start a new interval, so the next request comes at 20
    // s.
    harness.advanceSeconds(3);  // the loop's next pass after the one at 15 s
    EXPECT_EQ(harness.sampleRequests, 2);
}

TEST(RedozuMenuBarStatusModelPollingTests, AFailedSampleKeepsTheOldOneAndPollingGoesOn)
{
    Harness harness;
    harness.holdsSamples = true;
    auto model = harness.make();
    model->refresh();
    // Finished without a result, which leaves the future empty; this is how a provider reports
    // failure here.
    harness.heldSamples.front()->finish();  // no result
    harness.heldSamples.clear();
    settle();
    EXPECT_FALSE(model->isRefreshing());
    EXPECT_EQ(model->snapshot(), calm);
    model->refresh();
    // The failed refresh no longer counts as being in flight, so a new one is accepted.
    EXPECT_EQ(harness.sampleRequests, 2);
}

TEST(RedozuMenuBarStatusModelPollingTests, IntervalsAreClampedAndTheVisibleOneDefaultsToTheRefreshInterval)
{
    Harness harness;
    auto zero = harness.configuration();
    // Zero is raised to 1 ns, so the timer is not given an interval of zero.
    zero.backgroundRefreshIntervalNanoseconds = 0;
    zero.visibleRefreshIntervalNanoseconds = 0;
    auto model = harness.make(std::move(zero));
    EXPECT_EQ(model->backgroundRefreshIntervalNanoseconds(), 1u);
    EXPECT_EQ(model->visibleRefreshIntervalNanoseconds(), 1u);

    // Only the general refresh interval is set here, and the visible one takes its 7 s.
    auto absent = harness.configuration();
    absent.refreshIntervalNanoseconds = 7 * second;
    EXPECT_EQ(harness.make(std::move(absent))->visibleRefreshIntervalNanoseconds(), 7 * second);
    EXPECT_EQ(RedozuMenuBarStatusModel::defaultVisibleRefreshIntervalNanoseconds, fiveSeconds);
}

TEST(RedozuMenuBarStatusModelPollingTests, ASampleArrivingAfterTheModelIsGoneIsDropped)
{
    Harness harness;
    harness.holdsSamples = true;
    // Reminders are on and the sample would raise some, so a model that still handled it would ask
    // for authorization. A count of zero shows that the sample was dropped.
    harness.preferences.setBool(RedozuMenuBarStatusModel::remindersEnabledDefaultsKey, true);
    harness.nextSample = lowDiskAndCritical;
    auto model = harness.make();
    model->refresh();
    // Destroyed while its sample is still held, so the answer below comes with no model left to
    // take it.
    model.reset();
    harness.releaseHeldSamples();
    EXPECT_EQ(harness.scheduler->authorizationChecks, 0);
}
