#pragma once

#include <QAbstractScrollArea>
#include <QRect>
#include <QScrollBar>
#include <QScrollArea>
#include <QString>
#include <QWidget>

namespace TestSupport {

// Whether `widget` shows whole inside every scroll area that holds it, or, where it is taller
// than an area, from its top; a result scrolled half under an area's edge is not in view.
inline bool isWhollyInView(const QWidget& widget)
{
    if (!widget.isVisible()) {
        return false;
    }
    for (const QWidget* ancestor = widget.parentWidget(); ancestor != nullptr && !ancestor->isWindow();
         ancestor = ancestor->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(ancestor);
        if (area == nullptr || !area->viewport()->isAncestorOf(&widget)) {
            continue;
        }
        const QRect shown = area->viewport()->rect();
        const QRect rect(widget.mapTo(area->viewport(), QPoint(0, 0)), widget.size());
        const bool taller = rect.height() > shown.height();
        if (taller ? (rect.top() < shown.top() || rect.top() > shown.top() + 24) : !shown.contains(rect)) {
            return false;
        }
    }
    return true;
}

// Whether `area` scrolls in the shape it shows: its content reaches past its visible part.
inline bool scrollsNow(const QAbstractScrollArea& area)
{
    return area.verticalScrollBar()->maximum() > 0 || area.horizontalScrollBar()->maximum() > 0;
}

// What keeps `notice` from standing at the top of its page's own scroll (empty when nothing): the
// innermost scroll area that holds it also holds the page's content, nothing else that area's
// content shows stands above it, and no scroll area around that one scrolls in the shape shown (a
// page that never scrolls side by side may hold the column whose scroll is the page's). A notice
// in a scroll area of its own, nested in the page or in one that scrolls, fails.
inline QString noticeStandsAtTopOfPageScroll(const QWidget& notice)
{
    const QScrollArea* held = nullptr;
    for (const QWidget* ancestor = notice.parentWidget(); ancestor != nullptr && !ancestor->isWindow();
         ancestor = ancestor->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(ancestor);
        if (area == nullptr) {
            continue;
        }
        if (held == nullptr) {
            held = qobject_cast<const QScrollArea*>(area);
            if (held == nullptr) {
                return QStringLiteral("in a %1").arg(QString::fromLatin1(area->metaObject()->className()));
            }
        } else if (scrollsNow(*area)) {
            return QStringLiteral("in a scroll area nested in %1 %2, which scrolls")
                .arg(QString::fromLatin1(area->metaObject()->className()), area->objectName());
        }
    }
    if (held == nullptr || held->widget() == nullptr) {
        return QStringLiteral("in no scroll area");
    }
    const QWidget& content = *held->widget();
    const int top = notice.mapTo(&content, QPoint(0, 0)).y();
    bool pageBelow = false;
    for (const QWidget* other : content.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!other->isVisible() || other == &notice || other->isAncestorOf(&notice)) {
            continue;
        }
        if (other->y() < top) {
            return QStringLiteral("under %1 %2").arg(QString::fromLatin1(other->metaObject()->className()), other->objectName());
        }
        pageBelow = true;
    }
    // A scroll area that holds the notices alone is one of their own, nested in the page.
    return pageBelow ? QString() : QStringLiteral("in a scroll area of notices alone");
}

}  // namespace TestSupport
