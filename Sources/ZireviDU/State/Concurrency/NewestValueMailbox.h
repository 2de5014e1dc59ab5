#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace ZireviDU {

// Carries values from any thread to the main thread, holding only the newest undelivered one: a
// slow main thread sees the latest value, never a backlog. At most one drain is queued on the
// main thread's event loop at a time, however fast values arrive.
//
// Each value carries a stamp given where its order was decided; a value whose stamp is not newer
// than the last one accepted is dropped, so a value that lost a race to the mailbox can never
// replace a newer one. After close() nothing more is accepted; a value already held can still
// be taken.
template <typename T>
class NewestValueMailbox : public std::enable_shared_from_this<NewestValueMailbox<T>> {
public:
    using Consumer = std::function<void(T)>;

    // `consumer` runs on the main thread for each drained value, until detach().
    static std::shared_ptr<NewestValueMailbox> make(Consumer consumer)
    {
        return std::shared_ptr<NewestValueMailbox>(new NewestValueMailbox(std::move(consumer)));
    }

    // Any thread.
    void post(T value, std::uint64_t stamp)
    {
        bool queueDrain = false;
        {
            std::lock_guard lock(mutex_);
            if (closed_ || (lastStamp_ && stamp <= *lastStamp_))
                return;
            lastStamp_ = stamp;
            value_ = std::move(value);
            queueDrain = !drainQueued_;
            drainQueued_ = true;
        }
        if (queueDrain)
            queueDrainOnMainThread();
    }

    // Any thread.
    void close()
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }

    // Main thread: the held value, if any, without waiting for the queued drain.
    std::optional<T> take()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(value_, std::nullopt);
    }

    // Main thread: no value is handed to the consumer any more.
    void detach() { consumer_ = nullptr; }

    // How many drains were queued and not yet run at the busiest moment, over every mailbox.
    static int peakPendingDrains() { return peakPending().load(); }

private:
    explicit NewestValueMailbox(Consumer consumer) : consumer_(std::move(consumer)) {}

    static std::atomic<int>& pendingDrains()
    {
        static std::atomic<int> count{0};
        return count;
    }
    static std::atomic<int>& peakPending()
    {
        static std::atomic<int> peak{0};
        return peak;
    }

    void queueDrainOnMainThread()
    {
        auto* application = QCoreApplication::instance();
        if (!application)
            return;
        const int pending = ++pendingDrains();
        int peak = peakPending().load();
        while (pending > peak && !peakPending().compare_exchange_weak(peak, pending)) {
        }
        std::weak_ptr<NewestValueMailbox> weak = this->shared_from_this();
        QMetaObject::invokeMethod(
            application,
            [weak] {
                --pendingDrains();
                if (auto mailbox = weak.lock())
                    mailbox->drain();
            },
            Qt::QueuedConnection);
    }

    void drain()
    {
        std::optional<T> value;
        {
            std::lock_guard lock(mutex_);
            drainQueued_ = false;
            value = std::exchange(value_, std::nullopt);
        }
        if (value && consumer_)
            consumer_(std::move(*value));
    }

    std::mutex mutex_;
    std::optional<T> value_;
    std::optional<std::uint64_t> lastStamp_;
    bool drainQueued_ = false;
    bool closed_ = false;
    Consumer consumer_;  // main thread only
};

}  // namespace ZireviDU
