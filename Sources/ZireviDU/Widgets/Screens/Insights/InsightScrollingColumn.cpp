#include "ZireviDU/Widgets/Screens/Insights/InsightScrollingColumn.h"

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
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(spacing);
    RedozuScrollArea::setClearContent(*scroll, content);
    return column;
}

}  // namespace ZireviDU
