/*
 * Switches a single box layout between row and column as the widget's width crosses rowWidth_.
 * Adding a part and resizing both end in arrange(), which reapplies direction, widths and
 * alignment to the parts.
 */
#include "ZireviDU/Screens/Home/SideBySideOrStacked.h"

#include <QBoxLayout>
#include <QResizeEvent>

namespace ZireviDU {
namespace {

// The fixed width travels on the part itself, so there is no separate list to keep in step with
// the layout.
constexpr char rowWidthProperty[] = "redozuRowWidth";

}  // namespace

SideBySideOrStacked::SideBySideOrStacked(int rowWidth, int spacing, QWidget* parent)
    : QWidget(parent)
    , rowWidth_(rowWidth)
    , layout_(new QBoxLayout(QBoxLayout::TopToBottom, this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(spacing);
}

void SideBySideOrStacked::addPart(QWidget* part, int stretch, int rowWidth)
{
    part->setProperty(rowWidthProperty, rowWidth);
    layout_->addWidget(part, stretch, Qt::AlignTop);
    arrange(sideBySide_);
}

void SideBySideOrStacked::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The limit is inclusive: with a rowWidth_ of 600, a width of 600 gives a row and 599 a stack.
    arrange(event->size().width() >= rowWidth_);
}

void SideBySideOrStacked::arrange(bool sideBySide)
{
    sideBySide_ = sideBySide;
    layout_->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (int index = 0; index < layout_->count(); ++index) {
        QWidget* part = layout_->itemAt(index)->widget();
        const int fixed = part->property(rowWidthProperty).toInt();
        // Zero means no fixed width, and such a part keeps its own limits. For the others, equal
        // minimum and maximum pin the width in a row, and stacking lifts both.
        if (fixed > 0) {
            part->setMinimumWidth(sideBySide ? fixed : 0);
            part->setMaximumWidth(sideBySide ? fixed : QWIDGETSIZE_MAX);
        }
        // With no alignment a stacked part fills the full width; in a row, top alignment keeps
        // shorter parts from being centred or stretched.
        layout_->setAlignment(part, sideBySide ? Qt::AlignTop : Qt::Alignment());
    }
}

}  // namespace ZireviDU
