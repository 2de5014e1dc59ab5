#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QPainter;

// Soft shadows of rounded shapes, drawn once per size, radius, blur and colour and kept in a small
// cache of their own (bounded by memory, least recently used first out), so a list of cards costs
// one shadow per distinct size instead of one graphics effect per row. A large shadow costs no
// more blurring than a small one: only the corners' reach is blurred and the middle repeated.
namespace ZireviDU::ShadowPixmap {

// The shadow of a rounded rectangle of `size` and `radius`, blurred by `blur` points, in `color`
// (its alpha is the shadow's opacity). The pixmap is larger than `size` by `blur` on every side;
// draw it at the shape's top-left minus `blur`, plus the shadow's offset.
QPixmap roundedRect(QSize size, qreal radius, int blur, const QColor& color);

// Draws what `roundedRect` gives with the pixmap's top-left at `topLeft`, from the shadow of the
// smallest shape that holds both corners' reach: its corners as they are, its middle row and
// column stretched. A shape of a new size (a card while its window is resized) blurs nothing and
// makes no pixmap of its own size. The part of the shadow's middle inside `hidden` (what an opaque
// shape drawn on top covers) is left out. On whole device pixels the shadow is blurred at the
// device's resolution (see `devicePlacement`); under any other transform the shadow blurred in
// units is drawn through it.
void draw(QPainter& painter, QPoint topLeft, QSize size, qreal radius, int blur, const QColor& color,
          const QRect& hidden = {});

// Where `draw` puts the shadowed shape on the device, when the painter only scales evenly and
// moves: the device pixels nearest to the shape, where the shadow is blurred at the device's
// resolution and copied pixel for pixel (half a pixel off changes nothing a soft shadow shows).
struct DevicePlacement {
    QRect shape;  // the shape in device pixels
    int blur = 0;  // the blur in device pixels
    qreal ratio = 1;  // device pixels per unit
};
std::optional<DevicePlacement> devicePlacement(const QPainter& painter, QPoint topLeft, QSize size, int blur);
// Draws the shadow `draw` draws at `placed` with the painter's units set to device pixels (see
// DevicePixels::Units), leaving out the part inside `hidden` (in device pixels).
void drawOnDevice(QPainter& painter, const DevicePlacement& placed, qreal radius, const QColor& color,
                  const QRect& hidden = {});

// The same shadow blurred whole, every pixel, without the cache: what `roundedRect` must equal.
QImage directBlur(QSize size, qreal radius, int blur, const QColor& color);

}  // namespace ZireviDU::ShadowPixmap
