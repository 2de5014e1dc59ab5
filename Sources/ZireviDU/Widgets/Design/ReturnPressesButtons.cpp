/*
 * An event filter on the application sees key presses before their receiver does, and `pressFor()`
 * decides whether one becomes a click; returning true stops the event there. `install()` needs the
 * QApplication to exist, as the filter is installed on it and becomes its child.
 */
#include "ZireviDU/Widgets/Design/ReturnPressesButtons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

namespace ZireviDU::ReturnPressesButtons {

namespace {

class ReturnFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return pressFor(watched, event); }
};

bool isReturn(const QKeyEvent& key)
{
    // Enter on the number pad carries the keypad modifier, so that one is masked out; Ctrl+Return
    // or Shift+Return still does not count.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

}  // namespace

bool pressFor(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !receiver->isWidgetType()) {
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    auto* button = qobject_cast<QAbstractButton*>(receiver);
    if (button == nullptr || !isReturn(key) || qobject_cast<QDialog*>(button->window()) != nullptr ||
        !button->isEnabled() || !button->isVisible()) {
        return false;
    }
    // Held down, the key presses once, as Space does.
    if (!key.isAutoRepeat()) {
        button->animateClick();
    }
    // A repeat is consumed as well, so the button never receives it.
    return true;
}

void install()
{
    static ReturnFilter* const filter = [] {
        auto* made = new ReturnFilter(qApp);
        qApp->installEventFilter(made);
        return made;
    }();
    (void)filter;
}

}  // namespace ZireviDU::ReturnPressesButtons
