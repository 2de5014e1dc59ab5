#include "ZireviDU/Widgets/Design/NoticeSlot.h"

#include <QBoxLayout>
#include <QChildEvent>
#include <QEvent>

#include <vector>

namespace ZireviDU {

namespace {

// Hidden by its own decision (nothing to say), not only because its parent is.
bool hiddenOnPurpose(const QWidget& widget)
{
    return widget.isHidden() && widget.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// Takes `widget` out of `layout` or a layout nested in it; whether it stood there.
bool takeOut(QLayout& layout, const QWidget& widget)
{
    for (int index = 0; index < layout.count(); ++index) {
        QLayoutItem* item = layout.itemAt(index);
        if (item->widget() == &widget) {
            delete layout.takeAt(index);
            return true;
        }
        if (item->layout() != nullptr && takeOut(*item->layout(), widget)) {
            return true;
        }
    }
    return false;
}

}  // namespace

NoticeSlot::NoticeSlot(QWidget* parent) : QWidget(parent), column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("noticeSlot"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
    hide();
}

NoticeSlot::~NoticeSlot()
{
    for (const Lent& lent : lent_) {
        if (lent.notice != nullptr && lent.home != nullptr && lent.notice->parentWidget() == this) {
            // Hidden with the move, not on purpose: shown again wherever it is placed next.
            lent.notice->setParent(lent.home);
        }
    }
}

void NoticeSlot::insertWidget(int index, QWidget* notice)
{
    const bool hidden = hiddenOnPurpose(*notice);
    if (notice->parentWidget() == this && column_->indexOf(notice) == index) {
        return;
    }
    // Out of the layout it stood in first (here or another slot): a layout takes a widget that
    // another still holds only with a warning.
    if (QWidget* holder = notice->parentWidget(); holder != nullptr && holder->layout() != nullptr) {
        takeOut(*holder->layout(), *notice);
    }
    column_->insertWidget(index, notice);
    notice->setVisible(!hidden);
    notice->installEventFilter(this);
    changed();
}

void NoticeSlot::addWidget(QWidget* notice)
{
    insertWidget(column_->count(), notice);
}

void NoticeSlot::lend(QWidget& notice, QWidget& home)
{
    if (notice.parentWidget() == this) {
        return;
    }
    std::erase_if(lent_, [&](const Lent& lent) { return lent.notice == nullptr || lent.notice == &notice; });
    lent_.push_back({&notice, &home});
    insertWidget(0, &notice);
}

void NoticeSlot::placeIn(QBoxLayout& layout, int index)
{
    if (layout.indexOf(this) == index) {
        return;
    }
    if (parentWidget() != nullptr && parentWidget()->layout() != nullptr) {
        takeOut(*parentWidget()->layout(), *this);
    }
    layout.insertWidget(index, this);
    changed();
}

int NoticeSlot::neededWidth() const
{
    return isHidden() ? 0 : minimumSizeHint().width();
}

NoticeSlot* NoticeSlot::of(QWidget& page)
{
    if (auto* slot = qobject_cast<NoticeSlot*>(&page)) {
        return slot;
    }
    return page.findChild<NoticeSlot*>();
}

bool NoticeSlot::eventFilter(QObject* watched, QEvent* event)
{
    if (watched->parent() == this && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        changed();
    }
    return QWidget::eventFilter(watched, event);
}

void NoticeSlot::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    if (event->type() == QEvent::ChildRemoved) {
        // Taken by another slot: this one may have nothing left to show.
        event->child()->removeEventFilter(this);
        changed();
    }
}

void NoticeSlot::changed()
{
    bool holdsShown = false;
    for (int index = 0; index < column_->count(); ++index) {
        const QWidget* held = column_->itemAt(index)->widget();
        holdsShown = holdsShown || (held != nullptr && held->parentWidget() == this && !hiddenOnPurpose(*held));
    }
    setVisible(holdsShown);
}

}  // namespace ZireviDU
