#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"

#include "ZireviDU/Widgets/Design/CoalescedCall.h"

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

constexpr const char* keeperName = "redozuWholeInViewKeeper";

// The scroll areas that hold `widget`, innermost first.
QList<QScrollArea*> areasHolding(QWidget& widget)
{
    QList<QScrollArea*> areas;
    for (QWidget* ancestor = widget.parentWidget(); ancestor != nullptr && !ancestor->isWindow();
         ancestor = ancestor->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(ancestor);
        if (area != nullptr && area->widget() != nullptr && area->widget()->isAncestorOf(&widget)) {
            areas << area;
        }
    }
    return areas;
}

// Shows its widget whole again after each change of size or place around it, until the person
// acts; it goes with the widget.
class WholeInViewKeeper final : public QObject {
public:
    WholeInViewKeeper(QWidget& widget, int margin) : QObject(&widget), widget_(widget), margin_(margin)
    {
        setObjectName(QLatin1String(keeperName));
        watched_ << &widget;
        for (QScrollArea* area : areasHolding(widget)) {
            watched_ << area->widget() << area->viewport();
        }
        qApp->installEventFilter(this);
    }

    bool hasEnded() const { return ended_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            // The person has gone on: what they do next decides what is in view.
            if (!ended_ && watched->isWidgetType()) {
                ended_ = true;
                qApp->removeEventFilter(this);
                deleteLater();
            }
            break;
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::LayoutRequest:
            if (!ended_ && watched_.contains(watched)) {
                again_.schedule();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget& widget_;
    int margin_;
    QList<const QObject*> watched_;
    bool ended_ = false;
    CoalescedCall again_{this, [this] {
        if (!ended_ && widget_.isVisible()) {
            showWhole(widget_, margin_);
        }
    }};
};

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

void keepWholeInView(QWidget& widget, int margin)
{
    delete widget.findChild<WholeInViewKeeper*>(QLatin1String(keeperName), Qt::FindDirectChildrenOnly);
    showWhole(widget, margin);
    new WholeInViewKeeper(widget, margin);
}

bool isKeptWholeInView(const QWidget& widget)
{
    const auto* keeper = widget.findChild<WholeInViewKeeper*>(QLatin1String(keeperName), Qt::FindDirectChildrenOnly);
    return keeper != nullptr && !keeper->hasEnded();
}

void revealsFocusItself(QScrollArea& area)
{
    area.setProperty(revealsItselfProperty, true);
}

}  // namespace ZireviDU::RedozuScrollArea
