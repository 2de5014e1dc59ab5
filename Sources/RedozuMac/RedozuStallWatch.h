#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

namespace RedozuMac {

// Watches the main thread for the test hooks: the longest time between two turns of its event
// loop. A timer of its own ticks every few milliseconds, and a timer is only ever delivered by the
// loop itself, so the longest time between two ticks is the longest the thread was busy and the
// window could neither repaint nor answer; events sent from inside a long piece of work do not cut
// it short. The first event delivered after the tick that began that gap names the work that held
// it. Adds nothing a user can reach.
class RedozuStallWatch final : public QObject {
public:
    explicit RedozuStallWatch(QObject* parent = nullptr);
    ~RedozuStallWatch() override;

    qint64 elapsedMilliseconds() const { return clock_.elapsed(); }
    qint64 longestStallMilliseconds() const { return longest_.nanoseconds / 1000000; }
    // "<receiver class>:<event type>" of the first event delivered in the longest gap, and when the
    // gap began (milliseconds since the watch started).
    QByteArray longestStallBeganWith() const { return longest_.beganWith; }
    qint64 longestStallStartedAt() const { return longest_.startedAtNanoseconds / 1000000; }
    // How many paints the watch saw, and the longest time between two of them once the first came.
    int paints() const { return paints_; }
    qint64 longestPaintGapMilliseconds() const { return longestPaintGapNanoseconds_ / 1000000; }
    // `painted` runs once, at the next paint of any widget after now, with the time since the
    // watch started.
    void atNextPaint(std::function<void(qint64 elapsedMilliseconds)> painted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Delivery {
        const char* receiverClass = nullptr;  // static, from the receiver's meta-object
        int type = 0;
    };
    struct Gap {
        qint64 nanoseconds = 0;
        qint64 startedAtNanoseconds = 0;
        QByteArray beganWith;
    };

    static QByteArray describe(const Delivery& delivery);
    void ticked(qint64 now);
    void painted(qint64 now);

    QElapsedTimer clock_;
    QTimer tick_;
    qint64 lastTickNanoseconds_ = 0;
    Delivery firstSinceTick_;
    Gap longest_;
    int paints_ = 0;
    qint64 lastPaintNanoseconds_ = -1;
    qint64 longestPaintGapNanoseconds_ = 0;
    std::function<void(qint64)> painted_;
};

}  // namespace RedozuMac
