#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

// Soft shadows of rounded shapes, blurred once and kept in the pixmap cache, so a list of cards
// costs one blur per distinct size instead of one graphics effect per row.
namespace ZireviDU::ShadowPixmap {

// The shadow of a rounded rectangle of `size` and `radius`, blurred by `blur` points, in `color`
// (its alpha is the shadow's opacity). The pixmap is larger than `size` by `blur` on every side;
// draw it at the shape's top-left minus `blur`, plus the shadow's offset.
QPixmap roundedRect(QSize size, qreal radius, int blur, const QColor& color);

}  // namespace ZireviDU::ShadowPixmap
