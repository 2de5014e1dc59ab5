/*
 * Thins out scan progress before it reaches the sink. submit passes a value on at once or keeps it
 * as the latest delayed one, and a scheduled task publishes what is kept when the interval ends.
 * The sink is called after lock_ is released; stamps are taken under the lock and so number the
 * values in the order they were chosen.
 */
#include "ZireviDU/State/Cleanup/ScanProgressCoalescer.h"

#include <chrono>

namespace ZireviDU {

using CleanerCore::StorageScanProgress;

std::shared_ptr<ScanProgressCoalescer> ScanProgressCoalescer::make(std::shared_ptr<ScanProgressSink> sink, Clock clock,
                                                                   std::shared_ptr<DelayScheduler> scheduler)
{
    return std::shared_ptr<ScanProgressCoalescer>(
        new ScanProgressCoalescer(std::move(sink), std::move(clock), std::move(scheduler)));
}

ScanProgressCoalescer::ScanProgressCoalescer(std::shared_ptr<ScanProgressSink> sink, Clock clock,
                                             std::shared_ptr<DelayScheduler> scheduler)
    : sink_(std::move(sink)), clock_(std::move(clock)), scheduler_(std::move(scheduler))
{
}

std::uint64_t ScanProgressCoalescer::monotonicNanoseconds()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

void ScanProgressCoalescer::submit(const StorageScanProgress& progress)
{
    if (auto value = progressToPublishOrSchedule(progress))
        sink_->yield(value->progress, value->stamp);
}

std::optional<ScanProgressCoalescer::Stamped>
ScanProgressCoalescer::progressToPublishOrSchedule(const StorageScanProgress& progress)
{
    std::lock_guard lock(lock_);
    if (isFinished_)
        return std::nullopt;
    const std::uint64_t now = clock_();
    // Completion, the first value and a clock reading not later than the last one go straight
    // through. The now > *lastPublishedAt_ test also keeps the unsigned subtraction from wrapping.
    const bool heldBack = progress.fractionCompleted < 1.0 && lastPublishedAt_ && now > *lastPublishedAt_ &&
                          now - *lastPublishedAt_ < minimumIntervalNanoseconds;
    if (heldBack) {
        latestDelayedProgress_ = progress;
        if (!scheduledTask_)
            scheduleDelayedPublicationLocked(now);
        return std::nullopt;
    }
    latestDelayedProgress_.reset();
    cancelScheduledLocked();
    lastPublishedAt_ = now;
    return Stamped{progress, nextStamp_++};
}

// Called with lock_ held and lastPublishedAt_ set. A last publication at 1000 ms and a now of 1030
// ms give a delay of 80 - 30 = 50 ms. The scheduler must run the task after schedule has returned,
// as the task takes lock_ itself and clears scheduledTask_.
void ScanProgressCoalescer::scheduleDelayedPublicationLocked(std::uint64_t now)
{
    // The delayed value falls 80 ms after the last one passed on.
    const std::uint64_t delay = minimumIntervalNanoseconds - (now - *lastPublishedAt_);
    // With a weak reference a waiting task neither keeps the coalescer alive nor touches a
    // destroyed one.
    std::weak_ptr<ScanProgressCoalescer> weak = weak_from_this();
    scheduledTask_ = scheduler_->schedule(delay, [weak] {
        if (auto coalescer = weak.lock())
            coalescer->publishLatestDelayedProgress();
    });
}

void ScanProgressCoalescer::cancelScheduledLocked()
{
    if (scheduledTask_)
        scheduler_->cancel(*scheduledTask_);
    scheduledTask_.reset();
}

void ScanProgressCoalescer::publishLatestDelayedProgress()
{
    std::optional<Stamped> value;
    {
        std::lock_guard lock(lock_);
        if (isFinished_)
            return;
        scheduledTask_.reset();
        // Nothing is left here when a direct publication overtook a task too late to cancel.
        if (latestDelayedProgress_) {
            lastPublishedAt_ = clock_();
            value = Stamped{*latestDelayedProgress_, nextStamp_++};
            latestDelayedProgress_.reset();
        }
    }
    if (value)
        sink_->yield(value->progress, value->stamp);
}

void ScanProgressCoalescer::finish(bool publishingPendingProgress)
{
    std::optional<Stamped> pending;
    {
        std::lock_guard lock(lock_);
        if (isFinished_)
            return;
        // Set in the same locked step that takes the pending value, so a task that wakes later
        // returns early and cannot publish it twice.
        isFinished_ = true;
        if (publishingPendingProgress && latestDelayedProgress_)
            pending = Stamped{*latestDelayedProgress_, nextStamp_++};
        latestDelayedProgress_.reset();
        cancelScheduledLocked();
    }
    if (pending)
        sink_->yield(pending->progress, pending->stamp);
    sink_->finish();
}

}  // namespace ZireviDU
