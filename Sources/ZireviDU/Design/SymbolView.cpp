/*
 * Paints one symbol in a single colour, centred over an optional rounded tile. Colours are looked
 * up at paint time, so a change in the environment needs only a repaint. The symbol and the tile
 * can each take a palette colour or a fixed one, and the fixed one wins.
 */
#include "ZireviDU/Design/SymbolView.h"

#include "ZireviDU/Design/RedozuAccessibility.h"
#include "ZireviDU/Design/RedozuEnvironment.h"
#include "ZireviDU/Design/RedozuSymbols.h"

#include <QPainter>
#include <QPainterPath>

namespace ZireviDU {

SymbolView::SymbolView(std::string symbol, int pixelSize, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), pixelSize_(pixelSize)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    RedozuAccessibility::hide(this);
    RedozuEnvironment::follow(this, [this] { update(); });
}

void SymbolView::setSymbol(std::string symbol)
{
    symbol_ = std::move(symbol);
    update();
}

void SymbolView::setColor(RedozuDesign::PaletteColor color)
{
    color_ = color;
    // Without this reset an earlier fixed colour would go on hiding the palette colour.
    fixedColor_.reset();
    update();
}

void SymbolView::setFixedColor(const QColor& color)
{
    fixedColor_ = color;
    update();
}

void SymbolView::setTile(int side, qreal radius, RedozuDesign::PaletteColor color)
{
    tileSide_ = side;
    tileRadius_ = radius;
    tileColor_ = color;
    // Each setTile overload sets one tile colour and clears the other. Painting relies on this:
    // with a tile side above zero and no fixed colour, it dereferences tileColor_ unchecked.
    tileFixedColor_.reset();
    setFixedSize(side, side);
}

void SymbolView::setTile(int side, qreal radius, const QColor& color)
{
    tileSide_ = side;
    tileRadius_ = radius;
    tileFixedColor_ = color;
    tileColor_.reset();
    setFixedSize(side, side);
}

QSize SymbolView::sizeHint() const
{
    // Without a tile the side is 0, so the symbol's own size decides.
    const int side = std::max(tileSide_, pixelSize_);
    return {side, side};
}

QColor SymbolView::currentColor() const
{
    return fixedColor_ ? *fixedColor_ : RedozuEnvironment::shared().color(color_);
}

void SymbolView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (tileSide_ > 0) {
        QPainterPath tile;
        tile.addRoundedRect(QRectF(rect()), tileRadius_, tileRadius_);
        painter.fillPath(tile, tileFixedColor_ ? *tileFixedColor_ : RedozuEnvironment::shared().color(*tileColor_));
    }
    const QPixmap glyph = RedozuSymbols::pixmap(symbol_, pixelSize_, currentColor(), devicePixelRatioF());
    if (!glyph.isNull()) {
        // Centring uses the logical size, not the pixmap's, which may hold more device pixels: a
        // 15 pixel symbol in a 28 pixel frame starts at 6.5.
        const QPointF origin((width() - pixelSize_) / 2.0, (height() - pixelSize_) / 2.0);
        painter.drawPixmap(origin, glyph);
    }
}

}  // namespace ZireviDU
