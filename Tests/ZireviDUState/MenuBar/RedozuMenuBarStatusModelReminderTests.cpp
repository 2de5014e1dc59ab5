/*
 * The tests drive a status model through a harness whose clock, preferences, next sample and
 * scheduler they set by hand. Most follow one path: fill in the harness, make a model, call
 * refresh(), let settle() finish the waiting work, then compare the scheduler's records, the
 * model's getters and the stored keys. The harness has to be prepared before the model is made,
 * because stored settings are expected to show right after construction. Time moves only when a
 * test assigns harness.now, so a second delivery without that step means the interval was never
 * started.
 */
#include "MenuBarModelHarness.h"

#include <gtest/gtest.h>

#include <limits>

using namespace MenuBarModelHarness;

namespace {

constexpr std::string_view enabledKey = RedozuMenuBarStatusModel::remindersEnabledDefaultsKey;
constexpr std::string_view lastDeliveredKey = RedozuMenuBarStatusModel::lastReminderDeliveredAtDefaultsKey;

// Reminders switched on in the preferences, a sample with a low-disk and a critical thermal
// reminder ready.
struct SwitchedOn : Harness {
    SwitchedOn()
    {
        preferences.setBool(enabledKey, true);
        nextSample = lowDiskAndCritical;
    }

    // A model that rechecks the stored permission once it starts, as the application's does.
    std::unique_ptr<RedozuMenuBarStatusModel> makeRevalidating(std::shared_ptr<RedozuMenuBarReminderScheduling> backEnd)
    {
        // The this-> is needed: the new variable is already in scope in its own initialiser and
        // would hide the method of the same name.
        auto configuration = this->configuration();
        configuration.validatesPersistedAuthorizationOnInit = true;
        // Replaces whatever back end the configuration came with; nullptr is allowed and stands
        // for having none.
        configuration.reminderScheduler = std::move(backEnd);
        return make(std::move(configuration));
    }
    std::unique_ptr<RedozuMenuBarStatusModel> makeRevalidating() { return makeRevalidating(scheduler); }
};

}  // namespace

TEST(RedozuMenuBarStatusModelReminderTests, DeliversOneNotificationThenWaitsTheInterval)
{
    SwitchedOn harness;
    auto model = harness.make();
    model->refresh();
    settle();

    // ASSERT rather than EXPECT, since front() on an empty container is undefined.
    ASSERT_EQ(harness.scheduler->deliveries.size(), 1u);
    const auto& request = harness.scheduler->deliveries.front();
    // Both reminders share one notification: the identifier joins their two names with dots and
    // the body joins their texts with "and".
    EXPECT_EQ(request.identifier, "redozu.menu-bar-reminder.lowDiskSpace.thermalPressure");
    EXPECT_EQ(request.title, "Redozu Critical Status");
    EXPECT_EQ(request.body, "Free space 5% · 50\u00A0bytes left and Thermal pressure Critical · pause heavy work"
                            " · Review only; Redozu does not clean anything from notifications.");
    EXPECT_TRUE(request.isCritical);
    EXPECT_EQ(model->lastReminderDeliveredAt(), harness.now);
    EXPECT_EQ(harness.preferences.doubleValue(lastDeliveredKey), harness.now.unixSeconds());
    EXPECT_FALSE(model->isDeliveringReminder());

    harness.now = harness.now.addingSeconds(5);
    model->refresh();
    settle();
    EXPECT_EQ(harness.scheduler->deliveries.size(), 1u);

    // 5 + 21595 = 21600 seconds, six hours after the first delivery; by then the wait must be
    // over, while 5 seconds was too early.
    harness.now = harness.now.addingSeconds(21595);
    model->refresh();
    settle();
    EXPECT_EQ(harness.scheduler->deliveries.size(), 2u);
}

TEST(RedozuMenuBarStatusModelReminderTests, RemindersOffStillListsTheRemindersAndCallsNothing)
{
    Harness harness;
    harness.nextSample = lowDiskAndCritical;
    auto model = harness.make();
    model->refresh();
    settle();
    EXPECT_EQ(model->activeReminders().size(), 2u);
    // With reminders off, not even the permission is looked up.
    EXPECT_EQ(harness.scheduler->authorizationChecks, 0);

    harness.preferences.setBool(enabledKey, true);
    harness.nextSample = calm;
    auto switchedOn = harness.make(harness.configuration(), lowDiskAndCritical);
    EXPECT_EQ(switchedOn->activeReminders().size(), 2u);  // from the first sample, without delivering
    switchedOn->refresh();
    settle();
    EXPECT_TRUE(switchedOn->activeReminders().empty());
    EXPECT_EQ(harness.scheduler->authorizationChecks, 0);
}

TEST(RedozuMenuBarStatusModelReminderTests, StoredSettingsAtStartUp)
{
    // The stored times are offsets from this date, so the past and future cases fit their names
    // only if the harness clock starts at the same moment.
    const double now = Platform::Date{800000000}.unixSeconds();
    struct Case {
        const char* name;
        std::optional<double> stored;
        std::optional<double> expected;
    };
    // A stored time counts only if it is finite, above zero and not too far ahead. An hour ahead
    // (3600 s) is kept, as a slightly shifted clock could give, and 365 days ahead (31536000 s) is
    // dropped.
    const Case cases[] = {
        {"absent", std::nullopt, std::nullopt},
        {"zero", 0.0, std::nullopt},
        {"negative", -5.0, std::nullopt},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {"infinite", std::numeric_limits<double>::infinity(), std::nullopt},
        {"an hour ago", now - 3600, now - 3600},
        {"an hour ahead", now + 3600, now + 3600},
        {"a year ahead", now + 31536000, std::nullopt},
    };
    for (const Case& c : cases) {
        Harness harness;
        if (c.stored) {
            harness.preferences.setDouble(lastDeliveredKey, *c.stored);
        }
        auto model = harness.make();
        EXPECT_FALSE(model->remindersEnabled()) << c.name;
        const auto read = model->lastReminderDeliveredAt();
        // The explicit optional is required, because a plain double and std::nullopt have no
        // common type for the conditional.
        EXPECT_EQ(read ? std::optional<double>(read->unixSeconds()) : std::nullopt, c.expected) << c.name;
    }
}

TEST(RedozuMenuBarStatusModelReminderTests, AStoredTimeFarAheadDoesNotSilenceReminders)
{
    SwitchedOn harness;
    // If this were believed, the interval would count from a moment a year away and nothing would
    // be delivered until after it.
    harness.preferences.setDouble(lastDeliveredKey, harness.now.addingSeconds(31536000).unixSeconds());
    auto model = harness.make();
    model->refresh();
    settle();
    EXPECT_EQ(harness.scheduler->deliveries.size(), 1u);
}

TEST(RedozuMenuBarStatusModelReminderTests, PermissionMissingAtStartUpSwitchesRemindersOffWithoutAPrompt)
{
    SwitchedOn harness;
    harness.scheduler->authorization = RedozuNotificationAuthorization::denied;
    auto model = harness.makeRevalidating();
    // Still on here: the recheck answers after construction, so the change shows only once
    // settle() has run.
    EXPECT_TRUE(model->remindersEnabled());
    settle();
    EXPECT_FALSE(model->remindersEnabled());
    EXPECT_TRUE(model->reminderPermissionDenied());
    EXPECT_EQ(harness.preferences.boolValue(enabledKey), false);
    EXPECT_EQ(harness.scheduler->authorizationRequests, 0);
}

TEST(RedozuMenuBarStatusModelReminderTests, NoNotificationServerSkipsTheDeliveryButKeepsRemindersOn)
{
    SwitchedOn harness;
    harness.scheduler->authorization = RedozuNotificationAuthorization::unavailable;
    auto model = harness.makeRevalidating();
    model->refresh();
    settle();
    EXPECT_TRUE(harness.scheduler->deliveries.empty());
    EXPECT_TRUE(model->remindersEnabled());
    EXPECT_FALSE(model->reminderPermissionDenied());
    EXPECT_EQ(harness.preferences.boolValue(enabledKey), true);
    // The skipped attempt must clear this flag, or the refresh below would take it for one still
    // waiting and deliver nothing.
    EXPECT_FALSE(model->isDeliveringReminder());

    harness.scheduler->authorization = RedozuNotificationAuthorization::authorized;  // a server started
    model->refresh();
    settle();
    EXPECT_EQ(harness.scheduler->deliveries.size(), 1u);
}

TEST(RedozuMenuBarStatusModelReminderTests, AFailedDeliveryShowsTheErrorAndIsRetried)
{
    SwitchedOn harness;
    harness.scheduler->deliveryError = "The notification server is busy";
    auto model = harness.make();
    model->refresh();
    settle();
    EXPECT_EQ(model->lastReminderError(), "The notification server is busy");
    // A failure records no time, so the next refresh may try again although the clock has not
    // moved.
    EXPECT_EQ(model->lastReminderDeliveredAt(), std::nullopt);
    EXPECT_FALSE(harness.preferences.contains(lastDeliveredKey));
    EXPECT_TRUE(model->remindersEnabled());

    harness.scheduler->deliveryError.reset();
    model->refresh();
    settle();
    // Two, because the scheduler also lists the request that failed.
    EXPECT_EQ(harness.scheduler->deliveries.size(), 2u);
    EXPECT_EQ(model->lastReminderError(), std::nullopt);
    EXPECT_EQ(model->lastReminderDeliveredAt(), harness.now);
}

TEST(RedozuMenuBarStatusModelReminderTests, OneDeliveryAtATimeAndSwitchingOffDropsTheWaitingResult)
{
    // An attempt can wait in two places, at the permission check or at the delivery itself; each
    // pass holds exactly one of them.
    for (const bool holdAtPermission : {true, false}) {
        SwitchedOn harness;
        harness.scheduler->holdsAuthorization = holdAtPermission;
        harness.scheduler->holdsDeliveries = !holdAtPermission;
        auto model = harness.make();
        model->refresh();
        settle();
        EXPECT_TRUE(model->isDeliveringReminder());
        model->refresh();  // publishes its reminders, then finds the first attempt still waiting
        settle();
        EXPECT_EQ(harness.scheduler->authorizationChecks, 1);

        // Switching off comes before the held answers, so they reach a model that no longer wants
        // them and must leave no delivery time behind.
        model->applyRemindersEnabled(false);
        harness.scheduler->answerHeldAuthorizations();
        harness.scheduler->answerHeldDeliveries();
        EXPECT_FALSE(model->isDeliveringReminder()) << holdAtPermission;
        EXPECT_EQ(model->lastReminderDeliveredAt(), std::nullopt) << holdAtPermission;
        EXPECT_FALSE(harness.preferences.contains(lastDeliveredKey)) << holdAtPermission;
        EXPECT_EQ(harness.preferences.boolValue(enabledKey), false);
    }
}

TEST(RedozuMenuBarStatusModelReminderTests, TheLaterSwitchWins)
{
    Harness harness;
    harness.scheduler->holdsAuthorization = true;
    auto model = harness.make();
    model->setRemindersEnabled(true);
    model->setRemindersEnabled(false);
    settle();
    // An answer held for the first call arrives only now, after the second call, and must not turn
    // reminders back on.
    harness.scheduler->answerHeldAuthorizations();
    EXPECT_FALSE(model->remindersEnabled());
    EXPECT_FALSE(model->reminderPermissionDenied());
    EXPECT_EQ(harness.preferences.boolValue(enabledKey), false);
}

TEST(RedozuMenuBarStatusModelReminderTests, SwitchingOnDeliversAtOnceOrRecordsTheRefusal)
{
    Harness harness;
    auto model = harness.make(harness.configuration(), lowDiskAndCritical);
    // No refresh() is needed: the sample given at construction already has reminders ready to
    // deliver.
    model->applyRemindersEnabled(true);
    EXPECT_TRUE(model->remindersEnabled());
    EXPECT_EQ(harness.preferences.boolValue(enabledKey), true);
    EXPECT_EQ(harness.scheduler->deliveries.size(), 1u);

    harness.scheduler->authorization = RedozuNotificationAuthorization::denied;
    model->applyRemindersEnabled(true);
    EXPECT_FALSE(model->remindersEnabled());
    EXPECT_TRUE(model->reminderPermissionDenied());
    EXPECT_EQ(harness.preferences.boolValue(enabledKey), false);

    // No server yet is not a refusal: reminders go on and wait for one.
    harness.scheduler->authorization = RedozuNotificationAuthorization::unavailable;
    model->applyRemindersEnabled(true);
    EXPECT_TRUE(model->remindersEnabled());
    EXPECT_FALSE(model->reminderPermissionDenied());
}

TEST(RedozuMenuBarStatusModelReminderTests, WithoutABackEndAStoredOnIsSwitchedOff)
{
    SwitchedOn harness;
    // Having no back end differs from an unavailable server: it is treated as a refusal, so
    // reminders go off instead of waiting.
    auto model = harness.makeRevalidating(nullptr);
    settle();
    EXPECT_FALSE(model->remindersEnabled());
    EXPECT_TRUE(model->reminderPermissionDenied());
}
