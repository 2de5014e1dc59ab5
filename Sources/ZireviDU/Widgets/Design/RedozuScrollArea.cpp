#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"

#include <QScrollArea>

namespace ZireviDU::RedozuScrollArea {

void makeClear(QScrollArea& area)
{
    area.setWidgetResizable(true);
    area.setFrameShape(QFrame::NoFrame);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setAutoFillBackground(false);
    area.viewport()->setAutoFillBackground(false);
}

void setClearContent(QScrollArea& area, QWidget* content)
{
    area.setWidget(content);
    content->setAutoFillBackground(false);
}

}  // namespace ZireviDU::RedozuScrollArea
