#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace ZireviDU::RedozuScrollArea {

namespace {

constexpr const char* revealsItselfProperty = "redozuRevealsFocusItself";

// Room kept around a control scrolled into view, so its focus ring shows whole.
constexpr int focusMargin = 12;

class FocusFollower final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason) {
                revealInScrollAreas(*static_cast<QWidget*>(watched));
            }
        }
        return false;
    }
};

// The area's content rectangle of `widget`, in the coordinates of the area's content.
QRect rectInContent(const QScrollArea& area, const QWidget& widget)
{
    return QRect(widget.mapTo(area.widget(), QPoint(0, 0)), widget.size());
}

void reveal(QScrollArea& area, QWidget& widget)
{
    const QRect rect = rectInContent(area, widget);
    const QRect shown(QPoint(area.horizontalScrollBar()->value(), area.verticalScrollBar()->value()),
                      area.viewport()->size());
    // A control taller than the area (a list) that already shows keeps its place: moving it
    // would only hide the rows the person was reading.
    if (rect.height() + 2 * focusMargin > shown.height() && rect.intersects(shown)) {
        return;
    }
    area.ensureWidgetVisible(&widget, focusMargin, focusMargin);
}

}  // namespace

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
    scrollFocusIntoView();
}

void setClearContent(QScrollArea& area, QWidget* content)
{
    area.setWidget(content);
    content->setAutoFillBackground(false);
}

void scrollFocusIntoView()
{
    static FocusFollower* const follower = [] {
        auto* made = new FocusFollower(qApp);
        qApp->installEventFilter(made);
        return made;
    }();
    (void)follower;
}

void revealInScrollAreas(QWidget& widget)
{
    // Innermost first: an outer area then scrolls to where the inner one has put the control.
    for (QWidget* ancestor = widget.parentWidget(); ancestor != nullptr && !ancestor->isWindow();
         ancestor = ancestor->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(ancestor);
        if (area != nullptr && area->widget() != nullptr && area->widget()->isAncestorOf(&widget) &&
            !area->property(revealsItselfProperty).toBool()) {
            reveal(*area, widget);
        }
    }
}

void showWhole(QWidget& widget, int margin)
{
    // Laid out first: a card built for the result takes its height only when its layouts run.
    for (QWidget* ancestor = &widget; ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        if (QLayout* layout = ancestor->layout()) {
            layout->activate();
        }
        if (ancestor->isWindow()) {
            break;
        }
    }
    for (QWidget* ancestor = widget.parentWidget(); ancestor != nullptr && !ancestor->isWindow();
         ancestor = ancestor->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(ancestor);
        if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(&widget)) {
            continue;
        }
        if (area->widget()->layout() != nullptr) {
            area->widget()->layout()->activate();
        }
        const QRect rect = rectInContent(*area, widget);
        if (rect.height() + 2 * margin > area->viewport()->height()) {
            area->verticalScrollBar()->setValue(rect.top() - std::min(margin, rect.top()));
        } else {
            area->ensureWidgetVisible(&widget, 0, margin);
        }
    }
}

void revealsFocusItself(QScrollArea& area)
{
    area.setProperty(revealsItselfProperty, true);
}

}  // namespace ZireviDU::RedozuScrollArea
