/*
 * Swaps a page's content under a lasting notice slot. Changes in the environment and the connected
 * signals lead to scheduleRebuild(), which either marks a held-back page stale or queues one call
 * of rebuildNow(); a change of text size alone can skip this. start() begins following the
 * environment and builds the first content.
 */
#include "ZireviDU/Widgets/Screens/Home/RebuildingPage.h"

#include "ZireviDU/Widgets/Design/NoticeSlot.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"

#include <QApplication>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ZireviDU {

RebuildingPage::RebuildingPage(QWidget* parent)
    : QScrollArea(parent)
{
    RedozuScrollArea::makeClear(*this);
    // The content made afresh stands under the notices, which stay through every rebuild.
    auto* host = new QWidget(this);
    column_ = new QVBoxLayout(host);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(14);
    column_->addWidget(new NoticeSlot(host));
    RedozuScrollArea::setClearContent(*this, host);
}

void RebuildingPage::start()
{
    RedozuEnvironment::follow(this, [this] { environmentChanged(); });
    rebuildNow();
}

RebuildingPage::BuiltFor RebuildingPage::BuiltFor::current()
{
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    return {environment.language(), environment.appearanceMode(), environment.systemColorScheme()};
}

void RebuildingPage::environmentChanged()
{
    // builtFor_ is empty before the first build and then equals nothing, so that case goes on to a
    // rebuild.
    if (keepsThroughTextSize_ && builtFor_ == BuiltFor::current()) {
        keepFocusInView();
        return;
    }
    scheduleRebuild();
}

void RebuildingPage::keepFocusInView()
{
    // Its texts grow or shrink around it as the layouts run.
    if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && isAncestorOf(focused)) {
        RedozuScrollArea::keepWholeInView(*focused);
    }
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
    // Position and focus are noted before the swap, because deleting the old content takes its
    // focused control along. A control without an object name cannot be found again.
    const int scrolled = verticalScrollBar()->value();
    QString focusedName;
    if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && isAncestorOf(focused))
        focusedName = focused->objectName();

    builtFor_ = BuiltFor::current();
    QWidget* content = buildContent();
    delete content_;
    content_ = content;
    column_->addWidget(content, 1);
    // Shown with the page at once, not a turn later as a layout shows a widget it takes.
    content->setVisible(true);

    // The scroll bar limits the value to its range, so shorter content ends at its last position.
    verticalScrollBar()->setValue(scrolled);
    if (!focusedName.isEmpty()) {
        if (auto* again = content->findChild<QWidget*>(focusedName))
            again->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace ZireviDU
