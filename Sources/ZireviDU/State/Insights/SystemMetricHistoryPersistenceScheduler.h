#pragma once

#include "ZireviDU/State/Foundation/SingleShotTimer.h"
#include "ZireviDU/State/Insights/SystemMetricHistory.h"
#include "ZireviDU/State/Insights/SystemMetricHistoryStore.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>

namespace ZireviDU {

// Puts off writing the metric history so that a sample every few seconds does not mean a
// preferences write every few seconds: a request is written one debounce after it arrived unless
// a newer one replaces it, and while requests keep coming, the first one that arrives a maximum
// deferral or more after the first unsaved one is written at once.
//
// Requests carry a copy of the history and an increasing sequence number; one that is not newer
// than every accepted request is stale and dropped, so an out-of-order request never overwrites
// a newer history. Lives on the thread that created it.
class SystemMetricHistoryPersistenceScheduler final : public QObject {
    Q_OBJECT

public:
    SystemMetricHistoryPersistenceScheduler(SystemMetricHistoryStore store, std::uint64_t debounceNanoseconds,
                                            std::uint64_t maximumDeferredSaveNanoseconds,
                                            std::unique_ptr<SingleShotTimer> timer = nullptr,
                                            MonotonicClock clock = steadyUptimeNanoseconds,
                                            QObject* parent = nullptr);

    void scheduleSave(const SystemMetricHistory& history, std::int64_t sequence);
    // Writes at once, even when the sequence is not newer; the accepted sequence only grows, so
    // requests already on their way with smaller numbers are then dropped.
    void flush(const SystemMetricHistory& history, std::int64_t sequence);

    std::int64_t latestAcceptedSequence() const { return latestAcceptedSequence_; }
    bool hasPendingSave() const { return timer_->isActive(); }

private:
    void saveNow(const SystemMetricHistory& history);

    SystemMetricHistoryStore store_;
    std::uint64_t debounceNanoseconds_;
    std::uint64_t maximumDeferredSaveNanoseconds_;
    std::unique_ptr<SingleShotTimer> timer_;
    MonotonicClock clock_;
    std::int64_t latestAcceptedSequence_ = 0;
    std::optional<std::uint64_t> firstDeferredUptimeNanoseconds_;
};

}  // namespace ZireviDU
