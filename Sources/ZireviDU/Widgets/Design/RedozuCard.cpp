#include "ZireviDU/Widgets/Design/RedozuCard.h"

#include "ZireviDU/Core/Appearance/RedozuDesign.h"
#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/NineSlice.h"
#include "ZireviDU/Widgets/Design/RecentlyUsed.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/ShadowPixmap.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ZireviDU {

RedozuCard::RedozuCard(qreal radius, int fillLevel, bool selected, QWidget* parent)
    : QWidget(parent), radius_(radius), fillLevel_(fillLevel), selected_(selected)
{
    setContentsMargins(shadowMargins(fillLevel_));
    RedozuAccessibility::setSelected(this, selected_);
    RedozuEnvironment::follow(this, [this] { update(); });
}

void RedozuCard::setSelected(bool selected)
{
    if (selected_ == selected) {
        return;
    }
    selected_ = selected;
    RedozuAccessibility::setSelected(this, selected_);
    update();
}

void RedozuCard::setFillLevel(int fillLevel)
{
    if (fillLevel_ == fillLevel) {
        return;
    }
    fillLevel_ = fillLevel;
    setContentsMargins(shadowMargins(fillLevel_) + padding_);
    update();
}

void RedozuCard::setPadding(int padding) { setPadding(QMargins(padding, padding, padding, padding)); }

void RedozuCard::setPadding(const QMargins& padding)
{
    padding_ = padding;
    setContentsMargins(shadowMargins(fillLevel_) + padding_);
}

QMargins RedozuCard::shadowMargins(int fillLevel)
{
    // The far tail of a blur at 7 to 18 % opacity is invisible; half the blur on the sides and
    // half plus the offset below keep the visible shadow.
    return fillLevel == 1 ? QMargins(6, 0, 6, 12) : QMargins(4, 0, 4, 7);
}

QRectF RedozuCard::shapeRect(const QRect& widgetRect, int fillLevel)
{
    return QRectF(widgetRect.marginsRemoved(shadowMargins(fillLevel)));
}

RedozuCard::Look RedozuCard::look(int fillLevel, bool selected, ColorScheme scheme)
{
    const RedozuDesign::Palette& palette = RedozuDesign::palette(scheme);
    const bool dark = scheme == ColorScheme::dark;
    Look result;
    const RedozuColor fill = fillLevel == 2 ? palette.elevated2 : fillLevel == 3 ? palette.elevated3 : palette.elevated1;
    result.fill = fill.withOpacity(dark ? 1.0 : (fillLevel == 1 ? 0.8 : 0.92));
    result.outline = selected ? palette.accent.withOpacity(0.95) : palette.line;
    result.outlineWidth = selected ? 1.2 : 1.0;
    result.shadow = QColor(0, 0, 0);
    result.shadow.setAlphaF(dark ? 0.18f : 0.07f);
    result.shadowBlur = fillLevel == 1 ? 12 : 8;
    result.shadowOffsetY = fillLevel == 1 ? 6 : 3;
    return result;
}

namespace {

void paintFill(QPainter& painter, const QRectF& shape, qreal radius, const QColor& fill)
{
    QPainterPath path;
    path.addRoundedRect(shape, radius, radius);
    painter.fillPath(path, fill);
}

void paintOutline(QPainter& painter, const QRectF& shape, qreal radius, const QColor& outline, qreal width)
{
    const qreal inset = width / 2;
    QPainterPath path;
    path.addRoundedRect(shape.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
    painter.strokePath(path, QPen(outline, width));
}

// How far from the shape's edge its corners shape the fill and the outline: past this reach on
// both sides every row (and every column) is the same. Two pixels more than the arc, for its
// antialiased edge.
int cornerReach(qreal radius)
{
    return static_cast<int>(std::ceil(radius)) + 2;
}

// The fill and the outline of the smallest card that holds both corners' reach along each side of
// a card (the whole card along a side too short to stretch), each painted alone on a transparent
// image: drawn one after the other at any larger size, they leave the pixels painting the card's
// shape there leaves.
struct CardSlices {
    NineSlice fill;
    NineSlice outline;
};

struct CardSliceKey {
    QSize core;
    qreal radius = 0;
    QRgb fill = 0;
    QRgb outline = 0;
    qreal outlineWidth = 0;

    bool operator==(const CardSliceKey&) const = default;
};

template <typename PaintLayer>
NineSlice paintedSlice(QSize core, int middle, const QColor& middleColor, PaintLayer paintLayer)
{
    QImage layer(core, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    paintLayer(painter, QRectF(QPointF(0, 0), QSizeF(core)));
    painter.end();
    return NineSlice(layer, QPoint(middle, middle), middleColor);
}

const CardSlices& cardSlices(QSize size, qreal radius, const QColor& fill, const QColor& outline, qreal outlineWidth)
{
    static RecentlyUsed<CardSliceKey, CardSlices, 16> recent;
    const int reach = cornerReach(radius);
    const QSize core(std::min(size.width(), 2 * reach + 1), std::min(size.height(), 2 * reach + 1));
    return recent.get(CardSliceKey{core, radius, fill.rgba(), outline.rgba(), outlineWidth}, [&] {
        return CardSlices{paintedSlice(core, reach, fill,
                                       [&](QPainter& painter, const QRectF& shape) { paintFill(painter, shape, radius, fill); }),
                          paintedSlice(core, reach, Qt::transparent, [&](QPainter& painter, const QRectF& shape) {
                              paintOutline(painter, shape, radius, outline, outlineWidth);
                          })};
    });
}

// Whether the shape lies on whole device pixels, neither scaled nor faded nor blended another
// way: then its pieces copied from a small card are the very pixels painting it whole gives.
bool paintsWholePixels(const QPainter& painter, const QRectF& shape)
{
    const auto whole = [](qreal value) { return std::floor(value) == value; };
    const QTransform& device = painter.deviceTransform();
    return device.type() <= QTransform::TxTranslate && whole(device.dx()) && whole(device.dy()) &&
           whole(shape.left()) && whole(shape.top()) && whole(shape.width()) && whole(shape.height()) &&
           painter.opacity() >= 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

}  // namespace

namespace {

QPoint shadowTopLeft(const QRect& shape, const RedozuCard::Look& card)
{
    return shape.topLeft() - QPoint(card.shadowBlur, card.shadowBlur - card.shadowOffsetY);
}

}  // namespace

void RedozuCard::paint(QPainter& painter, const QRectF& shape, qreal radius, int fillLevel, bool selected,
                       ColorScheme scheme)
{
    if (!paintsWholePixels(painter, shape)) {
        paintWhole(painter, shape, radius, fillLevel, selected, scheme);
        return;
    }
    const Look card = look(fillLevel, selected, scheme);
    const QColor fill = RedozuEnvironment::toQColor(card.fill);
    const QRect pixels = shape.toRect();
    const CardSlices& slices =
        cardSlices(pixels.size(), radius, fill, RedozuEnvironment::toQColor(card.outline), card.outlineWidth);
    // Under an opaque fill the shadow's middle would only be painted over.
    const QRect underOpaqueFill = fill.alpha() == 255 ? slices.fill.middleRect(pixels.topLeft(), pixels.size()) : QRect();
    painter.save();
    // The pieces are copied pixel for pixel, never smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    ShadowPixmap::draw(painter, shadowTopLeft(pixels, card), pixels.size(), radius, card.shadowBlur, card.shadow,
                       underOpaqueFill);
    slices.fill.draw(painter, pixels.topLeft(), pixels.size());
    slices.outline.draw(painter, pixels.topLeft(), pixels.size());
    painter.restore();
}

void RedozuCard::paintWhole(QPainter& painter, const QRectF& shape, qreal radius, int fillLevel, bool selected,
                            ColorScheme scheme)
{
    const Look card = look(fillLevel, selected, scheme);
    painter.save();
    ShadowPixmap::draw(painter, shadowTopLeft(shape.toRect(), card), shape.size().toSize(), radius, card.shadowBlur,
                       card.shadow);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFill(painter, shape, radius, RedozuEnvironment::toQColor(card.fill));
    paintOutline(painter, shape, radius, RedozuEnvironment::toQColor(card.outline), card.outlineWidth);
    painter.restore();
}

void RedozuCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, shapeRect(rect(), fillLevel_), radius_, fillLevel_, selected_, RedozuEnvironment::shared().colorScheme());
}

}  // namespace ZireviDU
