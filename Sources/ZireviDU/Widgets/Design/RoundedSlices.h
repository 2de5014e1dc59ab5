#pragma once

#include "ZireviDU/Widgets/Design/NineSlice.h"

#include <QColor>
#include <QRectF>
#include <QSize>

class QPainter;

// The fill and the outline of rounded rectangles (cards, tiles) as pieces of the smallest such
// shape that holds both corners, painted once per radius, colour and device pixel ratio at the
// device's resolution: on whole device pixels they are copied into place, so a shape of a new size
// paints nothing anew and no large antialiased path reaches Qt's helper threads.
namespace ZireviDU::RoundedSlices {

// The fill of a rounded rectangle `size` device pixels large, as QPainter::fillPath paints it with
// antialiasing at `opacity` under a painter scaled by `ratio` (device pixels per unit; `radius`
// in units).
const NineSlice& fill(QSize size, qreal radius, const QColor& color, qreal opacity = 1.0, qreal ratio = 1.0);
// The outline `width` units wide just inside a rounded rectangle `size` device pixels large, at
// full opacity, as `strokeWhole` paints it under a painter scaled by `ratio`.
const NineSlice& outline(QSize size, qreal radius, const QColor& color, qreal width, qreal ratio = 1.0);

// Paints the antialiased outline of `shape` as `outline` gives it, from the shape's path.
void strokeWhole(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color, qreal width);
// Fills `shape` with antialiasing: from the pieces where the painter puts it on whole device
// pixels (see DevicePixels), else from the shape's path. Drawn without the painter's opacity, the
// pieces are the very pixels painting the shape whole at that opacity gives.
void fillRounded(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color);
// The same fill always from the shape's path: what the pieces must equal.
void fillWhole(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color);

}  // namespace ZireviDU::RoundedSlices
