#include "ZireviDU/Widgets/Design/DevicePixels.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RoundedSlices.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace ZireviDU;

namespace {

struct CardCase {
    QRect shape;
    qreal radius;
    int fillLevel;
    bool selected;
};

// A background whose every pixel differs from its neighbours, translucent where the image keeps
// alpha, so every blend is checked on many colours beneath.
QImage patterned(QSize size, QImage::Format format)
{
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int alpha = format == QImage::Format_RGB32 ? 255 : 64 + (x * 3 + y * 5) % 192;
            const auto channel = [alpha](int value) { return value % (alpha + 1); };
            image.setPixel(x, y, qRgba(channel(x * 37), channel(y * 11), channel((x ^ y) * 5), alpha));
        }
    }
    return image;
}

// Every pixel of `actual` is the one of `expected`, but within the corner squares of `shape`
// (`reach` on a side, none when 0), where each channel may be two steps off.
testing::AssertionResult samePixels(const QImage& actual, const QImage& expected, const QRect& shape, int reach)
{
    const auto inCorner = [&](int x, int y) {
        return reach > 0 && (x < shape.left() + reach || x > shape.right() - reach) &&
               (y < shape.top() + reach || y > shape.bottom() - reach);
    };
    const auto fewStepsOff = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 && std::abs(qBlue(a) - qBlue(b)) <= 2 &&
               std::abs(qAlpha(a) - qAlpha(b)) <= 2;
    };
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb got = actual.pixel(x, y);
            const QRgb wanted = expected.pixel(x, y);
            if (got != wanted && !(inCorner(x, y) && fewStepsOff(got, wanted))) {
                return testing::AssertionFailure() << "pixel " << x << "," << y << " is " << std::hex << got << " instead of "
                                                   << wanted;
            }
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace

// An image `size` units large of the patterned background at `ratio` device pixels per unit, as a
// window's back buffer on a screen of that ratio.
QImage patternedAt(QSize size, QImage::Format format, qreal ratio)
{
    QImage image = patterned(size * ratio, format);
    image.setDevicePixelRatio(ratio);
    return image;
}

// A card on whole device pixels is copied from the pieces of a small one and its middle filled:
// every pixel must be the one painting its shadow, fill and outline whole leaves, on any colour
// beneath, in both schemes, at the levels, radii and outlines the windows use, on screens of
// ratio 1, 2 and 1.5; small cards (too short to stretch), long thin ones (stretched one way) and
// painters moved by whole pixels included. Only in the corners may a channel be two steps off:
// Qt's hairline blends a few pixels of its arcs twice, where the outline's piece blends them once.
TEST(CardPainting, CardFromPiecesLeavesThePixelsOfTheWholeCard)
{
    // Even places and sizes, so that they land on whole pixels at the ratio 1.5 too.
    const CardCase cases[] = {
        {{12, 4, 1100, 700}, 28, 1, false}, {{6, 2, 620, 88}, 16, 2, false}, {{4, 8, 620, 88}, 16, 3, true},
        {{6, 4, 30, 20}, 16, 2, false},     {{8, 2, 400, 10}, 9, 3, false},  {{8, 2, 46, 300}, 22, 1, true},
        {{20, 30, 42, 42}, 18, 2, false},   {{6, 0, 300, 140}, 9, 0, false}, {{7, 5, 41, 41}, 18, 2, false},
    };
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
                for (const CardCase& card : cases) {
                    SCOPED_TRACE(testing::Message() << card.shape.width() << "x" << card.shape.height() << " radius "
                                                    << card.radius << " level " << card.fillLevel << " ratio " << ratio
                                                    << (scheme == ColorScheme::dark ? " dark" : " light") << " format "
                                                    << format);
                    const auto painted = [&](bool whole) {
                        QImage image = patternedAt(card.shape.size() + QSize(60, 60), format, ratio);
                        QPainter painter(&image);
                        painter.translate(10, 12);
                        if (whole) {
                            RedozuCard::paintWhole(painter, card.shape, card.radius, card.fillLevel, card.selected, scheme);
                        } else {
                            RedozuCard::paint(painter, card.shape, card.radius, card.fillLevel, card.selected, scheme);
                        }
                        return image;
                    };
                    const QImage whole = painted(true);
                    ASSERT_NE(whole, patternedAt(card.shape.size() + QSize(60, 60), format, ratio));
                    const QRectF shapeInImage(QRectF(card.shape.translated(10, 12)).topLeft() * ratio,
                                              QSizeF(card.shape.size()) * ratio);
                    EXPECT_TRUE(samePixels(painted(false), whole, shapeInImage.toRect(),
                                           static_cast<int>(std::ceil(card.radius * ratio)) + 2));
                }
            }
        }
    }
}

// The pieces are taken wherever the painter puts a shape on whole device pixels by a scale and a
// move, and never off them, where only painting the shape whole is right.
TEST(CardPainting, PiecesAreTakenOnWholeDevicePixelsOnly)
{
    struct PlacementCase {
        qreal ratio;
        QPointF move;
        QRectF shape;
        bool whole;
    };
    const PlacementCase cases[] = {
        {1, {9, 11}, {13, 4, 300, 140}, true},    {2, {9, 11}, {13, 4, 300, 140}, true},
        {2, {0.5, 0}, {13, 4, 300, 140}, true},   {1.5, {10, 12}, {12, 4, 300, 140}, true},
        {1.5, {9, 12}, {12, 4, 300, 140}, false}, {1.5, {10, 12}, {12, 4, 301, 140}, false},
        {1, {0.5, 0}, {13, 4, 300, 140}, false},  {2, {0.25, 0}, {13, 4, 300, 140}, false},
    };
    for (const PlacementCase& place : cases) {
        SCOPED_TRACE(testing::Message() << "ratio " << place.ratio << " move " << place.move.x() << " shape "
                                        << place.shape.left() << "," << place.shape.width());
        QImage image = patternedAt(QSize(400, 200), QImage::Format_ARGB32_Premultiplied, place.ratio);
        QPainter painter(&image);
        painter.translate(place.move);
        const auto placed = DevicePixels::wholePlacement(painter, place.shape);
        ASSERT_EQ(placed.has_value(), place.whole);
        if (placed) {
            EXPECT_EQ(placed->pixels.topLeft(), ((place.shape.topLeft() + place.move) * place.ratio).toPoint());
            const DevicePixels::Units devicePixels(painter);
            EXPECT_TRUE(devicePixels.exact());
        }
    }
    QImage image = patternedAt(QSize(400, 200), QImage::Format_ARGB32_Premultiplied, 2);
    QPainter painter(&image);
    painter.rotate(10);
    EXPECT_FALSE(DevicePixels::wholePlacement(painter, QRectF(0, 0, 100, 100)));
}

// A tile's rounded fill from the pieces leaves exactly the pixels filling its path leaves: small
// tiles, tiles too short to stretch, radii larger than half a side, translucent and opaque colours,
// and tiles of a faded row, on screens of ratio 1, 2 and 1.5 (where the tiles on even places).
TEST(CardPainting, TileFromPiecesLeavesThePixelsOfItsPath)
{
    struct TileCase {
        QRect shape;
        qreal radius;
        QColor color;
        qreal opacity = 1.0;
    };
    const TileCase cases[] = {
        {{3, 4, 36, 36}, 12, QColor(40, 140, 90, 36)},      {{5, 2, 28, 28}, 8, QColor(200, 120, 20)},
        {{0, 7, 90, 30}, 9.5, QColor(20, 40, 200, 120)},    {{6, 6, 20, 20}, 12, QColor(250, 250, 250, 200)},
        {{3, 4, 36, 36}, 12, QColor(40, 140, 90, 36), 0.72}, {{1, 1, 140, 40}, 20, QColor(200, 120, 20), 0.48},
        {{4, 6, 36, 36}, 12, QColor(40, 140, 90, 36), 0.72}, {{0, 2, 140, 40}, 9.5, QColor(20, 40, 200, 120)},
    };
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        for (const TileCase& tile : cases) {
            SCOPED_TRACE(testing::Message() << tile.shape.width() << "x" << tile.shape.height() << " radius " << tile.radius
                                            << " opacity " << tile.opacity << " ratio " << ratio);
            const auto painted = [&](bool whole) {
                QImage image = patternedAt(tile.shape.size() + QSize(20, 20), QImage::Format_ARGB32_Premultiplied, ratio);
                QPainter painter(&image);
                painter.translate(2, 4);
                painter.setOpacity(tile.opacity);
                if (whole) {
                    painter.setRenderHint(QPainter::Antialiasing);
                    RoundedSlices::fillWhole(painter, tile.shape, tile.radius, tile.color);
                } else {
                    RoundedSlices::fillRounded(painter, tile.shape, tile.radius, tile.color);
                }
                return image;
            };
            EXPECT_TRUE(samePixels(painted(false), painted(true), QRect(), 0));
        }
    }
}
