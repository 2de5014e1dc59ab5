#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

namespace ZireviDU {

// A picture of a shape whose rows between its corners are all alike, and whose columns are too (a
// rounded card, its outline, its shadow), drawn at any size from a small copy: the copy's corners as
// they are, its middle column repeated across the width, its middle row down the height, and the
// middle filled with one colour. A shape of a new size (a card while its window is resized) is drawn
// without painting or blurring it again.
//
// Every piece is drawn as a plain copy of pixels or a fill of at most `longestPiece` lines: larger
// translucent pieces Qt's raster engine hands to helper threads, and on a busy machine waiting for
// them costs far more than blending the pixels.
class NineSlice {
public:
    static constexpr int longestPiece = 64;

    NineSlice() = default;
    // `core` is the small copy, `middle` its column and row that repeat, and `fill` the colour the
    // shape was painted with in its middle (transparent where nothing was painted there), at
    // `fillOpacity`. A side of the core no longer than `middle` is never stretched.
    NineSlice(const QImage& core, QPoint middle, const QColor& fill, qreal fillOpacity = 1.0);

    QSize coreSize() const { return core_.size(); }

    // The picture at `size` (no smaller than the core) as one image.
    QImage image(QSize size) const;
    // Draws the picture at `size` with its top-left at `topLeft`, leaving out the part of the
    // middle inside `hidden` (what an opaque shape drawn on top covers anyway).
    void draw(QPainter& painter, QPoint topLeft, QSize size, const QRect& hidden = {}) const;
    // Where the picture drawn at `topLeft` and `size` is the middle colour only.
    QRect middleRect(QPoint topLeft, QSize size) const;

private:
    QImage core_;
    QPoint middle_;
    QColor fill_;
    qreal fillOpacity_ = 1.0;
    QImage middleColumns_;  // the middle column, repeated across a strip
    QImage middleRows_;     // the middle row, repeated down a strip
};

}  // namespace ZireviDU
