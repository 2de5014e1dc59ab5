/*
 * Draws a symbol centred in a fixed square, over a rounded tile once setTile() has given one. The
 * setters store their value and request a repaint; symbol and colours are turned into pixels only
 * in paintEvent(), so an environment change needs just a repaint too.
 */
#include "ZireviDU/Widgets/Design/SymbolView.h"

#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/RoundedSlices.h"

#include <QPainter>

namespace ZireviDU {

SymbolView::SymbolView(std::string symbol, int pixelSize, RedozuTint color, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), pixelSize_(pixelSize), color_(std::move(color))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(pixelSize_, pixelSize_);
    RedozuAccessibility::hide(this);
    RedozuEnvironment::follow(this, [this] { update(); });
}

SymbolView::SymbolView(std::string symbol, int pixelSize, QWidget* parent)
    : SymbolView(std::move(symbol), pixelSize, &RedozuDesign::Palette::ink, parent)
{
}

void SymbolView::setSymbol(std::string symbol)
{
    symbol_ = std::move(symbol);
    update();
}

void SymbolView::setColor(RedozuTint color)
{
    color_ = std::move(color);
    update();
}

void SymbolView::setTile(int side, qreal radius, RedozuTint color)
{
    tileSide_ = side;
    tileRadius_ = radius;
    tileColor_ = std::move(color);
    // Replaces the size fixed in the constructor, while the symbol keeps pixelSize_: a 16 symbol
    // on a 32 tile is drawn (32 - 16) / 2 = 8 in from each edge.
    setFixedSize(side, side);
    update();
}

QSize SymbolView::sizeHint() const
{
    // tileSide_ is 0 until a tile is set, so the symbol's size decides.
    const int side = std::max(tileSide_, pixelSize_);
    return {side, side};
}

void SymbolView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (tileColor_) {
        RoundedSlices::fillRounded(painter, QRectF(rect()), tileRadius_, tileColor_->resolve());
    }
    const QPixmap glyph = RedozuSymbols::pixmap(symbol_, pixelSize_, color_.resolve(), devicePixelRatioF());
    // Without a pixmap the tile, if set, still shows alone.
    if (!glyph.isNull()) {
        painter.drawPixmap(QPointF((width() - pixelSize_) / 2.0, (height() - pixelSize_) / 2.0), glyph);
    }
}

}  // namespace ZireviDU
