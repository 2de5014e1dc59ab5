#pragma once

// moc cannot parse the concepts of the core's headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "Platform/Foundation/Date.h"
#include "Platform/Preferences/Preferences.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarReminderPolicy.h"
#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarStatusSnapshot.h"
#include "ZireviDU/State/MenuBar/RedozuMenuBarReminderScheduling.h"
#include "ZireviDU/State/Foundation/SingleShotTimer.h"
#endif

#include <QFuture>
#include <QObject>
#include <QThreadPool>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZireviDU {

// The one state object behind the status item: the newest sample of the home volume and the
// system, the reminders it raises, and their delivery as desktop notifications.
//
// It samples every 60 seconds, or every 5 seconds while a popover shows it (visible consumers
// are counted), never two samples at once. After each sample it publishes the reminders and,
// while reminders are switched on and the desktop can show notifications, delivers them as one
// notification at most once per the policy's interval. Everything runs on the thread that made
// the model; only the default sampling runs on a worker.
class RedozuMenuBarStatusModel final : public QObject {
    Q_OBJECT

public:
    using SnapshotProvider = std::function<QFuture<RedozuMenuBarStatusSnapshot>()>;

    static constexpr std::uint64_t defaultRefreshIntervalNanoseconds = 5'000'000'000;
    static constexpr std::uint64_t defaultVisibleRefreshIntervalNanoseconds = 5'000'000'000;
    static constexpr std::uint64_t defaultBackgroundRefreshIntervalNanoseconds = 60'000'000'000;
    static constexpr std::string_view remindersEnabledDefaultsKey = "redozu.menuBarRemindersEnabled";
    // Seconds since 1970 as a double.
    static constexpr std::string_view lastReminderDeliveredAtDefaultsKey = "redozu.menuBarReminderLastDeliveredAt";
    static constexpr std::string_view notificationIdentifierPrefix = "redozu.menu-bar-reminder.";

    // Everything is optional but the preferences; absent pieces take the application's defaults.
    struct Configuration {
        std::uint64_t refreshIntervalNanoseconds = defaultRefreshIntervalNanoseconds;
        std::uint64_t backgroundRefreshIntervalNanoseconds = defaultBackgroundRefreshIntervalNanoseconds;
        // Absent: refreshIntervalNanoseconds.
        std::optional<std::uint64_t> visibleRefreshIntervalNanoseconds;
        RedozuMenuBarReminderPolicy reminderPolicy;
        bool startsPolling = true;
        bool validatesPersistedAuthorizationOnInit = true;
        // Absent: no notifications at all (a stored "on" is switched off by the revalidation).
        std::shared_ptr<RedozuMenuBarReminderScheduling> reminderScheduler;
        // Absent: the machine is sampled on the model's own worker, the disk at `homeDirectory`
        // (empty: the process's home).
        SnapshotProvider snapshotProvider;
        std::string homeDirectory;
        // Absent: the wall clock. Reminder timing only.
        std::function<Platform::Date()> now;
        // Absent: the stored language, else the system's preferred one, read at every call.
        std::function<AppLanguage()> languageProvider;
        // Absent: a QTimer and the steady clock. Refresh timing only.
        std::unique_ptr<SingleShotTimer> pollingTimer;
        MonotonicClock monotonicClock;
    };

    // `userDefaults` must outlive the model. Takes no sample: the first is `snapshot`, the next
    // comes one background interval after construction.
    RedozuMenuBarStatusModel(RedozuMenuBarStatusSnapshot snapshot, Platform::Preferences& userDefaults,
                             Configuration configuration, QObject* parent = nullptr);
    ~RedozuMenuBarStatusModel() override;

    const RedozuMenuBarStatusSnapshot& snapshot() const { return snapshot_; }
    const std::vector<RedozuMenuBarReminder>& activeReminders() const { return activeReminders_; }
    bool remindersEnabled() const { return remindersEnabled_; }
    bool reminderPermissionDenied() const { return reminderPermissionDenied_; }
    std::optional<Platform::Date> lastReminderDeliveredAt() const { return lastReminderDeliveredAt_; }
    const std::optional<std::string>& lastReminderError() const { return lastReminderError_; }
    // The language of the notification texts (and of the popover).
    AppLanguage language() const { return languageProvider_(); }

    std::uint64_t backgroundRefreshIntervalNanoseconds() const { return backgroundRefreshIntervalNanoseconds_; }
    std::uint64_t visibleRefreshIntervalNanoseconds() const { return visibleRefreshIntervalNanoseconds_; }
    std::int64_t visiblePollingReferenceCount() const { return visiblePollingReferenceCount_; }
    std::optional<std::uint64_t> lastRefreshStartedAtNanoseconds() const { return lastRefreshStartedAtNanoseconds_; }
    bool isPollingEnabled() const { return isPollingEnabled_; }
    // The pace of the running polling loop; absent while none runs.
    std::optional<std::uint64_t> pollingIntervalNanoseconds() const { return pollingIntervalNanoseconds_; }
    bool isRefreshing() const { return isRefreshing_; }
    bool isDeliveringReminder() const { return isDeliveringReminder_; }

    // A consumer (the popover) starts or stops showing live data. Counted: polling stays fast
    // until the last consumer has ended.
    void beginVisiblePolling();
    void endVisiblePolling();
    // Takes a new sample now unless one is being taken (the request is then dropped).
    void refresh();

    // Switches reminders on (after asking for permission) or off; a later call wins over an
    // earlier one still waiting. setRemindersEnabled starts the switch on the next turn of the
    // event loop, applyRemindersEnabled at once.
    void setRemindersEnabled(bool enabled);
    void applyRemindersEnabled(bool enabled);
    // Rechecks the permission of switched-on reminders.
    void refreshReminderAuthorizationStatus();

    // The notification identifier of a reminder list.
    static std::string notificationIdentifier(const std::vector<RedozuMenuBarReminder>& reminders);

signals:
    void snapshotChanged();
    void activeRemindersChanged();
    void remindersEnabledChanged();
    void reminderPermissionDeniedChanged();
    void lastReminderDeliveredAtChanged();
    void lastReminderErrorChanged();

private:
    void startPolling(std::uint64_t intervalNanoseconds);
    void schedulePollingPass();
    void publishSnapshot(RedozuMenuBarStatusSnapshot snapshot);
    void processReminders(const RedozuMenuBarStatusSnapshot& sample);
    void continueDelivery(const RedozuMenuBarStatusSnapshot& sample, const std::vector<RedozuMenuBarReminder>& reminders,
                          std::int64_t generation, RedozuNotificationAuthorization authorization);
    void finishDelivery(Platform::Date sentAt, std::int64_t generation, const std::optional<std::string>& error);
    void applyRemindersEnabled(bool enabled, std::int64_t generation);
    void disableRemindersForPermissionDenied();
    bool isCurrent(std::int64_t generation) const;

    void setActiveReminders(std::vector<RedozuMenuBarReminder> reminders);
    void setRemindersEnabledValue(bool enabled);
    void setReminderPermissionDenied(bool denied);
    void setLastReminderDeliveredAt(std::optional<Platform::Date> date);
    void setLastReminderError(std::optional<std::string> error);
    void storeRemindersEnabled(bool enabled);

    RedozuMenuBarStatusSnapshot snapshot_;
    std::vector<RedozuMenuBarReminder> activeReminders_;
    bool remindersEnabled_ = false;
    bool reminderPermissionDenied_ = false;
    std::optional<Platform::Date> lastReminderDeliveredAt_;
    std::optional<std::string> lastReminderError_;

    std::uint64_t backgroundRefreshIntervalNanoseconds_;
    std::uint64_t visibleRefreshIntervalNanoseconds_;
    SnapshotProvider snapshotProvider_;
    RedozuMenuBarReminderPolicy reminderPolicy_;
    std::shared_ptr<RedozuMenuBarReminderScheduling> reminderScheduler_;
    Platform::Preferences& userDefaults_;
    std::function<Platform::Date()> now_;
    std::function<AppLanguage()> languageProvider_;
    std::unique_ptr<SingleShotTimer> pollingTimer_;
    MonotonicClock monotonicClock_;
    QThreadPool samplingPool_;

    std::optional<std::uint64_t> pollingIntervalNanoseconds_;
    bool isRefreshing_ = false;
    bool isDeliveringReminder_ = false;
    std::int64_t reminderPreferenceGeneration_ = 0;
    std::int64_t visiblePollingReferenceCount_ = 0;
    std::optional<std::uint64_t> lastRefreshStartedAtNanoseconds_;
    bool isPollingEnabled_ = false;
};

}  // namespace ZireviDU
