#include "ZireviDU/Screens/Home/RebuildingPage.h"

#include "ZireviDU/Design/RedozuEnvironment.h"
#include "ZireviDU/Design/RedozuScrollArea.h"

#include <QApplication>
#include <QScrollBar>
#include <QTimer>

namespace ZireviDU {

RebuildingPage::RebuildingPage(QWidget* parent)
    : QScrollArea(parent)
{
    RedozuScrollArea::makeClear(*this);
}

void RebuildingPage::start()
{
    RedozuEnvironment::follow(this, [this] { scheduleRebuild(); });
    rebuildNow();
}

void RebuildingPage::scheduleRebuild()
{
    if (rebuildPending_)
        return;
    rebuildPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (rebuildPending_)
            rebuildNow();
    });
}

void RebuildingPage::rebuildNow()
{
    rebuildPending_ = false;
    const int scrolled = verticalScrollBar()->value();
    QString focusedName;
    if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && isAncestorOf(focused))
        focusedName = focused->objectName();

    QWidget* content = buildContent();
    delete takeWidget();
    RedozuScrollArea::setClearContent(*this, content);

    verticalScrollBar()->setValue(scrolled);
    if (!focusedName.isEmpty()) {
        if (auto* again = content->findChild<QWidget*>(focusedName))
            again->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace ZireviDU
