#include "ZireviDU/Widgets/Design/ReadingOrder.h"

#include <QLayout>
#include <QSet>
#include <QWidget>

#include <algorithm>

namespace ZireviDU::ReadingOrder {

namespace {

void collectFromLayout(const QLayout& layout, QList<QWidget*>& order, QSet<const QWidget*>& placed);

// Children no layout places (a splitter's panes, a scroll area's content, controls laid over a
// list's rows) in the order they are drawn: top before bottom, left before right within a band
// they share; those drawn at the same place in the order they were made.
QList<QWidget*> unplacedInDrawnOrder(const QWidget& widget, const QSet<const QWidget*>& placed)
{
    QList<QWidget*> unplaced;
    for (QObject* child : widget.children()) {
        auto* childWidget = qobject_cast<QWidget*>(child);
        if (childWidget != nullptr && !childWidget->isWindow() && !placed.contains(childWidget)) {
            unplaced << childWidget;
        }
    }
    std::stable_sort(unplaced.begin(), unplaced.end(),
                     [](const QWidget* a, const QWidget* b) { return a->geometry().top() < b->geometry().top(); });
    // Side by side, as a line is read: what shares a band (a row's buttons, one centred across
    // the row's two lines beside one on its second line) goes left to right.
    constexpr int sharedHeight = 4;
    for (qsizetype start = 0; start < unplaced.size();) {
        qsizetype end = start + 1;
        int bottom = unplaced[start]->geometry().bottom();
        while (end < unplaced.size() && unplaced[end]->geometry().top() + sharedHeight < bottom) {
            bottom = std::max(bottom, unplaced[end]->geometry().bottom());
            ++end;
        }
        std::stable_sort(unplaced.begin() + start, unplaced.begin() + end,
                         [](const QWidget* a, const QWidget* b) { return a->geometry().left() < b->geometry().left(); });
        start = end;
    }
    return unplaced;
}

void collect(QWidget& widget, QList<QWidget*>& order)
{
    order << &widget;
    QSet<const QWidget*> placed;
    if (const QLayout* layout = widget.layout()) {
        collectFromLayout(*layout, order, placed);
    }
    for (QWidget* child : unplacedInDrawnOrder(widget, placed)) {
        collect(*child, order);
    }
}

void collectFromLayout(const QLayout& layout, QList<QWidget*>& order, QSet<const QWidget*>& placed)
{
    for (int index = 0; index < layout.count(); ++index) {
        QLayoutItem* item = layout.itemAt(index);
        if (item == nullptr) {
            continue;
        }
        if (QWidget* widget = item->widget(); widget != nullptr && !widget->isWindow()) {
            placed.insert(widget);
            collect(*widget, order);
        } else if (const QLayout* nested = item->layout()) {
            collectFromLayout(*nested, order, placed);
        }
    }
}

// A control Tab stops at, as Qt decides it: it takes focus from Tab, shows, works, and hands the
// focus to no other widget.
bool isTabStop(const QWidget& widget, const QWidget& window)
{
    return (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget.focusProxy() == nullptr &&
           widget.isVisibleTo(&window) && widget.isEnabled() && widget.window() == &window;
}

}  // namespace

QList<QWidget*> widgets(QWidget& root)
{
    QList<QWidget*> order;
    collect(root, order);
    return order;
}

QWidget* nextTabStop(QWidget& window, QWidget* from, bool forward)
{
    QList<QWidget*> stops;
    qsizetype at = -1;
    for (QWidget* widget : widgets(window)) {
        if (widget == from) {
            at = stops.size();  // the place of `from`, even when it is no stop itself
        }
        if (isTabStop(*widget, window)) {
            stops << widget;
        }
    }
    if (stops.isEmpty()) {
        return nullptr;
    }
    if (at < 0) {
        return forward ? stops.first() : stops.last();
    }
    // `at` indexes the first stop after `from`'s place; `from` itself, when a stop, is at `at`.
    const bool fromIsStop = at < stops.size() && stops.at(at) == from;
    const qsizetype count = stops.size();
    const qsizetype next = forward ? (fromIsStop ? at + 1 : at) : at - 1;
    return stops.at(((next % count) + count) % count);
}

}  // namespace ZireviDU::ReadingOrder
