/*
 * Covers the policy that judges whether a new system snapshot differs enough from a reference to
 * be published or added to the history, the history itself, and its store. The history turns
 * snapshots into three lists of values from 0 to 1, each cut to the newest 24 at most. The store
 * keeps them as JSON under one preferences key; data it cannot read is moved to a backup key and
 * reported, and the load returns an empty history.
 */
#include "Platform/Preferences/InMemoryPreferences.h"
#include "ZireviDU/State/Insights/MacSystemMetricRefreshPolicy.h"
#include "ZireviDU/State/Insights/SystemMetricHistory.h"
#include "ZireviDU/State/Insights/SystemMetricHistoryStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace ZireviDU;
using CleanerCore::SystemResourceSnapshot;

namespace {

constexpr std::uint64_t gibibyte = std::uint64_t{1} << 30;

// The values leave room to test one rule at a time. A load of 0 makes the new load equal to the
// change, and 16 GiB is so large that the byte steps are reached before the fractions: 2^27 bytes
// are under 1 % of it.
SystemResourceSnapshot baseline()
{
    SystemResourceSnapshot snapshot;
    snapshot.capturedAt = Platform::Date{1000};
    snapshot.physicalMemoryBytes = 16 * gibibyte;
    snapshot.usedMemoryBytes = 8 * gibibyte;
    snapshot.memoryPressure = "Normal";
    snapshot.normalizedCPULoad = 0.0;
    snapshot.processorCount = 8;
    snapshot.activeProcessorCount = 8;
    snapshot.thermalState = "Nominal";
    return snapshot;
}

// One change to the baseline with the two decisions expected for it. In the table below, a change
// that is appended is also published.
struct PolicyCase {
    const char* name;
    std::function<void(SystemResourceSnapshot&)> change;
    bool publishes;
    bool appends;
};

}  // namespace

TEST(MacSystemMetricRefreshPolicyTests, DecisionsAtTheirExactBoundaries)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The limits are inclusive. Publishing starts at a change of 0.02 in load, 2^27 bytes or 15 s,
    // and appending at 0.05, 2^28 bytes or 30 s. A new thermal state or memory pressure does both,
    // while processor counts and installed memory only publish. An earlier capture time counts as
    // no time passed, so a clock that is set back triggers nothing.
    const PolicyCase cases[] = {
        {"nothing changed", [](auto&) {}, false, false},
        {"load 0.02", [](auto& s) { s.normalizedCPULoad = 0.02; }, true, false},
        {"load 0.0199", [](auto& s) { s.normalizedCPULoad = 0.0199; }, false, false},
        {"load 0.05", [](auto& s) { s.normalizedCPULoad = 0.05; }, true, true},
        {"load NaN counts as 0", [&](auto& s) { s.normalizedCPULoad = nan; }, false, false},
        {"load infinite counts as 0", [&](auto& s) { s.normalizedCPULoad = inf; }, false, false},
        {"used +2^27", [](auto& s) { s.usedMemoryBytes += std::uint64_t{1} << 27; }, true, false},
        {"used +2^27-1", [](auto& s) { s.usedMemoryBytes += (std::uint64_t{1} << 27) - 1; }, false, false},
        {"used -2^27", [](auto& s) { s.usedMemoryBytes -= std::uint64_t{1} << 27; }, true, false},
        {"used +2^28", [](auto& s) { s.usedMemoryBytes += std::uint64_t{1} << 28; }, true, true},
        {"used +2^28-1", [](auto& s) { s.usedMemoryBytes += (std::uint64_t{1} << 28) - 1; }, true, false},
        {"thermal state", [](auto& s) { s.thermalState = "Fair"; }, true, true},
        {"memory pressure", [](auto& s) { s.memoryPressure = "Moderate"; }, true, true},
        {"processor count", [](auto& s) { s.processorCount = 4; }, true, false},
        {"active processors", [](auto& s) { s.activeProcessorCount = 7; }, true, false},
        {"installed memory", [](auto& s) { s.physicalMemoryBytes += 1; }, true, false},
        {"10 s later", [](auto& s) { s.capturedAt = s.capturedAt.addingSeconds(10); }, false, false},
        {"15 s later", [](auto& s) { s.capturedAt = s.capturedAt.addingSeconds(15); }, true, false},
        {"30 s later", [](auto& s) { s.capturedAt = s.capturedAt.addingSeconds(30); }, true, true},
        {"60 s earlier counts as 0 s", [](auto& s) { s.capturedAt = s.capturedAt.addingSeconds(-60); }, false, false},
    };
    const auto reference = baseline();
    for (const auto& c : cases) {
        // A fresh copy for each row, so that the changes do not add up.
        auto snapshot = reference;
        c.change(snapshot);
        EXPECT_EQ(MacSystemMetricRefreshPolicy::shouldPublishSystemSnapshot(snapshot, reference), c.publishes)
            << c.name;
        EXPECT_EQ(MacSystemMetricRefreshPolicy::shouldAppendSystemMetricHistory(snapshot, reference), c.appends)
            << c.name;
        // With no reference to compare with, both answers are yes, whatever the snapshot holds.
        EXPECT_TRUE(MacSystemMetricRefreshPolicy::shouldPublishSystemSnapshot(snapshot, std::nullopt)) << c.name;
        EXPECT_TRUE(MacSystemMetricRefreshPolicy::shouldAppendSystemMetricHistory(snapshot, std::nullopt)) << c.name;
    }
}

TEST(MacSystemMetricRefreshPolicyTests, MemoryFractionsMoveOnSmallMachines)
{
    // On 1 GiB, 2 % and 5 % of memory are far below the byte steps, so only the fractions decide.
    auto reference = baseline();
    reference.physicalMemoryBytes = gibibyte;
    reference.usedMemoryBytes = 0;
    auto twoPercent = reference;
    // The integer division rounds down: 2^30 / 50 is 21474836.48, so 21474836 is just under 2 %
    // and one more byte is just over. The 5 % value below is built in the same way.
    twoPercent.usedMemoryBytes = gibibyte / 50 + 1;
    auto fivePercent = reference;
    fivePercent.usedMemoryBytes = gibibyte / 20 + 1;
    EXPECT_TRUE(MacSystemMetricRefreshPolicy::shouldPublishSystemSnapshot(twoPercent, reference));
    EXPECT_FALSE(MacSystemMetricRefreshPolicy::shouldAppendSystemMetricHistory(twoPercent, reference));
    EXPECT_TRUE(MacSystemMetricRefreshPolicy::shouldAppendSystemMetricHistory(fivePercent, reference));

    // Without installed memory both fractions read 0 and decide nothing.
    reference.physicalMemoryBytes = 0;
    auto noMemory = reference;
    // 1000 bytes are far below the 2^27 step, so no other rule can publish this snapshot.
    noMemory.usedMemoryBytes = 1000;
    EXPECT_FALSE(MacSystemMetricRefreshPolicy::shouldPublishSystemSnapshot(noMemory, reference));
}

TEST(SystemMetricHistoryTests, ValuesAreClampedAndThermalStatesMapped)
{
    const double inf = std::numeric_limits<double>::infinity();
    // NaN becomes 0 and the rest is clamped to 0 to 1. Positive infinity therefore becomes 1 here,
    // whereas the refresh policy counts an infinite load as 0.
    const auto history = SystemMetricHistory::make({std::nan(""), inf, -inf, -0.3, 1.7, 0.25}, {}, {});
    EXPECT_EQ(history.cpuLoad, (std::vector<double>{0, 1, 0, 0, 1, 0.25}));

    // The names are matched exactly, including case: "critical" gets the same 0.1 as an unknown or
    // empty state.
    const std::pair<const char*, double> states[] = {{"Critical", 1.0}, {"Serious", 0.82}, {"Fair", 0.48},
                                                     {"Nominal", 0.18}, {"Unknown", 0.1},  {"", 0.1},
                                                     {"critical", 0.1}};
    for (const auto& [state, value] : states)
        EXPECT_EQ(SystemMetricHistory::thermalPressureFor(state), value) << state;

    auto snapshot = baseline();
    // No installed memory gives 0 instead of a division by zero.
    snapshot.physicalMemoryBytes = 0;
    EXPECT_EQ(SystemMetricHistory::memoryUsageFor(snapshot), 0);
    snapshot.physicalMemoryBytes = 4;
    // 9 of 4 bytes would be 2.25 and is clamped to 1.
    snapshot.usedMemoryBytes = 9;
    EXPECT_EQ(SystemMetricHistory::memoryUsageFor(snapshot), 1);
    snapshot.usedMemoryBytes = 1;
    EXPECT_EQ(SystemMetricHistory::memoryUsageFor(snapshot), 0.25);
}

TEST(SystemMetricHistoryTests, AppendingKeepsTheNewestUpToTheLimit)
{
    auto snapshot = baseline();
    SystemMetricHistory history;
    // Loads from 0.00 to 0.29 are appended. The limit of 24 drops the six oldest, so the list runs
    // from 0.06 to 0.29.
    for (int i = 0; i < 30; ++i) {
        snapshot.normalizedCPULoad = i / 100.0;
        history.append(snapshot, 24);
    }
    ASSERT_EQ(history.cpuLoad.size(), 24u);
    EXPECT_EQ(history.cpuLoad.front(), 0.06);
    EXPECT_EQ(history.cpuLoad.back(), 0.29);
    // The other two lists are cut in step with the load: 8 of 16 GiB is 0.5, and "Nominal" maps to
    // 0.18.
    EXPECT_EQ(history.memoryUsage, std::vector<double>(24, 0.5));
    EXPECT_EQ(history.thermalPressure, std::vector<double>(24, 0.18));

    auto wide = history;
    wide.append(snapshot, 1000);  // acts as 24
    EXPECT_EQ(wide.cpuLoad.size(), 24u);
    auto narrow = history;
    narrow.append(snapshot, 3);
    // The snapshot still holds the last load of the loop, so 0.29 is added a second time before
    // the list is cut to three.
    EXPECT_EQ(narrow.cpuLoad, (std::vector<double>{0.28, 0.29, 0.29}));
    // A limit of zero or less leaves nothing, not even the snapshot just given.
    for (int limit : {0, -1}) {
        auto emptied = history;
        emptied.append(snapshot, limit);
        EXPECT_EQ(emptied, SystemMetricHistory{}) << limit;
    }
}

// Damaged data leaves the key for a backup key of its own, and the load says why and where; an
// older backup stays as it was.
TEST(SystemMetricHistoryStoreTests, ReadsStoredFormsAndBacksUpDamagedOnes)
{
    struct Case {
        const char* name;
        std::string stored;
        SystemMetricHistory expected;
        // True where the stored data can be used. The checks below expect a failure and a backup
        // key exactly where this is false.
        bool keyRemains;
    };
    std::string thirty = "[";
    std::vector<double> lastTwentyFour;
    for (int i = 0; i < 30; ++i) {
        // Written as 7e-2 and the like, which parses to the same double as 7 / 100.0, so the lists
        // can be compared exactly.
        thirty += (i ? "," : "") + std::to_string(i) + "e-2";
        if (i >= 6)
            lastTwentyFour.push_back(i / 100.0);
    }
    thirty += "]";
    // Code that recurses once per level could run out of stack on this. The load has to return
    // with a failure like that of other damaged data.
    const std::string deepNesting = std::string(200000, '[') + std::string(200000, ']');
    // Missing and null members read as empty, and numbers outside the range are clamped. A member
    // or element of the wrong type spoils the whole history: in the row with "x", the valid 0.5
    // beside it is given up too.
    const Case cases[] = {
        {"one member, values clamped", R"({"cpuLoad":[0.5,2]})", SystemMetricHistory{{0.5, 1.0}, {}, {}}, true},
        {"null members are empty", R"({"cpuLoad":null,"memoryUsage":[0.1],"thermalPressure":[]})",
         SystemMetricHistory{{}, {0.1}, {}}, true},
        {"thirty numbers keep the last 24", R"({"thermalPressure":)" + thirty + "}",
         SystemMetricHistory{{}, {}, lastTwentyFour}, true},
        {"a text member", R"({"cpuLoad":[0.5],"memoryUsage":"high"})", {}, false},
        {"a text element", R"({"cpuLoad":[0.5,"x"]})", {}, false},
        {"not an object", "[0.5]", {}, false},
        {"not JSON", "\xff\xfe garbage", {}, false},
        {"deep nesting", deepNesting, {}, false},
    };
    for (const auto& c : cases) {
        Platform::InMemoryPreferences preferences;
        preferences.setData(SystemMetricHistoryStore::defaultStorageKey, c.stored);
        // An earlier backup under the plain backup key. A new one gets this name plus a dot and a
        // suffix, so the two cannot collide.
        preferences.setData("redozu.systemMetricHistory.v1.malformedBackup", "older damage");
        const SystemMetricHistoryStore store{&preferences};
        const auto loaded = store.load();
        EXPECT_EQ(loaded.history, c.expected) << c.name;
        EXPECT_EQ(preferences.contains(SystemMetricHistoryStore::defaultStorageKey), c.keyRemains) << c.name;
        EXPECT_EQ(loaded.failure.has_value(), !c.keyRemains) << c.name;
        EXPECT_EQ(preferences.data("redozu.systemMetricHistory.v1.malformedBackup"), "older damage") << c.name;
        EXPECT_EQ(loaded.backupKey.has_value(), !c.keyRemains) << c.name;
        if (loaded.backupKey) {
            EXPECT_TRUE(loaded.backupKey->starts_with("redozu.systemMetricHistory.v1.malformedBackup.")) << c.name;
            // The backup holds the stored bytes unchanged, even where they are not valid text.
            EXPECT_EQ(preferences.data(*loaded.backupKey), c.stored) << c.name;
        }
    }
}

// A second damaged history is set aside beside the first, never over it.
TEST(SystemMetricHistoryStoreTests, EachDamagedHistoryKeepsItsOwnBackup)
{
    Platform::InMemoryPreferences preferences;
    const SystemMetricHistoryStore store{&preferences};
    std::vector<std::string> backups;
    // The second value is valid JSON but an array instead of an object, so it counts as damage
    // too. The loads follow closely on each other, and their backup keys must differ even so.
    for (const std::string damage : {"first damage", "[\"second damage\"]"}) {
        preferences.setData(SystemMetricHistoryStore::defaultStorageKey, damage);
        const auto loaded = store.load();
        ASSERT_TRUE(loaded.backupKey) << damage;
        backups.push_back(*loaded.backupKey);
    }
    ASSERT_NE(backups[0], backups[1]);
    EXPECT_EQ(preferences.data(backups[0]), "first damage");
    EXPECT_EQ(preferences.data(backups[1]), "[\"second damage\"]");
}

TEST(SystemMetricHistoryStoreTests, SavesWhatLoadReadsAndLeavesForeignValuesAlone)
{
    Platform::InMemoryPreferences preferences;
    const SystemMetricHistoryStore store{&preferences, "history"};
    // A missing key is not damage; it reads as an empty history.
    EXPECT_EQ(store.load().history, SystemMetricHistory{});

    const auto history = SystemMetricHistory::make({0.1, 0.2}, {0.3}, {0.18, 1.0, 0.1});
    store.save(history);
    EXPECT_EQ(store.load().history, history);
    // Compared as parsed JSON, so spacing and the order of members do not matter.
    EXPECT_EQ(nlohmann::json::parse(*preferences.data("history")),
              nlohmann::json::parse(R"({"cpuLoad":[0.1,0.2],"memoryUsage":[0.3],"thermalPressure":[0.18,1.0,0.1]})"));
    store.clear();
    EXPECT_FALSE(preferences.contains("history"));

    // A value of another kind is damage of this one value: set aside once, then the key is quiet.
    preferences.setString("history", "text");
    const auto damaged = store.load();
    EXPECT_EQ(damaged.history, SystemMetricHistory{});
    ASSERT_TRUE(damaged.fault);
    EXPECT_EQ(damaged.fault->damage, ZireviDU::StoredValueDamage::anotherKind);
    EXPECT_EQ(preferences.data(*damaged.backupKey), "text");
    EXPECT_FALSE(preferences.contains("history"));
    // The damaged value has left the key, so this load finds nothing to report.
    EXPECT_FALSE(store.load().failure);
}
