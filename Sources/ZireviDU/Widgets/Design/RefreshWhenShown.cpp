#include "ZireviDU/Widgets/Design/RefreshWhenShown.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace ZireviDU {

RefreshWhenShown::RefreshWhenShown(QWidget* widget, std::function<void()> refresh)
    : QObject(widget)
    , widget_(widget)
    , refresh_(std::move(refresh))
{
    widget_->installEventFilter(this);
}

bool RefreshWhenShown::heldBack(const QWidget& widget)
{
    return !widget.isVisible() && widget.window()->isVisible();
}

void RefreshWhenShown::request()
{
    if (heldBack(*widget_)) {
        markStale();
        return;
    }
    stale_ = false;
    refresh_();
}

bool RefreshWhenShown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget_ && event->type() == QEvent::Show && stale_) {
        stale_ = false;
        refresh_();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ZireviDU
