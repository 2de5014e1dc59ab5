#include "RedozuMac/RedozuStallWatch.h"

#include <QCoreApplication>
#include <QEvent>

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

bool RedozuStallWatch::eventFilter(QObject* watched, QEvent* event)
{
    const qint64 now = clock_.nsecsElapsed();
    longestNanoseconds_ = std::max(longestNanoseconds_, now - lastEventNanoseconds_);
    lastEventNanoseconds_ = now;
    if (event->type() == QEvent::Paint && painted_) {
        // Taken first: the call may end the watch.
        auto painted = std::move(painted_);
        painted_ = nullptr;
        painted(clock_.elapsed());
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace RedozuMac
