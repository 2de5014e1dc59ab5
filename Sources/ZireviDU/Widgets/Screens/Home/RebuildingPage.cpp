#include "ZireviDU/Widgets/Screens/Home/RebuildingPage.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"

#include <QApplication>
#include <QScrollBar>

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
    if (RefreshWhenShown::heldBack(*this)) {
        rebuildWhenShown_->markStale();
        return;
    }
    pendingRebuild_.schedule();
}

void RebuildingPage::rebuildNow()
{
    pendingRebuild_.settle();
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
