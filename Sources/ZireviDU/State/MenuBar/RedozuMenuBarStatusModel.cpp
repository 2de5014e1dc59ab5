/*
 * Samples the machine on a timer, derives reminders from each sample and sends them as one
 * notification. A polling pass or a first visible consumer calls refresh, whose future ends in
 * publishSnapshot, and that hands the sample to processReminders; delivery goes on in
 * continueDelivery and finishDelivery as the scheduler answers. isRefreshing_ and
 * isDeliveringReminder_ hold each chain to one run at a time, so every way out of a chain has to
 * clear its flag. reminderPreferenceGeneration_ grows with each switch request, which lets a late
 * answer be matched to the choice it belongs to.
 */
#include "ZireviDU/State/MenuBar/RedozuMenuBarStatusModel.h"

#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "ZireviDU/Core/Localization/SystemPreferredLanguages.h"
#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarStrings.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZireviDU {

namespace {

// A stored delivery time: none unless it is a positive, finite number of seconds since 1970.
std::optional<Platform::Date> storedDeliveryTime(const Platform::Preferences& preferences, std::string_view key)
{
    const auto seconds =
        Platform::acceptedNumber(preferences, key, [](double stored) { return std::isfinite(stored) && stored > 0; });
    if (!seconds) {
        return std::nullopt;
    }
    return Platform::Date::fromUnixSeconds(*seconds);
}

// One critical reminder is enough to mark the whole notification critical.
bool hasCriticalReminder(const std::vector<RedozuMenuBarReminder>& reminders)
{
    return std::any_of(reminders.begin(), reminders.end(), [](const RedozuMenuBarReminder& reminder) {
        return reminder.severity == RedozuMenuBarReminder::Severity::critical;
    });
}

}  // namespace

RedozuMenuBarStatusModel::RedozuMenuBarStatusModel(RedozuMenuBarStatusSnapshot snapshot,
                                                   Platform::Preferences& userDefaults, Configuration configuration,
                                                   QObject* parent)
    : QObject(parent),
      snapshot_(std::move(snapshot)),
      backgroundRefreshIntervalNanoseconds_(std::max<std::uint64_t>(configuration.backgroundRefreshIntervalNanoseconds, 1)),
      visibleRefreshIntervalNanoseconds_(std::max<std::uint64_t>(
          configuration.visibleRefreshIntervalNanoseconds.value_or(configuration.refreshIntervalNanoseconds), 1)),
      snapshotProvider_(std::move(configuration.snapshotProvider)),
      reminderPolicy_(configuration.reminderPolicy),
      reminderScheduler_(std::move(configuration.reminderScheduler)),
      userDefaults_(userDefaults),
      now_(std::move(configuration.now)),
      languageProvider_(std::move(configuration.languageProvider)),
      pollingTimer_(std::move(configuration.pollingTimer)),
      monotonicClock_(std::move(configuration.monotonicClock))
{
    if (!snapshotProvider_) {
        // The pool is a member, and its destructor waits for running tasks, so destroying the
        // model waits for a sample still being taken. The task holds its own copy of the home path
        // and touches no member of the model.
        samplingPool_.setMaxThreadCount(1);
        const std::string home = configuration.homeDirectory.empty()
                                     ? Platform::PlatformEnvironment::current().homeDirectory
                                     : configuration.homeDirectory;
        snapshotProvider_ = [this, home] {
            return QtConcurrent::run(&samplingPool_, [home] {
                return RedozuMenuBarStatusSnapshot::current(
                    [&home] { return DiskCapacitySnapshot::current(Platform::systemFileSystem(), home); });
            });
        };
    }
    if (!reminderScheduler_) {
        reminderScheduler_ = std::make_shared<DisabledMenuBarReminderScheduler>();
    }
    if (!now_) {
        now_ = [] { return Platform::Date::now(); };
    }
    if (!languageProvider_) {
        languageProvider_ = [&userDefaults] { return persistedAppLanguage(userDefaults, systemPreferredLanguages()); };
    }
    if (!pollingTimer_) {
        pollingTimer_ = std::make_unique<QtSingleShotTimer>();
    }
    if (!monotonicClock_) {
        monotonicClock_ = steadyUptimeNanoseconds;
    }

    // The constructor sets these members directly instead of through the setters: nothing can be
    // connected to the signals yet.
    activeReminders_ = reminderPolicy_.reminders(snapshot_);
    remindersEnabled_ = userDefaults_.boolValue(remindersEnabledDefaultsKey).value_or(false);
    lastReminderDeliveredAt_ = storedDeliveryTime(userDefaults_, lastReminderDeliveredAtDefaultsKey);
    // A time further ahead than one interval can only come from a clock that was set back or an
    // edited file; honouring it would silence reminders for as long as it says.
    if (lastReminderDeliveredAt_ && reminderPolicy_.isImplausibleLastDelivery(*lastReminderDeliveredAt_, now_())) {
        // Clears the member only; the stored time stays until the next recorded delivery
        // overwrites it.
        lastReminderDeliveredAt_.reset();
    }

    if (remindersEnabled_ && configuration.validatesPersistedAuthorizationOnInit) {
        // Queued, so the check runs after construction, when the owner has had the chance to
        // connect to the signals that a refusal would emit.
        QMetaObject::invokeMethod(this, [this] { refreshReminderAuthorizationStatus(); }, Qt::QueuedConnection);
    }
    if (configuration.startsPolling) {
        isPollingEnabled_ = true;
        startPolling(backgroundRefreshIntervalNanoseconds_);
    }
}

RedozuMenuBarStatusModel::~RedozuMenuBarStatusModel()
{
    // The timer's callback holds a bare this, so it must not fire once the members are being
    // destroyed.
    pollingTimer_->stop();
}

void RedozuMenuBarStatusModel::startPolling(std::uint64_t intervalNanoseconds)
{
    // The upper bound keeps the later cast to a signed count from turning negative: 2^63 becomes
    // 2^63 - 1.
    pollingIntervalNanoseconds_ = std::clamp<std::uint64_t>(intervalNanoseconds, 1,
                                                            std::numeric_limits<std::int64_t>::max());
    schedulePollingPass();
}

// One pass of the polling loop: wait a full interval, then start a refresh unless one runs. The
// loop never waits for the refresh it started, so refreshes start at most once per interval.
void RedozuMenuBarStatusModel::schedulePollingPass()
{
    const auto interval = std::chrono::nanoseconds(static_cast<std::int64_t>(*pollingIntervalNanoseconds_));
    pollingTimer_->start(interval, [this] {
        // Arms the next pass first, so the loop goes on even when this pass is skipped. With a 5
        // second interval and a sample that runs from second 5 to 17, the passes at 10 and 15
        // start nothing and the one at 20 takes the next sample.
        schedulePollingPass();
        if (!isRefreshing_) {
            refresh();
        }
    });
}

void RedozuMenuBarStatusModel::beginVisiblePolling()
{
    const bool alreadyVisible = visiblePollingReferenceCount_ > 0;
    ++visiblePollingReferenceCount_;
    // Only the step from 0 to 1 consumers changes the pace; a further one finds fast polling
    // already running.
    if (alreadyVisible) {
        return;
    }
    isPollingEnabled_ = true;
    startPolling(visibleRefreshIntervalNanoseconds_);
    const std::uint64_t now = monotonicClock_();
    // The order is checked before the subtraction because unsigned values would wrap if the clock
    // read less than the stored start. With a 5 second interval, a sample started 3 seconds ago is
    // kept, while one started 5 seconds ago is replaced.
    if (lastRefreshStartedAtNanoseconds_ && now >= *lastRefreshStartedAtNanoseconds_
        && now - *lastRefreshStartedAtNanoseconds_ < visibleRefreshIntervalNanoseconds_) {
        return;  // the shown sample is less than one visible interval old
    }
    refresh();
}

void RedozuMenuBarStatusModel::endVisiblePolling()
{
    // An unmatched end is ignored. Otherwise the count would drop to -1, the next begin would
    // bring it to 0 and its end back to -1, and the return to the background pace would be missed.
    if (visiblePollingReferenceCount_ <= 0) {
        return;
    }
    --visiblePollingReferenceCount_;
    if (visiblePollingReferenceCount_ == 0 && isPollingEnabled_) {
        startPolling(backgroundRefreshIntervalNanoseconds_);
    }
}

void RedozuMenuBarStatusModel::refresh()
{
    if (isRefreshing_) {
        return;
    }
    isRefreshing_ = true;
    // Records the start and not the arrival of the sample, so a refresh that yields nothing also
    // counts for the age check in beginVisiblePolling.
    lastRefreshStartedAtNanoseconds_ = monotonicClock_();
    // The watcher is our child: a sample that arrives after the model is gone is dropped.
    auto* watcher = new QFutureWatcher<RedozuMenuBarStatusSnapshot>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        // The watcher is still emitting its signal here, so it can only be deleted on a later turn
        // of the event loop.
        watcher->deleteLater();
        const QFuture<RedozuMenuBarStatusSnapshot> future = watcher->future();
        // result() needs a value to return, so an empty or cancelled future has to stop here. The
        // flag is cleared as well, or every later refresh would be dropped.
        if (future.isCanceled() || future.resultCount() == 0) {
            isRefreshing_ = false;  // no sample this time; the next pass tries again
            return;
        }
        publishSnapshot(future.result());
    });
    // Set after the connection, as Qt requires, so a future that finishes early cannot slip past
    // the handler.
    watcher->setFuture(snapshotProvider_());
}

void RedozuMenuBarStatusModel::publishSnapshot(RedozuMenuBarStatusSnapshot sample)
{
    snapshot_ = std::move(sample);
    // isRefreshing_ is still true during the signal, so a directly connected slot that calls
    // refresh() does not start another sample from within this one.
    emit snapshotChanged();
    isRefreshing_ = false;
    processReminders(snapshot_);
}

bool RedozuMenuBarStatusModel::isCurrent(std::int64_t generation) const
{
    // A step that captured generation 3 is outdated as soon as a switch request has raised it to
    // 4.
    return generation == reminderPreferenceGeneration_;
}

void RedozuMenuBarStatusModel::processReminders(const RedozuMenuBarStatusSnapshot& sample)
{
    std::vector<RedozuMenuBarReminder> reminders = reminderPolicy_.reminders(sample);
    // Published before the checks below, so the reminders stay up to date while notifications are
    // switched off or held back by the interval.
    setActiveReminders(reminders);
    if (!remindersEnabled_ || reminders.empty()) {
        return;
    }
    if (!reminderPolicy_.canDeliver(lastReminderDeliveredAt_, now_())) {
        return;
    }
    if (isDeliveringReminder_) {
        return;  // an earlier attempt is still waiting
    }
    const std::int64_t generation = reminderPreferenceGeneration_;
    // Set before the call because the handler may answer before hasAuthorization returns; set
    // afterwards, it would undo the clearing done by that answer and block later deliveries.
    isDeliveringReminder_ = true;
    // The answer may come after the model is gone; the QPointer is then null and the handler does
    // nothing.
    QPointer<RedozuMenuBarStatusModel> self(this);
    reminderScheduler_->hasAuthorization(
        [self, sample, reminders = std::move(reminders), generation](RedozuNotificationAuthorization authorization) {
            if (self) {
                self->continueDelivery(sample, reminders, generation, authorization);
            }
        });
}

void RedozuMenuBarStatusModel::continueDelivery(const RedozuMenuBarStatusSnapshot& sample,
                                                const std::vector<RedozuMenuBarReminder>& reminders,
                                                std::int64_t generation, RedozuNotificationAuthorization authorization)
{
    // The setting may have changed during the wait. The generation also catches reminders switched
    // off and on again, where remindersEnabled_ alone would look unchanged.
    if (!remindersEnabled_ || !isCurrent(generation)) {
        isDeliveringReminder_ = false;
        return;
    }
    if (authorization == RedozuNotificationAuthorization::denied) {
        disableRemindersForPermissionDenied();
        isDeliveringReminder_ = false;
        return;
    }
    // No notification server right now is not a refusal: skip this delivery and keep reminders
    // on, so a server that starts later gets the next one.
    if (authorization == RedozuNotificationAuthorization::unavailable
        || !reminderPolicy_.canDeliver(lastReminderDeliveredAt_, now_())) {
        isDeliveringReminder_ = false;
        return;
    }
    // Taken before the delivery, so the interval counts from the sending and not from the moment
    // the answer arrives.
    const Platform::Date sentAt = now_();
    const RedozuMenuBarStrings strings(languageProvider_());
    RedozuMenuBarNotificationRequest request{strings.reminderNotificationTitle(reminders),
                                             strings.reminderNotificationBody(reminders, sample),
                                             notificationIdentifier(reminders), hasCriticalReminder(reminders)};
    QPointer<RedozuMenuBarStatusModel> self(this);
    reminderScheduler_->deliver(request, [self, sentAt, generation](std::optional<std::string> error) {
        if (self) {
            self->finishDelivery(sentAt, generation, error);
        }
    });
}

void RedozuMenuBarStatusModel::finishDelivery(Platform::Date sentAt, std::int64_t generation,
                                              const std::optional<std::string>& error)
{
    // A failed delivery leaves the last delivery time as it was, so the next sample may try again
    // without waiting out a new interval.
    if (error) {
        setLastReminderError(*error);
    } else if (remindersEnabled_ && isCurrent(generation)) {
        setLastReminderDeliveredAt(sentAt);
        setLastReminderError(std::nullopt);
        userDefaults_.setDouble(lastReminderDeliveredAtDefaultsKey, sentAt.unixSeconds());
        // Kept at once: a crash before the next save would otherwise repeat the notification.
        static_cast<void>(userDefaults_.synchronize());
    }
    isDeliveringReminder_ = false;
}

std::string RedozuMenuBarStatusModel::notificationIdentifier(const std::vector<RedozuMenuBarReminder>& reminders)
{
    // Joins the kinds in list order: kinds with the raw values a and b give
    // "redozu.menu-bar-reminder.a.b", and an empty list gives the prefix alone. The same kinds in
    // the same order give the same identifier, so a repeat replaces the notification already
    // shown.
    std::string identifier(notificationIdentifierPrefix);
    for (std::size_t index = 0; index < reminders.size(); ++index) {
        if (index > 0) {
            identifier += '.';
        }
        identifier += CleanerCore::rawValue(reminders[index].kind);
    }
    return identifier;
}

void RedozuMenuBarStatusModel::setRemindersEnabled(bool enabled)
{
    // The number is taken at the call and not in the queued step, so a permission answer still
    // awaited by an earlier request is outdated from here on.
    const std::int64_t generation = ++reminderPreferenceGeneration_;
    QMetaObject::invokeMethod(
        this, [this, enabled, generation] { applyRemindersEnabled(enabled, generation); }, Qt::QueuedConnection);
}

void RedozuMenuBarStatusModel::applyRemindersEnabled(bool enabled)
{
    applyRemindersEnabled(enabled, ++reminderPreferenceGeneration_);
}

void RedozuMenuBarStatusModel::applyRemindersEnabled(bool enabled, std::int64_t generation)
{
    // Switching off needs no permission, so it takes effect without asking the scheduler.
    if (!enabled) {
        setRemindersEnabledValue(false);
        setReminderPermissionDenied(false);
        setLastReminderError(std::nullopt);
        storeRemindersEnabled(false);
        return;
    }
    QPointer<RedozuMenuBarStatusModel> self(this);
    reminderScheduler_->requestAuthorization([self, generation](RedozuNotificationAuthorization authorization) {
        if (!self || !self->isCurrent(generation)) {
            return;  // a newer request decides
        }
        // Only a refusal keeps reminders off; with the answer "unavailable" they are switched on
        // and wait for a server.
        if (authorization == RedozuNotificationAuthorization::denied) {
            self->disableRemindersForPermissionDenied();
            return;
        }
        self->setRemindersEnabledValue(true);
        self->setReminderPermissionDenied(false);
        self->setLastReminderError(std::nullopt);
        self->storeRemindersEnabled(true);
        // Uses the sample already shown, so a reminder that is due need not wait for the next
        // poll. This has to follow the switch above, as processReminders sends nothing while
        // remindersEnabled_ is false.
        self->processReminders(self->snapshot_);
    });
}

void RedozuMenuBarStatusModel::refreshReminderAuthorizationStatus()
{
    if (!remindersEnabled_) {
        return;
    }
    // Reads the generation without raising it: this is a check and not a new choice, and a higher
    // number would invalidate a switch request still waiting for its answer.
    const std::int64_t generation = reminderPreferenceGeneration_;
    QPointer<RedozuMenuBarStatusModel> self(this);
    reminderScheduler_->hasAuthorization([self, generation](RedozuNotificationAuthorization authorization) {
        if (!self || !self->remindersEnabled_ || !self->isCurrent(generation)) {
            return;
        }
        switch (authorization) {
        case RedozuNotificationAuthorization::authorized:
            self->setReminderPermissionDenied(false);
            self->setLastReminderError(std::nullopt);
            break;
        case RedozuNotificationAuthorization::denied:
            self->disableRemindersForPermissionDenied();
            break;
        case RedozuNotificationAuthorization::unavailable:
            break;  // no server yet; the next delivery attempt asks again
        }
    });
}

// Shared by each path that learns of a refusal. The "off" is stored but the denied flag is not, so
// after a restart reminders are simply off until they are switched on again.
void RedozuMenuBarStatusModel::disableRemindersForPermissionDenied()
{
    setRemindersEnabledValue(false);
    setReminderPermissionDenied(true);
    setLastReminderError(std::nullopt);
    storeRemindersEnabled(false);
}

void RedozuMenuBarStatusModel::storeRemindersEnabled(bool enabled)
{
    userDefaults_.setBool(remindersEnabledDefaultsKey, enabled);
    // The result is dropped, so the value in memory holds for this run whether or not the write
    // succeeded.
    static_cast<void>(userDefaults_.synchronize());
}

// Like the setters below, stores the value before it signals, so a slot reads the new state, and
// stays silent when nothing changed: two samples in a row with equal reminders emit at most one
// signal.
void RedozuMenuBarStatusModel::setActiveReminders(std::vector<RedozuMenuBarReminder> reminders)
{
    if (reminders != activeReminders_) {
        activeReminders_ = std::move(reminders);
        emit activeRemindersChanged();
    }
}

void RedozuMenuBarStatusModel::setRemindersEnabledValue(bool enabled)
{
    if (enabled != remindersEnabled_) {
        remindersEnabled_ = enabled;
        emit remindersEnabledChanged();
    }
}

void RedozuMenuBarStatusModel::setReminderPermissionDenied(bool denied)
{
    if (denied != reminderPermissionDenied_) {
        reminderPermissionDenied_ = denied;
        emit reminderPermissionDeniedChanged();
    }
}

void RedozuMenuBarStatusModel::setLastReminderDeliveredAt(std::optional<Platform::Date> date)
{
    if (date != lastReminderDeliveredAt_) {
        lastReminderDeliveredAt_ = date;
        emit lastReminderDeliveredAtChanged();
    }
}

void RedozuMenuBarStatusModel::setLastReminderError(std::optional<std::string> error)
{
    // Repeated failures with the same text therefore signal once, until a different error or a
    // cleared one comes between.
    if (error != lastReminderError_) {
        lastReminderError_ = std::move(error);
        emit lastReminderErrorChanged();
    }
}

}  // namespace ZireviDU
