/*
 * Pins the numbers behind menu bar reminders. The first tests check how a snapshot clamps its disk
 * figures and derives fractions; the next ones feed such snapshots to a policy and compare the
 * whole reminder list, order included. The rest cover the policy's own settings, the waiting time
 * between deliveries and the raw values of the reminder enums. Most tests are tables whose rows
 * sit on both sides of a boundary.
 */
#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarReminderPolicy.h"

#include "MenuBarStatusFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace ZireviDU;
using MenuBarStatusFixtures::sample;
using Kind = RedozuMenuBarReminder::Kind;
using Severity = RedozuMenuBarReminder::Severity;

namespace {

// NaN compares unequal even to itself, so it serves here as an input and never as an expected
// value.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(RedozuMenuBarStatusSnapshotTests, ClampsDiskFiguresWhenMade)
{
    struct Case {
        std::int64_t total, free, heldTotal, heldFree;
    };
    // Total is clamped first and then bounds free: -5 becomes 0, which pulls a free figure of 10
    // down to 0 as well. With a total of 100, free 250 is held at 100 and free -1 at 0.
    const Case cases[] = {
        {-5, 10, 0, 0}, {100, 250, 100, 100}, {100, -1, 100, 0}, {1000, 400, 1000, 400},
    };
    for (const Case& c : cases) {
        const auto snapshot = sample(c.total, c.free);
        EXPECT_EQ(snapshot.diskTotalBytes(), c.heldTotal) << c.total << "/" << c.free;
        EXPECT_EQ(snapshot.diskFreeBytes(), c.heldFree) << c.total << "/" << c.free;
    }
}

TEST(RedozuMenuBarStatusSnapshotTests, DerivedFractions)
{
    // A volume without a total must give 0 for both fractions instead of dividing by zero, so used
    // and free do not add up to 1 here.
    const auto empty = sample(0, 0);
    EXPECT_EQ(empty.diskUsedBytes(), 0);
    EXPECT_EQ(empty.diskUsedFraction(), 0);
    EXPECT_EQ(empty.diskFreeFraction(), 0);

    const auto quarter = sample(1000, 250);
    EXPECT_EQ(quarter.diskUsedBytes(), 750);
    EXPECT_DOUBLE_EQ(quarter.diskUsedFraction(), 0.75);
    EXPECT_DOUBLE_EQ(quarter.diskFreeFraction(), 0.25);
    EXPECT_DOUBLE_EQ(quarter.memoryUsedFraction(), 0.5);

    // One byte more than the physical memory still reads as exactly 1. Setting the physical size
    // to 0 afterwards must give 0, although the used figure is still large.
    auto overcommitted = sample(1000, 250);
    overcommitted.systemSnapshot.usedMemoryBytes = overcommitted.systemSnapshot.physicalMemoryBytes + 1;
    EXPECT_EQ(overcommitted.memoryUsedFraction(), 1);
    overcommitted.systemSnapshot.physicalMemoryBytes = 0;
    EXPECT_EQ(overcommitted.memoryUsedFraction(), 0);

    auto busy = sample(1000, 250);
    busy.systemSnapshot.normalizedCPULoad = 1.3;
    EXPECT_EQ(busy.cpuLoadFraction(), 1.3);  // passed through unclamped
}

TEST(RedozuMenuBarReminderPolicyTests, RemindersOfASample)
{
    const std::vector<RedozuMenuBarReminder> none;
    const RedozuMenuBarReminder lowDisk{Kind::lowDiskSpace, Severity::warning};
    const RedozuMenuBarReminder memory{Kind::highMemoryPressure, Severity::warning};
    struct Case {
        const char* name;
        RedozuMenuBarStatusSnapshot snapshot;
        double fraction;
        std::vector<RedozuMenuBarReminder> expected;
    };
    // The disk limit is inclusive: 100 of 1000 free is exactly 0.1 and reminds, 101 does not. A
    // missing total never reminds, even with the limit at 1, because its free fraction of 0 means
    // unknown and not full. State texts match by exact case, so "High" counts and "high" does not.
    // Expected lists are compared in order: disk, memory, thermal.
    const Case cases[] = {
        {"exactly a tenth free", sample(10, 1), 0.1, {lowDisk}},
        {"1000 with 100 free", sample(1000, 100), 0.1, {lowDisk}},
        {"1000 with 101 free", sample(1000, 101), 0.1, none},
        {"no total", sample(0, 0), 1, none},
        {"fraction 0, full volume", sample(1000, 0), 0, {lowDisk}},
        {"fraction 0, one byte free", sample(1000, 1), 0, none},
        {"fraction 1, all free", sample(1000, 1000), 1, {lowDisk}},
        {"memory High", sample(1000, 500, "High"), 0.1, {memory}},
        {"memory high", sample(1000, 500, "high"), 0.1, none},
        {"memory Moderate", sample(1000, 500, "Moderate"), 0.1, none},
        {"memory Unknown", sample(1000, 500, "Unknown"), 0.1, none},
        {"thermal Critical", sample(1000, 500, "Normal", "Critical"), 0.1, {{Kind::thermalPressure, Severity::critical}}},
        {"thermal Serious", sample(1000, 500, "Normal", "Serious"), 0.1, {{Kind::thermalPressure, Severity::warning}}},
        {"thermal critical", sample(1000, 500, "Normal", "critical"), 0.1, none},
        {"thermal Fair", sample(1000, 500, "Normal", "Fair"), 0.1, none},
        {"thermal Unknown", sample(1000, 500, "Normal", "Unknown"), 0.1, none},
        {"all three in order", sample(1000, 50, "High", "Critical"), 0.1,
         {lowDisk, memory, {Kind::thermalPressure, Severity::critical}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RedozuMenuBarReminderPolicy(c.fraction).reminders(c.snapshot), c.expected) << c.name;
    }
}

TEST(RedozuMenuBarReminderPolicyTests, ClampsItsSettings)
{
    struct Case {
        double fraction, interval, heldFraction, heldInterval;
    };
    // The fraction is held within 0 to 1 and the interval at 60 seconds or more. NaN falls to the
    // lower bound of each, and 59.5 seconds becomes 60.
    const Case cases[] = {
        {-0.5, 10, 0, 60}, {2, 21600, 1, 21600}, {notANumber, notANumber, 0, 60}, {0.1, 60, 0.1, 60}, {0.3, 59.5, 0.3, 60},
    };
    for (const Case& c : cases) {
        const RedozuMenuBarReminderPolicy policy(c.fraction, c.interval);
        EXPECT_EQ(policy.lowDiskFreeFraction(), c.heldFraction) << c.fraction;
        EXPECT_EQ(policy.minimumInterval(), c.heldInterval) << c.interval;
    }
    EXPECT_EQ(RedozuMenuBarReminderPolicy(), RedozuMenuBarReminderPolicy(0.1, 21600));
}

TEST(RedozuMenuBarReminderPolicyTests, DeliveryInterval)
{
    const RedozuMenuBarReminderPolicy policy;
    const Platform::Date now{900000000};
    struct Case {
        std::optional<Platform::Date> last;
        bool allowed;
    };
    // The default interval is 21600 seconds. A reminder 21599 seconds old still blocks and one
    // 21600 seconds old does not. A last time in the future blocks up to and including 21600
    // seconds ahead; beyond that, or when it is not finite, it is ignored, so a bad stored time
    // cannot silence reminders for good.
    const Case cases[] = {
        {std::nullopt, true},
        {now.addingSeconds(-21599), false},
        {now.addingSeconds(-21600), true},
        {now.addingSeconds(-90000), true},
        {now.addingSeconds(3600), false},
        // A time more than one interval ahead only comes from a clock set back or an edited file.
        {now.addingSeconds(21600), false},
        {now.addingSeconds(21601), true},
        {Platform::Date{notANumber}, true},
        {Platform::Date{std::numeric_limits<double>::infinity()}, true},
    };
    for (const Case& c : cases) {
        // The -1 is merely what a failure prints when there is no last delivery.
        EXPECT_EQ(policy.canDeliver(c.last, now), c.allowed)
            << (c.last ? now.secondsSince(*c.last) : -1.0);
    }
}

TEST(RedozuMenuBarReminderTests, RawValues)
{
    // Names must match by exact case and numbers must belong to a known severity; anything else
    // gives no value instead of a default.
    EXPECT_EQ(redozuMenuBarReminderKindFromRawValue("thermalPressure"), Kind::thermalPressure);
    EXPECT_EQ(redozuMenuBarReminderKindFromRawValue("LowDiskSpace"), std::nullopt);
    EXPECT_EQ(CleanerCore::rawValue(Kind::highMemoryPressure), "highMemoryPressure");
    EXPECT_EQ(redozuMenuBarReminderSeverityFromRawValue(2), Severity::critical);
    EXPECT_EQ(redozuMenuBarReminderSeverityFromRawValue(3), std::nullopt);
    EXPECT_EQ(redozuMenuBarReminderSeverityFromRawValue(-1), std::nullopt);
    // The policy's severities are ordered, so code may compare them to find the most serious one.
    EXPECT_LT(Severity::notice, Severity::warning);
    EXPECT_LT(Severity::warning, Severity::critical);
}
