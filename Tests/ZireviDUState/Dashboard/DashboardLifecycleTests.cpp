/*
 * Checks how the dashboard's lifecycle object ties launch requests, the selected section and
 * window visibility to refresh work. Requests reach it through preferences, either by polling or
 * by a change in the same object, and end up as a selection in the root state, which in turn
 * prepares the section and switches the system poll on or off. The work itself is passed in as
 * hooks, so most tests simply count calls. Nearly all waiting is done by running the Qt event loop
 * until a condition holds.
 */
#include "ZireviDU/State/Dashboard/DashboardLifecycle.h"

#include "Platform/Preferences/InMemoryPreferences.h"
#include "ZireviDU/Core/Dashboard/RedozuDashboardLaunchRequestStore.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Preferences/QSettingsPreferences.h"
#include "ZireviDU/State/System/DiskCapacityModel.h"
#include "ZireviDU/State/System/MacResourceReliefViewModel.h"
#include "../System/FakeReliefSystem.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

namespace ZireviDU {
namespace {

using Store = RedozuDashboardLaunchRequestStore;
using namespace std::chrono_literals;

struct Counts {
    int system = 0;
    int relief = 0;
    int disk = 0;
    int sanitize = 0;
};

// The hooks capture the counter by reference, so it must outlive the lifecycle that receives them.
// The tests ensure this by declaring the counter first, as locals are destroyed in reverse order.
DashboardLifecycle::Hooks countingHooks(Counts& counts)
{
    DashboardLifecycle::Hooks hooks;
    hooks.refreshSystemSnapshot = [&counts] { ++counts.system; };
    hooks.refreshResourceReliefCandidates = [&counts] { ++counts.relief; };
    hooks.refreshDiskSnapshot = [&counts] { ++counts.disk; };
    hooks.sanitizeScanMode = [&counts] { ++counts.sanitize; };
    return hooks;
}

TEST(DashboardLifecycle, ARequestWrittenByAnotherPreferencesObjectIsConsumedWithinOnePoll)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("Redozu.conf");
    // Two preferences objects on one file take the roles of two writers that share nothing in
    // memory, so a request can cross over only through the file.
    QSettingsPreferences windowSide(file);
    QSettingsPreferences traySide(file);
    DashboardRootState state(windowSide, {"en"});
    Counts counts;
    // The intervals are, in order, the request poll, the system poll and, where given, the disk
    // poll. Here requests are looked for every 20 ms.
    DashboardLifecycle lifecycle(state, countingHooks(counts), {20ms, 5000ms});
    lifecycle.start();
    EXPECT_EQ(counts.sanitize, 1);
    EXPECT_EQ(counts.disk, 1);

    Store::request(RedozuDashboardLaunchDestination::systemReview, traySide);
    // The request has to be in the file before the other object can find it; if this failed, the
    // waits below would only time out.
    ASSERT_TRUE(traySide.synchronize());
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.selectedSection() == MacDashboardSection::system; }, 5000));
    // Seen from the writing side, the missing key proves that the request was removed from the
    // file and not merely from the reader's own copy.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !traySide.contains(Store::destinationDefaultsKey); }, 5000));
    EXPECT_FALSE(windowSide.contains(Store::requestIDDefaultsKey));
    EXPECT_TRUE(lifecycle.isSystemPollActive());
}

TEST(DashboardLifecycle, ARequestInTheSameObjectArrivesAtOnceAndABadOneSelectsNothing)
{
    Platform::InMemoryPreferences preferences;
    // Written before the lifecycle exists, so start itself has to pick it up: the selection is
    // checked without running the event loop.
    Store::request(RedozuDashboardLaunchDestination::cleanupReview, preferences);
    DashboardRootState state(preferences, {"en"});
    Counts counts;
    // With both polls at one hour, no timer can explain a result; the later request has to arrive
    // through the change in the shared object.
    DashboardLifecycle lifecycle(state, countingHooks(counts), {1h, 1h});
    lifecycle.start();
    EXPECT_EQ(state.selectedSection(), MacDashboardSection::cleanup);

    Store::request(RedozuDashboardLaunchDestination::memoryReview, preferences);
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.selectedSection() == MacDashboardSection::memoryAnalysis; }));
    EXPECT_EQ(counts.relief, 1);  // preparing the memory section
    EXPECT_FALSE(preferences.contains(Store::destinationDefaultsKey));

    // This pair does not form a usable request. It is still consumed, so both keys go away, while
    // the selection stays where the previous request put it.
    preferences.setString(Store::requestIDDefaultsKey, "1.0-X");
    preferences.setString(Store::destinationDefaultsKey, "settings");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !preferences.contains(Store::requestIDDefaultsKey); }));
    EXPECT_EQ(state.selectedSection(), MacDashboardSection::memoryAnalysis);
    EXPECT_FALSE(preferences.contains(Store::destinationDefaultsKey));
    EXPECT_FALSE(preferences.contains(Store::requestIDDefaultsKey));
}

TEST(DashboardLifecycle, GatesTheSelectionAndPollsOnlyWhileASystemSectionIsShown)
{
    Platform::InMemoryPreferences preferences;
    DashboardRootState state(preferences, {"en"});
    Counts counts;
    DashboardLifecycle lifecycle(state, countingHooks(counts), {1h, 10ms});
    lifecycle.start();
    EXPECT_FALSE(lifecycle.isSystemPollActive());

    const int beforeGuide = counts.system;
    state.setSelectedSection(MacDashboardSection::iosGuide);
    // The section asked for is not available in this state, so the selection ends on the dashboard
    // instead of staying on the guide.
    EXPECT_EQ(state.selectedSection(), MacDashboardSection::dashboard);
    EXPECT_EQ(counts.system, beforeGuide + 1);  // the dashboard was prepared

    state.setSelectedSection(MacDashboardSection::system);
    EXPECT_TRUE(lifecycle.isSystemPollActive());
    // Read after the switch, so that a refresh done while preparing the section is not mistaken
    // for a poll tick.
    const int atSystem = counts.system;
    EXPECT_TRUE(QTest::qWaitFor([&] { return counts.system >= atSystem + 2; }, 5000));

    state.setSelectedSection(MacDashboardSection::cpuAnalysis);
    EXPECT_EQ(counts.relief, 1);
    EXPECT_TRUE(lifecycle.isSystemPollActive());
    // Hiding stops the poll although a system section is still selected; showing the window
    // resumes it without a new selection.
    lifecycle.setVisible(false);
    EXPECT_FALSE(lifecycle.isSystemPollActive());
    lifecycle.setVisible(true);
    EXPECT_TRUE(lifecycle.isSystemPollActive());
    state.setSelectedSection(MacDashboardSection::settings);
    EXPECT_FALSE(lifecycle.isSystemPollActive());
}

TEST(DashboardLifecycle, TheFreeSpaceIsReadAgainWhileTheWindowStaysOpenAndWhenItIsShownAgain)
{
    Platform::InMemoryPreferences preferences;
    DashboardRootState state(preferences, {"en"});
    // The reads run on a pool that outlives the model and is never waited for, so a read still
    // running when the test ends must not reach into the test's stack.
    auto freeBytes = std::make_shared<std::atomic<std::int64_t>>(49'900'000'000);
    DiskCapacityModel disk([freeBytes] { return DiskCapacitySnapshot{100'000'000'000, freeBytes->load()}; });
    Counts counts;
    DashboardLifecycle::Hooks hooks = countingHooks(counts);
    // Replaces the counting hook with a real refresh, so this test watches the model's capacity
    // and counts.disk stays at 0.
    hooks.refreshDiskSnapshot = [&disk] { disk.refresh(); };
    // Only the disk poll is short, at 10 ms, so the second reading below can be credited to it.
    DashboardLifecycle lifecycle(state, std::move(hooks), {1h, 1h, 10ms});
    lifecycle.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return disk.capacity().freeBytes == 49'900'000'000; }, 5000));

    *freeBytes = 37'000'000'000;  // another program filled the disk; the window stays open
    EXPECT_TRUE(QTest::qWaitFor([&] { return disk.capacity().freeBytes == 37'000'000'000; }, 5000));

    lifecycle.setVisible(false);
    EXPECT_FALSE(lifecycle.isDiskPollActive());
    EXPECT_EQ(counts.sanitize, 1);
    lifecycle.setVisible(true);  // shown again from the tray: the start-up steps run again
    EXPECT_EQ(counts.sanitize, 2);
    EXPECT_TRUE(lifecycle.isDiskPollActive());
    lifecycle.setVisible(true);  // already shown: nothing runs twice
    EXPECT_EQ(counts.sanitize, 2);
}

TEST(DashboardLifecycle, AChangedReliefCapabilitySanitizesTheScanModeAgain)
{
    Platform::InMemoryPreferences preferences;
    DashboardRootState state(preferences, {"en"});
    ZireviDUStateTests::FakeReliefSystem system;
    MacResourceReliefViewModel relief(system.providers(), 1, std::nullopt);
    Counts counts;
    DashboardLifecycle lifecycle(state, countingHooks(counts), {1h, 1h, 1h});
    lifecycle.followResourceReliefCapability(relief);
    lifecycle.start();
    ASSERT_EQ(counts.sanitize, 1);

    // Created after start, so the spy counts just the signals caused by the change below.
    QSignalSpy capabilityChanged(&relief, &MacResourceReliefViewModel::capabilityChanged);
    system.change([](auto& shared) { shared.capability = CleanerCore::ResourceReliefCapability::appSandbox; });
    relief.refreshCandidates();
    // The signal may already have been sent during refreshCandidates. Waiting alone would miss it,
    // because wait looks for a new emission, so the count is tested first.
    ASSERT_TRUE(capabilityChanged.count() > 0 || capabilityChanged.wait(5000));
    EXPECT_EQ(counts.sanitize, 2);
}

}  // namespace
}  // namespace ZireviDU
