#pragma once

#include "CleanerCore/Scanning/StorageScanProgress.h"
#include "ZireviDU/State/Concurrency/DelayScheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace ZireviDU {

// Where a coalescer passes scan progress on (the scan's progress mailbox).
class ScanProgressSink {
public:
    virtual ~ScanProgressSink() = default;
    // Called outside the coalescer's lock; `stamp` grows with each value passed on.
    virtual void yield(const CleanerCore::StorageScanProgress& progress, std::uint64_t stamp) = 0;
    virtual void finish() = 0;
};

// Stands between a scanner's progress handler and the screen: passes a value on at once when at
// least 80 ms passed since the last one it passed on, holds sooner values back and passes the
// newest held one on when the 80 ms are up, passes every final value (fraction 1) on at once, and
// at the end either passes the held value on or drops it. One coalescer serves one scan; submit()
// may come from the scanning thread while finish() comes from the main thread.
class ScanProgressCoalescer : public std::enable_shared_from_this<ScanProgressCoalescer> {
public:
    // Monotonic nanoseconds.
    using Clock = std::function<std::uint64_t()>;

    static constexpr std::uint64_t minimumIntervalNanoseconds = 80'000'000;

    static std::shared_ptr<ScanProgressCoalescer> make(std::shared_ptr<ScanProgressSink> sink, Clock clock,
                                                       std::shared_ptr<DelayScheduler> scheduler);
    // The steady clock in nanoseconds.
    static std::uint64_t monotonicNanoseconds();

    void submit(const CleanerCore::StorageScanProgress& progress);
    // Ends the stream, passing the held-back value on first when `publishingPendingProgress`. A
    // second call does nothing.
    void finish(bool publishingPendingProgress);

private:
    struct Stamped {
        CleanerCore::StorageScanProgress progress;
        std::uint64_t stamp = 0;
    };

    ScanProgressCoalescer(std::shared_ptr<ScanProgressSink> sink, Clock clock,
                          std::shared_ptr<DelayScheduler> scheduler);

    std::optional<Stamped> progressToPublishOrSchedule(const CleanerCore::StorageScanProgress& progress);
    void scheduleDelayedPublicationLocked(std::uint64_t now);
    void cancelScheduledLocked();
    void publishLatestDelayedProgress();

    std::shared_ptr<ScanProgressSink> sink_;
    Clock clock_;
    std::shared_ptr<DelayScheduler> scheduler_;

    std::mutex lock_;  // guards everything below
    std::optional<CleanerCore::StorageScanProgress> latestDelayedProgress_;
    std::optional<std::uint64_t> lastPublishedAt_;
    std::optional<DelayScheduler::Ticket> scheduledTask_;
    bool isFinished_ = false;
    // The order in which values were decided, handed to the sink with each value.
    std::uint64_t nextStamp_ = 1;
};

}  // namespace ZireviDU
