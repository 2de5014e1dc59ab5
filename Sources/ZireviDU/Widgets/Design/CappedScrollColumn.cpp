#include "ZireviDU/Widgets/Design/CappedScrollColumn.h"

#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace ZireviDU {

namespace {

// However little room the parent has, this much of the column stays in view.
constexpr int leastShownHeight = 96;

}  // namespace

CappedScrollColumn::CappedScrollColumn(double share, QWidget* parent) : QScrollArea(parent), share_(share)
{
    RedozuScrollArea::makeClear(*this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* host = new QWidget(this);
    column_ = new QVBoxLayout(host);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
    RedozuScrollArea::setClearContent(*this, host);
    // The parent's height sets the cap.
    if (parent != nullptr) {
        parent->installEventFilter(this);
    }
    hide();
}

void CappedScrollColumn::insertWidget(int index, QWidget* widget)
{
    column_->insertWidget(index, widget);
    widget->installEventFilter(this);
    changed();
}

void CappedScrollColumn::addWidget(QWidget* widget)
{
    insertWidget(column_->count(), widget);
}

void CappedScrollColumn::removeWidget(QWidget* widget)
{
    column_->removeWidget(widget);
    widget->removeEventFilter(this);
    widget->hide();
    changed();
}

void CappedScrollColumn::changed()
{
    bool holdsShown = false;
    for (int index = 0; index < column_->count(); ++index) {
        // A widget just added shows once the layout shows it; only one hidden on purpose is not.
        const QWidget* held = column_->itemAt(index)->widget();
        holdsShown = holdsShown || (held != nullptr && !(held->isHidden() && held->testAttribute(Qt::WA_WState_ExplicitShowHide)));
    }
    setVisible(holdsShown);
    updateGeometry();
}

int CappedScrollColumn::contentHeight() const
{
    const QWidget* content = widget();
    const int width = viewport()->width();
    return content->hasHeightForWidth() && width > 0 ? content->heightForWidth(width) : content->sizeHint().height();
}

int CappedScrollColumn::cap() const
{
    const QWidget* parent = parentWidget();
    return parent != nullptr && parent->height() > 0 ? static_cast<int>(parent->height() * share_) : QWIDGETSIZE_MAX;
}

QSize CappedScrollColumn::sizeHint() const
{
    return {QScrollArea::sizeHint().width(), std::min(contentHeight(), std::max(cap(), leastShownHeight))};
}

QSize CappedScrollColumn::minimumSizeHint() const
{
    // Up to the cap the notices take what they need: the content below gives way, scrolling.
    return {0, sizeHint().height()};
}

void CappedScrollColumn::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // The texts wrap to the new width: their height, and so the column's, follows it.
    if (event->size().width() != event->oldSize().width()) {
        updateGeometry();
    }
}

bool CappedScrollColumn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        updateGeometry();
    } else if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
    } else if (watched != widget() && watched != parentWidget() &&
               (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        changed();  // a widget it holds came or went
    }
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace ZireviDU
