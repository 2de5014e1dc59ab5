#include "ZireviDU/Widgets/Design/RoundedSlices.h"

#include "ZireviDU/Widgets/Design/DevicePixels.h"
#include "ZireviDU/Widgets/Design/RecentlyUsed.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ZireviDU::RoundedSlices {

namespace {

// How many device pixels from the shape's edge its corners shape the fill and the outline: past
// this reach on both sides every row (and every column) is the same. Two pixels more than the arc,
// for its antialiased edge.
int cornerReach(qreal radius, qreal ratio)
{
    return static_cast<int>(std::ceil(radius * ratio)) + 2;
}

// The smallest shape holding both corners' reach along each side of `size` (the whole size along
// a side too short to stretch), in device pixels.
QSize coreSize(QSize size, qreal radius, qreal ratio)
{
    const int side = 2 * cornerReach(radius, ratio) + 1;
    return {std::min(size.width(), side), std::min(size.height(), side)};
}

struct SliceKey {
    QSize core;
    qreal radius = 0;
    QRgb color = 0;
    qreal width = 0;
    qreal opacity = 1;
    qreal ratio = 1;

    bool operator==(const SliceKey&) const = default;
};

// One layer of the core shape (`core` device pixels) painted alone at `opacity` on a transparent
// image, scaled by `ratio` as the device's painter is, `middle` its colour where it is uniform.
template <typename PaintLayer>
NineSlice painted(QSize core, qreal radius, qreal ratio, const QColor& middle, qreal opacity, PaintLayer paintLayer)
{
    QImage layer(core, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity);
    painter.scale(ratio, ratio);
    paintLayer(painter, QRectF(0, 0, core.width() / ratio, core.height() / ratio));
    painter.end();
    const int reach = cornerReach(radius, ratio);
    return NineSlice(layer, QPoint(reach, reach), middle, opacity);
}

}  // namespace

const NineSlice& fill(QSize size, qreal radius, const QColor& color, qreal opacity, qreal ratio)
{
    static RecentlyUsed<SliceKey, NineSlice, 32> recent;
    const QSize core = coreSize(size, radius, ratio);
    return recent.get(SliceKey{core, radius, color.rgba(), 0, opacity, ratio}, [&] {
        return painted(core, radius, ratio, color, opacity,
                       [&](QPainter& painter, const QRectF& shape) { fillWhole(painter, shape, radius, color); });
    });
}

const NineSlice& outline(QSize size, qreal radius, const QColor& color, qreal width, qreal ratio)
{
    static RecentlyUsed<SliceKey, NineSlice, 16> recent;
    const QSize core = coreSize(size, radius, ratio);
    return recent.get(SliceKey{core, radius, color.rgba(), width, 1, ratio}, [&] {
        return painted(core, radius, ratio, Qt::transparent, 1.0,
                       [&](QPainter& painter, const QRectF& shape) { strokeWhole(painter, shape, radius, color, width); });
    });
}

void strokeWhole(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color, qreal width)
{
    const qreal inset = width / 2;
    QPainterPath path;
    path.addRoundedRect(shape.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
    painter.strokePath(path, QPen(color, width));
}

void fillRounded(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color)
{
    if (const auto placed = DevicePixels::wholePlacement(painter, shape)) {
        const qreal opacity = painter.opacity();
        const DevicePixels::Units devicePixels(painter);
        if (devicePixels.exact()) {
            // The pieces hold the opacity already and are copied pixel for pixel, never smoothed.
            painter.setOpacity(1.0);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            fill(placed->pixels.size(), radius, color, opacity, placed->ratio)
                .draw(painter, placed->pixels.topLeft(), placed->pixels.size());
            return;
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    fillWhole(painter, shape, radius, color);
    painter.restore();
}

void fillWhole(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color)
{
    QPainterPath path;
    path.addRoundedRect(shape, radius, radius);
    painter.fillPath(path, color);
}

}  // namespace ZireviDU::RoundedSlices
