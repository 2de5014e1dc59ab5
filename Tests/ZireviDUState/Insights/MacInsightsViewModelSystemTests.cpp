#include "ZireviDUState/Support/InsightsViewModelFixture.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <limits>

using namespace ZireviDU;
using namespace StateTestSupport;
using Phase = MacInsightsViewModel::Phase;

TEST(MacInsightsViewModelSystemTests, OneRefreshAtATimeAndAFinishedScanIsForcedIn)
{
    InsightsViewModelFixture f;
    auto gate = std::make_shared<WorkerGate>();
    f.snapshots.gate = gate;
    f.tree.directory(f.inHome("Downloads"));
    auto model = f.makeViewModel();
    EXPECT_EQ(f.snapshots.calls(), 0);  // nothing is sampled while the model is built
    EXPECT_EQ(model->currentSystemSnapshot().thermalState, "Unknown");

    model->refreshSystemSnapshot();
    gate->waitUntilReached();
    model->refreshSystemSnapshot();  // dropped, not queued
    gate->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->systemMetricHistory().cpuLoad.size() == 1; }));
    auto first = f.snapshots.base;
    EXPECT_EQ(model->currentSystemSnapshot(), first);

    // The scan's sample is one second later and otherwise equal: no decision would take it, yet
    // it is shown and recorded.
    ASSERT_TRUE(f.scanAndWait(*model));
    EXPECT_EQ(model->currentSystemSnapshot().capturedAt, first.capturedAt.addingSeconds(1));
    EXPECT_EQ(model->systemMetricHistory().cpuLoad.size(), 2u);

    // The next sample, two seconds after the first, is judged against the scan's: kept back.
    const auto shown = model->currentSystemSnapshot();
    model->refreshSystemSnapshot();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->isRefreshingSystemSnapshot(); }));
    EXPECT_EQ(model->currentSystemSnapshot(), shown);
    EXPECT_EQ(model->systemMetricHistory().cpuLoad.size(), 2u);
    model.reset();  // waits for the workers: the dropped call never sampled
    EXPECT_EQ(f.snapshots.calls(), 3);
}

TEST(MacInsightsViewModelSystemTests, SamplesArePublishedAndRecordedByTheirDecisions)
{
    InsightsViewModelFixture f;
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    f.snapshots.base.normalizedCPULoad = nan;  // bad sensor readings are drawn as 0
    auto model = f.makeViewModel();
    const auto refresh = [&] {
        model->refreshSystemSnapshot();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model->isRefreshingSystemSnapshot(); }));
    };
    refresh();
    EXPECT_EQ(model->systemMetricHistory().cpuLoad, std::vector<double>{0});
    f.snapshots.base.normalizedCPULoad = 0.03;
    f.snapshots.base.capturedAt = f.snapshots.base.capturedAt.addingSeconds(-1);  // back to the same moment
    refresh();  // 0.03 against a NaN counted as 0: published, not recorded
    EXPECT_EQ(model->currentSystemSnapshot().normalizedCPULoad, 0.03);
    EXPECT_EQ(model->systemMetricHistory().cpuLoad.size(), 1u);
    f.snapshots.base.thermalState = "Serious";
    refresh();
    EXPECT_EQ(model->systemMetricHistory().thermalPressure, (std::vector<double>{0.18, 0.82}));
}

TEST(MacInsightsViewModelSystemTests, TheStoredHistoryIsReadAtStartAndWrittenOnQuit)
{
    InsightsViewModelFixture f;
    f.debounceNanoseconds = 30'000'000'000ull;
    f.preferences.setData(SystemMetricHistoryStore::defaultStorageKey, "{\"cpuLoad\":\"oops\"}");
    auto model = f.makeViewModel();
    EXPECT_EQ(model->systemMetricHistory(), SystemMetricHistory{});
    EXPECT_FALSE(f.preferences.contains(SystemMetricHistoryStore::defaultStorageKey));
    EXPECT_TRUE(model->systemMetricHistoryLoadFailure());
    const auto backups = f.preferences.keysStartingWith("redozu.systemMetricHistory.v1.malformedBackup.");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(f.preferences.data(backups[0]), "{\"cpuLoad\":\"oops\"}");

    model->refreshSystemSnapshot();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->systemMetricHistory().cpuLoad.size() == 1; }));
    EXPECT_FALSE(f.preferences.contains(SystemMetricHistoryStore::defaultStorageKey));  // still debounced

    // Quitting the application writes what the debounce still held.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    const SystemMetricHistoryStore store{&f.preferences};
    EXPECT_EQ(store.load().history, model->systemMetricHistory());

    // A new model starts from what was stored.
    model.reset();
    EXPECT_EQ(f.makeViewModel()->systemMetricHistory().cpuLoad, std::vector<double>{0.25});
}
