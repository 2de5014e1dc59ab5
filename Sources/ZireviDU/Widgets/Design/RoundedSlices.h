#pragma once

#include "ZireviDU/Widgets/Design/NineSlice.h"

#include <QColor>
#include <QRectF>
#include <QSize>

class QPainter;

// The fill and the outline of rounded rectangles (cards, tiles) as pieces of the smallest such
// shape that holds both corners, painted once per radius and colour: on whole device pixels they
// are copied into place, so a shape of a new size paints nothing anew and no large antialiased
// path reaches Qt's helper threads.
namespace ZireviDU::RoundedSlices {

// Whether `shape` lies on whole device pixels, unscaled and blended over what lies beneath: there
// the pieces, drawn without the painter's opacity, are the very pixels painting the shape whole
// at that opacity gives.
bool onWholePixels(const QPainter& painter, const QRectF& shape);

// The fill of a rounded rectangle of `size`, as QPainter::fillPath paints it with antialiasing at
// `opacity`.
const NineSlice& fill(QSize size, qreal radius, const QColor& color, qreal opacity = 1.0);
// The outline `width` wide just inside a rounded rectangle of `size`, at full opacity.
const NineSlice& outline(QSize size, qreal radius, const QColor& color, qreal width);

// Paints the antialiased outline of `shape` as `outline` gives it, from the shape's path.
void strokeWhole(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color, qreal width);
// Fills `shape` with antialiasing: from the pieces on whole pixels, else from the shape's path.
void fillRounded(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color);
// The same fill always from the shape's path: what the pieces must equal.
void fillWhole(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color);

}  // namespace ZireviDU::RoundedSlices
