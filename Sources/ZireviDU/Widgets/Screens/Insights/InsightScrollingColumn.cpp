/*
 * Nests the layouts of a scrolling card: the card's own layout holds the scroll area, the scrolled
 * widget's layout holds the notices, and a further column under them is the one callers fill and
 * clear.
 */
#include "ZireviDU/Widgets/Screens/Insights/InsightScrollingColumn.h"

#include "ZireviDU/Widgets/Design/NoticeSlot.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace ZireviDU {

QVBoxLayout* insightScrollingColumn(RedozuCard& card, int margin, int spacing, QWidget*& content)
{
    card.setPadding(QMargins(0, 12, 6, 12));
    auto* outer = new QVBoxLayout(&card);
    auto* scroll = new QScrollArea(&card);
    RedozuScrollArea::makeClear(*scroll);
    outer->addWidget(scroll);
    content = new QWidget(scroll);
    auto* outerColumn = new QVBoxLayout(content);
    outerColumn->setContentsMargins(margin, margin, margin, margin);
    outerColumn->setSpacing(spacing);
    // The page's notices first, kept however often the column below is made again.
    outerColumn->addWidget(new NoticeSlot(content));
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    // The stretch of 1 hands the column the height the notices leave, so a stretch the caller adds
    // at its end has room to take.
    outerColumn->addLayout(column, 1);
    RedozuScrollArea::setClearContent(*scroll, content);
    return column;
}

}  // namespace ZireviDU
