/*
 * Wraps a page in a scroll area and, while stacked, ties the list and the panel to the viewport's
 * height, so that the page outgrows the view and scrolls; unstacking lifts those limits again.
 */
#include "ZireviDU/Widgets/Design/ListThenPanelScroll.h"

#include "ZireviDU/Widgets/Design/NoticeSlot.h"
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"

#include <QVBoxLayout>

namespace ZireviDU {

ListThenPanelScroll::ListThenPanelScroll(QWidget* page, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("listThenPanelScroll"));
    RedozuScrollArea::makeClear(*this);
    // The page under a place for its notices, which stand here only while the page is stacked.
    auto* content = new QWidget(this);
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
    column_->addWidget(page, 1);
    RedozuScrollArea::setClearContent(*this, content);
}

void ListThenPanelScroll::setStacked(bool stacked, QWidget& list, QWidget& panel)
{
    stacked_ = stacked;
    const int screen = stacked ? viewport()->height() : 0;
    if (list.minimumHeight() != screen) {
        list.setMinimumHeight(screen);
    }
    if (panel.minimumHeight() != screen) {
        panel.setMinimumHeight(screen);
    }
    // The panel is held from both sides, so a viewport 600 high makes it exactly 600, while the
    // list gets only a lower bound here and may grow with its rows.
    panel.setMaximumHeight(stacked ? screen : QWIDGETSIZE_MAX);
}

void ListThenPanelScroll::holdNotices(NoticeSlot& notices)
{
    notices.setContentsMargins(0, 0, 0, 0);
    notices.placeIn(*column_, 0);
}

}  // namespace ZireviDU
