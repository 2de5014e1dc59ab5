/*
 * Keeps a set of checkable buttons to a single Tab stop and lets arrow keys walk through them.
 * Each added button is watched in two ways: its toggled signal recomputes which one is the Tab
 * stop, and an event filter turns arrow presses into a focus move plus a click. Unchecking the
 * previous choice is not done here; it is left to the buttons.
 */
#include "ZireviDU/Widgets/Design/ExclusiveChoices.h"

#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace ZireviDU {

namespace {

// The step an arrow key moves by: back for Left and Up, on for Right and Down; 0 for any other
// key or with a modifier held (those keep their own meaning).
int arrowStep(const QKeyEvent& key)
{
    // Arrow keys on the numeric keypad carry KeypadModifier, so it is masked out before testing
    // for held modifiers.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return 0;
    }
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: return -1;
    case Qt::Key_Right:
    case Qt::Key_Down: return 1;
    default: return 0;
    }
}

}  // namespace

ExclusiveChoices::ExclusiveChoices(QWidget& group) : QObject(&group), group_(group) {}

void ExclusiveChoices::add(QAbstractButton* choice)
{
    choice->setCheckable(true);
    RedozuAccessibility::markChoice(choice);
    choice->installEventFilter(this);
    connect(choice, &QAbstractButton::toggled, this, &ExclusiveChoices::followChecked);
    // When destroyed is emitted the button part is already gone, so the pointer is only compared,
    // never dereferenced.
    connect(choice, &QObject::destroyed, this, [this, choice] { std::erase(choices_, choice); });
    choices_.push_back(choice);
    followChecked();
}

void ExclusiveChoices::setHeading(const QString& heading)
{
    RedozuAccessibility::group(&group_, heading);
}

void ExclusiveChoices::followChecked()
{
    const auto checked = std::find_if(choices_.begin(), choices_.end(),
                                      [](const QAbstractButton* choice) { return choice->isChecked(); });
    const QAbstractButton* stop = checked != choices_.end() ? *checked : (choices_.empty() ? nullptr : choices_.front());
    for (QAbstractButton* choice : choices_) {
        // ClickFocus leaves the Tab chain but still accepts setFocus(), which the arrow keys rely
        // on.
        choice->setFocusPolicy(choice == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

QAbstractButton* ExclusiveChoices::neighbour(QAbstractButton* from, int step) const
{
    const auto at = std::find(choices_.begin(), choices_.end(), from);
    if (at == choices_.end()) {
        return nullptr;
    }
    const auto count = static_cast<std::ptrdiff_t>(choices_.size());
    std::ptrdiff_t index = at - choices_.begin();
    for (std::ptrdiff_t tried = 1; tried < count; ++tried) {
        // Adding count before the second modulo keeps the index non-negative: with 3 choices,
        // stepping back from 0 gives (-1 + 3) % 3 = 2.
        index = ((index + step) % count + count) % count;
        QAbstractButton* candidate = choices_[static_cast<std::size_t>(index)];
        if (candidate->isEnabled() && !candidate->isHidden()) {
            return candidate;
        }
    }
    return nullptr;
}

bool ExclusiveChoices::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int step = arrowStep(*static_cast<QKeyEvent*>(event));
        if (step != 0) {
            // Focused, then chosen: a choice may rebuild the page that shows it, group and all.
            if (QPointer<QAbstractButton> next = neighbour(static_cast<QAbstractButton*>(watched), step)) {
                next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                next->click();
            }
            // Consumed even when there is no neighbour, so the button's own arrow handling does
            // not run.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ZireviDU
