/*
 * Fits a card with a frameless, vertically scrolling area and returns the column layout to fill,
 * passing the widget that holds it back through `content`. Qt parentage makes the card the owner
 * of it all.
 */
#include "ZireviDU/Screens/Insights/InsightScrollingColumn.h"

#include "ZireviDU/Design/RedozuCard.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace ZireviDU {

QVBoxLayout* insightScrollingColumn(RedozuCard& card, int margin, int spacing, QWidget*& content)
{
    card.setPadding(QMargins(0, 12, 6, 12));
    // The card must not have a layout yet, since Qt does not install a second one on a widget.
    auto* outer = new QVBoxLayout(&card);
    auto* scroll = new QScrollArea(&card);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    // This margin belongs to the scrolled column, so it moves with the content.
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(spacing);
    scroll->setWidget(content);
    content->setAutoFillBackground(false);  // setWidget() turned it on
    return column;
}

}  // namespace ZireviDU
