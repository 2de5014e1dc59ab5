#include "ZireviDU/Widgets/Frame/FocusKeeper.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace ZireviDU {

namespace {

// A control Qt took the focus from because it can no longer hold it.
bool wentAway(const QWidget* control)
{
    return control != nullptr && (!control->isVisible() || !control->isEnabled());
}

bool canHoldFocus(const QWidget* control)
{
    return control != nullptr && control->isVisible() && control->isEnabled();
}

}  // namespace

FocusKeeper::FocusKeeper(QWidget& window, QWidget& rest) : QObject(&window), window_(window), rest_(rest)
{
    connect(qApp, &QApplication::focusChanged, this, &FocusKeeper::focusChanged);
}

bool FocusKeeper::inWindow(const QWidget* widget) const
{
    return widget != nullptr && widget->window() == &window_;
}

bool FocusKeeper::isResting() const
{
    QWidget* focused = QApplication::focusWidget();
    return focused == nullptr || focused == &rest_ || !inWindow(focused);
}

void FocusKeeper::focusChanged(QWidget* old, QWidget* now)
{
    if (moving_ || !inWindow(now)) {
        return;
    }
    // Coming back from another window (a confirmation), the window's focus was on `last_`.
    QWidget* from = inWindow(old) ? old : last_.data();
    if (from != nullptr && from != now && wentAway(from)) {
        // The first control of a run of such moves is where the person acted.
        if (held_ == nullptr) {
            hold(from);
        }
        if (canHoldFocus(held_)) {
            giveBack();
        } else if (now != &rest_) {
            rest();
        }
    } else if (from != &rest_ && now != &rest_) {
        // From its resting place the focus may go to what the change opened; the held control
        // still gets it back when that goes away in turn. Anything else is the person's own move.
        release();
    }
    last_ = QApplication::focusWidget();
}

void FocusKeeper::hold(QWidget* control)
{
    release();
    held_ = control;
    held_->installEventFilter(this);
}

void FocusKeeper::release()
{
    if (held_ != nullptr) {
        held_->removeEventFilter(this);
    }
    held_ = nullptr;
}

void FocusKeeper::rest()
{
    moving_ = true;
    rest_.setFocus(Qt::OtherFocusReason);
    moving_ = false;
    last_ = &rest_;
}

void FocusKeeper::giveBack()
{
    QPointer<QWidget> control = held_;
    release();
    moving_ = true;
    control->setFocus(Qt::OtherFocusReason);
    moving_ = false;
    last_ = control;
}

bool FocusKeeper::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == held_ && (type == QEvent::EnabledChange || type == QEvent::Show) && canHoldFocus(held_) &&
        isResting()) {
        giveBack();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ZireviDU
