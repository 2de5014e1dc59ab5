#include "ZireviDU/Widgets/Design/RoundedSlices.h"

#include "ZireviDU/Widgets/Design/RecentlyUsed.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ZireviDU::RoundedSlices {

namespace {

// How far from the shape's edge its corners shape the fill and the outline: past this reach on
// both sides every row (and every column) is the same. Two pixels more than the arc, for its
// antialiased edge.
int cornerReach(qreal radius)
{
    return static_cast<int>(std::ceil(radius)) + 2;
}

// The smallest shape holding both corners' reach along each side of `size` (the whole size along
// a side too short to stretch).
QSize coreSize(QSize size, qreal radius)
{
    const int side = 2 * cornerReach(radius) + 1;
    return {std::min(size.width(), side), std::min(size.height(), side)};
}

struct SliceKey {
    QSize core;
    qreal radius = 0;
    QRgb color = 0;
    qreal width = 0;
    qreal opacity = 1;

    bool operator==(const SliceKey&) const = default;
};

// One layer of the core shape painted alone at `opacity` on a transparent image, `middle` its
// colour where it is uniform.
template <typename PaintLayer>
NineSlice painted(QSize core, qreal radius, const QColor& middle, qreal opacity, PaintLayer paintLayer)
{
    QImage layer(core, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity);
    paintLayer(painter, QRectF(QPointF(0, 0), QSizeF(core)));
    painter.end();
    const int reach = cornerReach(radius);
    return NineSlice(layer, QPoint(reach, reach), middle, opacity);
}

}  // namespace

bool onWholePixels(const QPainter& painter, const QRectF& shape)
{
    const auto whole = [](qreal value) { return std::floor(value) == value; };
    const QTransform& device = painter.deviceTransform();
    return device.type() <= QTransform::TxTranslate && whole(device.dx()) && whole(device.dy()) &&
           whole(shape.left()) && whole(shape.top()) && whole(shape.width()) && whole(shape.height()) &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

const NineSlice& fill(QSize size, qreal radius, const QColor& color, qreal opacity)
{
    static RecentlyUsed<SliceKey, NineSlice, 32> recent;
    const QSize core = coreSize(size, radius);
    return recent.get(SliceKey{core, radius, color.rgba(), 0, opacity}, [&] {
        return painted(core, radius, color, opacity,
                       [&](QPainter& painter, const QRectF& shape) { fillWhole(painter, shape, radius, color); });
    });
}

const NineSlice& outline(QSize size, qreal radius, const QColor& color, qreal width)
{
    static RecentlyUsed<SliceKey, NineSlice, 16> recent;
    const QSize core = coreSize(size, radius);
    return recent.get(SliceKey{core, radius, color.rgba(), width, 1}, [&] {
        return painted(core, radius, Qt::transparent, 1.0,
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
    if (!onWholePixels(painter, shape)) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        fillWhole(painter, shape, radius, color);
        painter.restore();
        return;
    }
    const QRect pixels = shape.toRect();
    const NineSlice& pieces = fill(pixels.size(), radius, color, painter.opacity());
    painter.save();
    // The pieces hold the opacity already and are copied pixel for pixel, never smoothed.
    painter.setOpacity(1.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    pieces.draw(painter, pixels.topLeft(), pixels.size());
    painter.restore();
}

void fillWhole(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color)
{
    QPainterPath path;
    path.addRoundedRect(shape, radius, radius);
    painter.fillPath(path, color);
}

}  // namespace ZireviDU::RoundedSlices
