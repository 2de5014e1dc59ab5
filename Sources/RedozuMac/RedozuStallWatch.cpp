/*
 * Times the main thread by stamping events in an event filter on the whole application.
 * eventFilter hands one stamp to ticked, which closes the gap since the last timer tick, and to
 * painted, which counts paints. The clock must start before the filter goes in, since the filter
 * reads it.
 */
#include "RedozuMac/RedozuStallWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaEnum>

#include <algorithm>

namespace RedozuMac {

namespace {

// Well under a frame: an idle thread never looks stalled.
constexpr int tickMilliseconds = 4;

}  // namespace

RedozuStallWatch::RedozuStallWatch(QObject* parent) : QObject(parent)
{
    clock_.start();
    QCoreApplication::instance()->installEventFilter(this);
    tick_.setTimerType(Qt::PreciseTimer);
    tick_.setInterval(tickMilliseconds);
    tick_.start();
}

RedozuStallWatch::~RedozuStallWatch()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void RedozuStallWatch::atNextPaint(std::function<void(qint64)> painted)
{
    painted_ = std::move(painted);
}

QByteArray RedozuStallWatch::describe(const Delivery& delivery)
{
    if (delivery.receiverClass == nullptr)
        return "nothing";
    // Null for a type number the enum has no name for; the digits are written then.
    const char* type = QMetaEnum::fromType<QEvent::Type>().valueToKey(delivery.type);
    return QByteArray(delivery.receiverClass) + ':' + (type != nullptr ? QByteArray(type) : QByteArray::number(delivery.type));
}

void RedozuStallWatch::ticked(qint64 now)
{
    // The last tick starts at 0, so the first gap runs from the clock's start. Ticks at 10 ms and
    // 250 ms make a gap of 240 ms that began at 10; an equally long later one does not replace it.
    if (now - lastTickNanoseconds_ > longest_.nanoseconds)
        longest_ = {now - lastTickNanoseconds_, lastTickNanoseconds_, describe(firstSinceTick_)};
    lastTickNanoseconds_ = now;
    firstSinceTick_ = {};
}

void RedozuStallWatch::painted(qint64 now)
{
    if (lastPaintNanoseconds_ >= 0)
        longestPaintGapNanoseconds_ = std::max(longestPaintGapNanoseconds_, now - lastPaintNanoseconds_);
    lastPaintNanoseconds_ = now;
    ++paints_;
    if (painted_) {
        // Taken first: the call may end the watch.
        auto painted = std::move(painted_);
        // Cleared before the call, so the callback can ask for another paint.
        painted_ = nullptr;
        painted(clock_.elapsed());
    }
}

bool RedozuStallWatch::eventFilter(QObject* watched, QEvent* event)
{
    const qint64 now = clock_.nsecsElapsed();
    if (watched == &tick_ && event->type() == QEvent::Timer) {
        ticked(now);
    } else if (firstSinceTick_.receiverClass == nullptr) {
        firstSinceTick_ = {watched->metaObject()->className(), static_cast<int>(event->type())};
    }
    if (event->type() == QEvent::Paint)
        painted(now);
    return QObject::eventFilter(watched, event);
}

}  // namespace RedozuMac
