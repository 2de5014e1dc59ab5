#pragma once

#include <QAbstractScrollArea>
#include <QRect>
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

}  // namespace TestSupport
