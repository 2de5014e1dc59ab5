#include "ZireviDU/Widgets/Design/ListThenPanelScroll.h"

#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"

namespace ZireviDU {

ListThenPanelScroll::ListThenPanelScroll(QWidget* page, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("listThenPanelScroll"));
    RedozuScrollArea::makeClear(*this);
    RedozuScrollArea::setClearContent(*this, page);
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
    panel.setMaximumHeight(stacked ? screen : QWIDGETSIZE_MAX);
}

}  // namespace ZireviDU
