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
    if (widget.isVisible()) {
        return false;
    }
    // Behind another page of a window on screen, or anywhere in a window that was shown and is now
    // hidden (closed to the tray): nobody sees it until it is shown again. A window never shown
    // (being built, or drawn offscreen) has none of this.
    const QWidget& window = *widget.window();
    return window.isVisible() || window.testAttribute(Qt::WA_WState_ExplicitShowHide);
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
