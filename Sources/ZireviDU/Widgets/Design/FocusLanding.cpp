/*
 * Tests whether a window's focus is usable, moves it to a chosen widget, and picks a substitute
 * when a control cannot take it.
 */
#include "ZireviDU/Widgets/Design/FocusLanding.h"

#include "ZireviDU/Widgets/Design/ReadingOrder.h"
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"

#include <QWidget>

namespace ZireviDU::FocusLanding {

bool isLost(const QWidget& window)
{
    const QWidget* focused = window.focusWidget();
    // isVisible() needs every ancestor shown too, so the focus of a window that is itself hidden
    // counts as lost.
    return focused == nullptr || !focused->isVisible() || !focused->isEnabled() || focused->focusPolicy() == Qt::NoFocus;
}

void land(QWidget& target)
{
    if (target.focusPolicy() == Qt::NoFocus) {
        target.setFocusPolicy(Qt::ClickFocus);
    }
    target.setFocus(Qt::OtherFocusReason);
    RedozuScrollArea::revealInScrollAreas(target);
}

QWidget* controlOrNext(QWidget& window, QWidget* control)
{
    if (control == nullptr) {
        return nullptr;
    }
    // A usable control that sits in another window is not returned; the search in this window
    // decides instead.
    if (control->window() == &window && control->isVisible() && control->isEnabled() &&
        control->focusPolicy() != Qt::NoFocus) {
        return control;
    }
    return ReadingOrder::nextTabStop(window, control, true);
}

}  // namespace ZireviDU::FocusLanding
