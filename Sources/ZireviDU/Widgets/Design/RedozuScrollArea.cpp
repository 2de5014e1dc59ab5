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
    // Not a focus stop of its own: Tab goes to the controls inside, and the area scrolls each
    // one into view as it takes focus. A nameless stop would only make a screen reader say
    // "scroll pane".
    area.setFocusPolicy(Qt::NoFocus);
}

void setClearContent(QScrollArea& area, QWidget* content)
{
    area.setWidget(content);
    content->setAutoFillBackground(false);
}

}  // namespace ZireviDU::RedozuScrollArea
