#pragma once

#include <QRect>
#include <QRectF>
#include <QTransform>

#include <optional>

class QPainter;

// Shapes painted pixel for pixel on the device, at any device pixel ratio: where a painter only
// scales evenly and moves, a rectangle whose edges land on whole device pixels can be drawn from
// pieces cut at the device's own resolution, copied into place with the painter's units set to
// device pixels.
namespace ZireviDU::DevicePixels {

// Where a painter puts a rectangle on its device.
struct Placement {
    QRect pixels;      // the rectangle in device pixels
    qreal ratio = 1;  // device pixels per unit of the painter
};

// The placement of `rect` when the painter only scales it evenly and moves it, its edges land on
// whole device pixels, and it is blended over what lies beneath; none otherwise.
std::optional<Placement> wholePlacement(const QPainter& painter, const QRectF& rect);

// The device pixels nearest to where the painter puts `rect`, when it only scales evenly and moves
// and blends over what lies beneath; none otherwise. For what a shift of half a pixel does not
// change the look of (a soft shadow).
std::optional<Placement> nearestPlacement(const QPainter& painter, const QRectF& rect);

// For as long as it lives, the painter's units are its device's pixels, (0, 0) the device's
// top-left pixel; the painter's state is saved and then restored. `exact()` tells whether the
// switch is exact (else the units are left unchanged and nothing may be drawn in device pixels).
class Units {
public:
    explicit Units(QPainter& painter);
    ~Units();
    Units(const Units&) = delete;
    Units& operator=(const Units&) = delete;

    bool exact() const { return exact_; }

private:
    QPainter& painter_;
    bool exact_ = false;
};

}  // namespace ZireviDU::DevicePixels
