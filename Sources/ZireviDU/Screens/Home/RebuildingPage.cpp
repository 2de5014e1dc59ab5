/*
 * A scroll area that replaces its whole content when the environment changes, carrying the scroll
 * position and keyboard focus across. The constructor builds nothing: start() subscribes to
 * changes and makes the first build, and later changes go through scheduleRebuild().
 */
#include "ZireviDU/Screens/Home/RebuildingPage.h"

#include "ZireviDU/Design/RedozuEnvironment.h"

#include <QApplication>
#include <QScrollBar>

namespace ZireviDU {

RebuildingPage::RebuildingPage(QWidget* parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
}

void RebuildingPage::start()
{
    RedozuEnvironment::follow(this, [this] { scheduleRebuild(); });
    rebuildNow();
}

void RebuildingPage::scheduleRebuild()
{
    pendingRebuild_.schedule();
}

void RebuildingPage::rebuildNow()
{
    pendingRebuild_.settle();
    const int scrolled = verticalScrollBar()->value();
    // Focus is remembered by object name because the widget itself is about to be deleted; a
    // focused widget without a name loses focus.
    QString focusedName;
    if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && isAncestorOf(focused))
        focusedName = focused->objectName();

    QWidget* content = buildContent();
    content->setAutoFillBackground(false);
    // takeWidget() hands ownership back, so the old content must be deleted here. On the first
    // build it returns null, which delete accepts.
    delete takeWidget();
    setWidget(content);

    verticalScrollBar()->setValue(scrolled);
    if (!focusedName.isEmpty()) {
        if (auto* again = content->findChild<QWidget*>(focusedName))
            again->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace ZireviDU
