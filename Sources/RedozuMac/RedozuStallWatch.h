#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

namespace RedozuMac {

// Watches the main thread for the test hooks: the longest time between two events it delivered
// (a repaint, a timer, input, a queued call). A timer of its own keeps events coming while the
// thread is idle, so a long gap means the thread was busy and the window could neither repaint
// nor answer. Adds nothing a user can reach.
class RedozuStallWatch final : public QObject {
public:
    explicit RedozuStallWatch(QObject* parent = nullptr);
    ~RedozuStallWatch() override;

    qint64 elapsedMilliseconds() const { return clock_.elapsed(); }
    qint64 longestStallMilliseconds() const { return longestNanoseconds_ / 1000000; }
    // `painted` runs once, at the next paint of any widget after now, with the time since the
    // watch started.
    void atNextPaint(std::function<void(qint64 elapsedMilliseconds)> painted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer clock_;
    QTimer tick_;
    qint64 lastEventNanoseconds_ = 0;
    qint64 longestNanoseconds_ = 0;
    std::function<void(qint64)> painted_;
};

}  // namespace RedozuMac
