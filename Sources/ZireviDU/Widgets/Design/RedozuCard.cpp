/*
 * Draws a rounded card with an outline and a soft shadow, both as a widget and through static
 * functions that work on a caller's painter. Fill level, selection and colour scheme go into
 * look(), and both painting routes take their colours and shadow numbers from it. paint() copies
 * prepared pieces when the card lands on whole device pixels and otherwise hands over to
 * paintWhole(). The level also sets the shadow margins, which are taken off the widget's rectangle
 * to get the shape and added to the padding to place the content.
 */
#include "ZireviDU/Widgets/Design/RedozuCard.h"

#include "ZireviDU/Core/Appearance/RedozuDesign.h"
#include "ZireviDU/Widgets/Design/DevicePixels.h"
#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RoundedSlices.h"
#include "ZireviDU/Widgets/Design/ShadowPixmap.h"

#include <QPainter>

namespace ZireviDU {

RedozuCard::RedozuCard(qreal radius, int fillLevel, bool selected, QWidget* parent)
    : QWidget(parent), radius_(radius), fillLevel_(fillLevel), selected_(selected)
{
    // The padding is still zero here, so the shadow's room is the whole margin until setPadding()
    // is called.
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
    // The margins depend on the level: with a padding of 20, going from level 1 to 2 changes left,
    // top, right and bottom from 26, 20, 26, 32 to 24, 20, 24, 27.
    setContentsMargins(shadowMargins(fillLevel_) + padding_);
    update();
}

void RedozuCard::setPadding(int padding) { setPadding(QMargins(padding, padding, padding, padding)); }

void RedozuCard::setPadding(const QMargins& padding)
{
    padding_ = padding;
    setContentsMargins(shadowMargins(fillLevel_) + padding_);
}

// The numbers follow the blur and offset in look() and must change with them: level 1 has 12 and
// 6, giving 12 / 2 = 6 at the sides and 6 + 6 = 12 below; the others have 8 and 3, giving 4 and 4
// + 3 = 7.
QMargins RedozuCard::shadowMargins(int fillLevel)
{
    // The far tail of a blur at 7 to 18 % opacity is invisible; half the blur on the sides and
    // half plus the offset below keep the visible shadow.
    return fillLevel == 1 ? QMargins(6, 0, 6, 12) : QMargins(4, 0, 4, 7);
}

QRectF RedozuCard::shapeRect(const QRect& widgetRect, int fillLevel)
{
    // A 200 x 100 widget at level 1 gets a shape of 188 x 88 at (6, 0).
    return QRectF(widgetRect.marginsRemoved(shadowMargins(fillLevel)));
}

RedozuCard::Look RedozuCard::look(int fillLevel, bool selected, ColorScheme scheme)
{
    const RedozuDesign::Palette& palette = RedozuDesign::palette(scheme);
    const bool dark = scheme == ColorScheme::dark;
    Look result;
    const RedozuColor fill = fillLevel == 2 ? palette.elevated2 : fillLevel == 3 ? palette.elevated3 : palette.elevated1;
    // Dark fills are opaque, which lets paint() leave out the shadow's middle; light ones let the
    // background and the shadow show through.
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

// The shadow spreads by the blur on every side of the shape and is then moved down by the offset:
// at level 1 a shape at (6, 0) has its shadow start at (-6, -6).
QPoint shadowTopLeft(const QRect& shape, const RedozuCard::Look& card)
{
    return shape.topLeft() - QPoint(card.shadowBlur, card.shadowBlur - card.shadowOffsetY);
}

}  // namespace

void RedozuCard::paint(QPainter& painter, const QRectF& shape, qreal radius, int fillLevel, bool selected,
                       ColorScheme scheme)
{
    const Look card = look(fillLevel, selected, scheme);
    const auto placed = DevicePixels::wholePlacement(painter, shape);
    const auto shadow =
        ShadowPixmap::devicePlacement(painter, shadowTopLeft(shape.toRect(), card), shape.size().toSize(), card.shadowBlur);
    // A translucent painter would let the shadow show even through an opaque fill, so the shortcut
    // below that skips the shadow's middle holds only at full opacity.
    if (!placed || !shadow || painter.opacity() < 1.0) {
        paintWhole(painter, shape, radius, fillLevel, selected, scheme);
        return;
    }
    const DevicePixels::Units devicePixels(painter);
    if (!devicePixels.exact()) {
        paintWhole(painter, shape, radius, fillLevel, selected, scheme);
        return;
    }
    const QColor fillColor = RedozuEnvironment::toQColor(card.fill);
    const QRect& pixels = placed->pixels;
    const NineSlice& fill = RoundedSlices::fill(pixels.size(), radius, fillColor, 1.0, placed->ratio);
    const NineSlice& outline = RoundedSlices::outline(pixels.size(), radius, RedozuEnvironment::toQColor(card.outline),
                                                      card.outlineWidth, placed->ratio);
    // Under an opaque fill the shadow's middle would only be painted over.
    const QRect underOpaqueFill = fillColor.alpha() == 255 ? fill.middleRect(pixels.topLeft(), pixels.size()) : QRect();
    // The pieces are copied pixel for pixel, never smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The order matters: the fill covers the shadow, and the outline goes on top of the fill's
    // edge.
    ShadowPixmap::drawOnDevice(painter, *shadow, radius, card.shadow, underOpaqueFill);
    fill.draw(painter, pixels.topLeft(), pixels.size());
    outline.draw(painter, pixels.topLeft(), pixels.size());
}

void RedozuCard::paintWhole(QPainter& painter, const QRectF& shape, qreal radius, int fillLevel, bool selected,
                            ColorScheme scheme)
{
    const Look card = look(fillLevel, selected, scheme);
    // Saved and restored so that the antialiasing set below does not stay on in the caller's
    // painter.
    painter.save();
    ShadowPixmap::draw(painter, shadowTopLeft(shape.toRect(), card), shape.size().toSize(), radius, card.shadowBlur,
                       card.shadow);
    painter.setRenderHint(QPainter::Antialiasing);
    RoundedSlices::fillWhole(painter, shape, radius, RedozuEnvironment::toQColor(card.fill));
    RoundedSlices::strokeWhole(painter, shape, radius, RedozuEnvironment::toQColor(card.outline), card.outlineWidth);
    painter.restore();
}

void RedozuCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, shapeRect(rect(), fillLevel_), radius_, fillLevel_, selected_, RedozuEnvironment::shared().colorScheme());
}

}  // namespace ZireviDU
