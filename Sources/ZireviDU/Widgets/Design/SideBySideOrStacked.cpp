#include "ZireviDU/Widgets/Design/SideBySideOrStacked.h"

#include <QBoxLayout>
#include <QResizeEvent>
#include <QSpacerItem>

#include <algorithm>

namespace ZireviDU {
namespace {

constexpr char rowWidthProperty[] = "redozuRowWidth";

}  // namespace

SideBySideOrStacked::SideBySideOrStacked(int rowWidth, int spacing, Widths widths, QWidget* parent)
    : QWidget(parent)
    , rowWidth_(rowWidth)
    , widths_(widths)
    , layout_(new QBoxLayout(QBoxLayout::TopToBottom, this))
    , trailing_(new QSpacerItem(0, 0))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(spacing);
    // Takes the width the natural parts leave in the row, so they stay together at the leading edge.
    layout_->addItem(trailing_);
}

void SideBySideOrStacked::addPart(QWidget* part, int stretch, int rowWidth)
{
    part->setProperty(rowWidthProperty, rowWidth);
    layout_->insertWidget(layout_->count() - 1, part, stretch);
    arrange(sideBySide_);
}

int SideBySideOrStacked::requiredRowWidth() const
{
    if (rowWidth_ > 0)
        return rowWidth_;
    // The widget's own margins come on top of the parts.
    int width = contentsMargins().left() + contentsMargins().right();
    int parts = 0;
    for (int index = 0; index < layout_->count(); ++index) {
        if (const QWidget* part = layout_->itemAt(index)->widget()) {
            width += part->sizeHint().width();
            ++parts;
        }
    }
    return width + std::max(parts - 1, 0) * layout_->spacing();
}

QSize SideBySideOrStacked::minimumSizeHint() const
{
    QSize size = QWidget::minimumSizeHint();
    int widest = 0;
    for (int index = 0; index < layout_->count(); ++index) {
        if (const QWidget* part = layout_->itemAt(index)->widget())
            widest = std::max(widest, part->minimumSizeHint().width());
    }
    size.setWidth(widest);
    return size;
}

QSize SideBySideOrStacked::sizeHint() const
{
    // Always the row's width, stacked or not: a hint that followed the arrangement would make a
    // parent that shares its width by hints give another width, and with it another arrangement.
    // A layout that gives widgets their hint then lets the parts stand side by side whenever the
    // room is there.
    QSize size = QWidget::sizeHint();
    size.setWidth(std::max(requiredRowWidth(), minimumSizeHint().width()));
    return size;
}

void SideBySideOrStacked::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if ((event->size().width() >= requiredRowWidth()) != sideBySide_) {
        pendingArrangement_.schedule();
    }
}

bool SideBySideOrStacked::event(QEvent* event)
{
    // A part asks for another size (a new text, language or text size): the row may need
    // another width.
    if (event->type() == QEvent::LayoutRequest) {
        pendingArrangement_.schedule();
    }
    return QWidget::event(event);
}

void SideBySideOrStacked::arrangeForWidth()
{
    const bool sideBySide = width() >= requiredRowWidth();
    if (sideBySide != sideBySide_) {
        arrange(sideBySide);
    }
}

void SideBySideOrStacked::arrange(bool sideBySide)
{
    sideBySide_ = sideBySide;
    layout_->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const bool natural = widths_ == Widths::natural;
    trailing_->changeSize(0, 0, natural && sideBySide ? QSizePolicy::Expanding : QSizePolicy::Minimum,
                          QSizePolicy::Minimum);
    for (int index = 0; index < layout_->count(); ++index) {
        QWidget* part = layout_->itemAt(index)->widget();
        if (part == nullptr)
            continue;
        const int fixed = part->property(rowWidthProperty).toInt();
        if (fixed > 0) {
            part->setMinimumWidth(sideBySide ? fixed : 0);
            part->setMaximumWidth(sideBySide ? fixed : QWIDGETSIZE_MAX);
        }
        if (natural)
            layout_->setAlignment(part, sideBySide ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignLeft);
        else
            layout_->setAlignment(part, sideBySide ? Qt::AlignTop : Qt::Alignment());
    }
    layout_->invalidate();
}

}  // namespace ZireviDU
