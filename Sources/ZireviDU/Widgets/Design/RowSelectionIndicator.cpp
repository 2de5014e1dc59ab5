/*
 * Draws a small check box from two flags, selected and enabled. The widget stores the flags and
 * asks for a repaint when one is set; its paintEvent() hands them to the static paint(), which
 * takes all it needs as arguments, so a delegate gets the same box without a widget.
 */
#include "ZireviDU/Widgets/Design/RowSelectionIndicator.h"

#include "ZireviDU/Core/Appearance/RedozuDesign.h"
#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"

#include <QPainter>
#include <QPainterPath>

namespace ZireviDU {

RowSelectionIndicator::RowSelectionIndicator(bool isSelected, bool isEnabled, QWidget* parent)
    : QWidget(parent), selected_(isSelected), enabled_(isEnabled)
{
    setFixedSize(14, 14);
    RedozuAccessibility::hide(this);
    // Colours are looked up at paint time, so a repaint is enough to take up a changed
    // environment.
    RedozuEnvironment::follow(this, [this] { update(); });
}

void RowSelectionIndicator::setSelected(bool selected)
{
    selected_ = selected;
    update();
}

void RowSelectionIndicator::setIndicatorEnabled(bool enabled)
{
    enabled_ = enabled;
    update();
}

void RowSelectionIndicator::paint(QPainter& painter, QPointF origin, bool isSelected, bool isEnabled, ColorScheme scheme)
{
    const RedozuDesign::Palette& palette = RedozuDesign::palette(scheme);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Multiplied, not replaced: a painter already at 0.5 draws a disabled box at 0.225.
    painter.setOpacity(painter.opacity() * (isEnabled ? 1.0 : 0.45));
    const QRectF box(origin, QSizeF(14, 14));
    QPainterPath shape;
    // The inset of half a unit keeps the one-unit outline, centred on this path, inside the
    // 14-unit box.
    shape.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.fillPath(shape, RedozuEnvironment::toQColor(isSelected ? palette.accent : palette.elevated1));
    painter.strokePath(shape, QPen(RedozuEnvironment::toQColor(isSelected ? palette.accent : palette.lineStrong), 1));
    if (isSelected) {
        const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
        const QPixmap check = RedozuSymbols::pixmap("checkmark", 9, RedozuEnvironment::toQColor(palette.accentForeground), ratio);
        // The 9-unit mark starts 2.5 units in from the box's left and top: 7 - 4.5.
        painter.drawPixmap(box.center() - QPointF(4.5, 4.5), check);
    }
    painter.restore();
}

void RowSelectionIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QPointF(0, 0), selected_, enabled_, RedozuEnvironment::shared().colorScheme());
}

}  // namespace ZireviDU
