/*
 * Collects bursts of save requests into fewer writes of the metric history. scheduleSave replaces
 * the waiting request and restarts the debounce, or writes at once when saves have been put off
 * too long; flush writes without waiting. Both end in saveNow, which closes the current deferral
 * window.
 */
#include "ZireviDU/State/Insights/SystemMetricHistoryPersistenceScheduler.h"

#include <chrono>

namespace ZireviDU {

SystemMetricHistoryPersistenceScheduler::SystemMetricHistoryPersistenceScheduler(
    SystemMetricHistoryStore store, std::uint64_t debounceNanoseconds, std::uint64_t maximumDeferredSaveNanoseconds,
    std::unique_ptr<SingleShotTimer> timer, MonotonicClock clock, QObject* parent)
    : QObject(parent),
      store_(std::move(store)),
      debounceNanoseconds_(debounceNanoseconds),
      maximumDeferredSaveNanoseconds_(maximumDeferredSaveNanoseconds),
      timer_(timer ? std::move(timer) : std::make_unique<QtSingleShotTimer>()),
      clock_(std::move(clock))
{
}

void SystemMetricHistoryPersistenceScheduler::scheduleSave(const SystemMetricHistory& history, std::int64_t sequence)
{
    if (latestAcceptedSequence_ >= sequence)
        return;
    latestAcceptedSequence_ = sequence;
    const auto now = clock_();
    if (!firstDeferredUptimeNanoseconds_)
        firstDeferredUptimeNanoseconds_ = now;
    timer_->stop();
    // A clock that went backwards counts as no time passed.
    const auto deferred = now > *firstDeferredUptimeNanoseconds_ ? now - *firstDeferredUptimeNanoseconds_ : 0;
    // A maximum of 0 turns this limit off. With a maximum of 30 and a first unsaved request at
    // 100, one at 125 restarts the debounce and one at 130 is written here.
    if (maximumDeferredSaveNanoseconds_ != 0 && deferred >= maximumDeferredSaveNanoseconds_) {
        saveNow(history);
        return;
    }
    timer_->start(std::chrono::nanoseconds(debounceNanoseconds_), [this, history, sequence] {
        if (sequence == latestAcceptedSequence_)
            saveNow(history);
    });
}

void SystemMetricHistoryPersistenceScheduler::flush(const SystemMetricHistory& history, std::int64_t sequence)
{
    latestAcceptedSequence_ = std::max(latestAcceptedSequence_, sequence);
    saveNow(history);
}

void SystemMetricHistoryPersistenceScheduler::saveNow(const SystemMetricHistory& history)
{
    timer_->stop();
    // The next request then opens a window of its own.
    firstDeferredUptimeNanoseconds_.reset();
    store_.save(history);
}

}  // namespace ZireviDU
