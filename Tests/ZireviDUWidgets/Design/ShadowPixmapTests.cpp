#include "ZireviDU/Widgets/Design/ShadowPixmap.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace ZireviDU;

namespace {

struct ShadowCase {
    QSize size;
    qreal radius;
    int blur;
    QColor color;
};

QImage premultiplied(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

// A large shadow is made from the blur of its corners with the middle repeated: every pixel must
// still be the one blurring the whole shape gives, at every size, radius, blur and colour the
// windows use, small shapes (blurred whole) and long thin ones (stretched one way only) included.
TEST(ShadowPixmap, EveryPixelMatchesBlurringTheWholeShape)
{
    const QColor dark(0, 0, 0, 112);
    const QColor tinted(27, 44, 38, 38);
    const ShadowCase cases[] = {
        {{1100, 760}, 24, 18, dark},   {{1100, 760}, 24, 14, tinted}, {{640, 120}, 16, 12, QColor(0, 0, 0, 18)},
        {{300, 48}, 12, 8, dark},      {{42, 42}, 15, 12, tinted},    {{20, 400}, 7.5, 14, dark},
        {{401, 9}, 4.5, 8, tinted},    {{97, 333}, 0, 3, dark},       {{1, 1}, 2, 1, dark},
        {{250, 251}, 10.25, 5, QColor(200, 30, 60, 200)},
    };
    for (const ShadowCase& shadow : cases) {
        SCOPED_TRACE(testing::Message() << shadow.size.width() << "x" << shadow.size.height() << " radius "
                                        << shadow.radius << " blur " << shadow.blur);
        const QImage direct = ShadowPixmap::directBlur(shadow.size, shadow.radius, shadow.blur, shadow.color);
        const QImage drawn = premultiplied(ShadowPixmap::roundedRect(shadow.size, shadow.radius, shadow.blur, shadow.color));
        ASSERT_EQ(drawn.size(), shadow.size + QSize(2 * shadow.blur, 2 * shadow.blur));
        EXPECT_EQ(drawn, direct);
        // Asked again, the cached shadow is the same one.
        EXPECT_EQ(premultiplied(ShadowPixmap::roundedRect(shadow.size, shadow.radius, shadow.blur, shadow.color)), direct);
    }
    EXPECT_TRUE(ShadowPixmap::roundedRect(QSize(0, 30), 4, 8, Qt::black).isNull());
}

// What determines the pixels keys the cache: another colour or blur is another shadow.
TEST(ShadowPixmap, CacheKeepsShadowsOfOtherColoursAndBlursApart)
{
    const QSize size(200, 100);
    const QImage black = premultiplied(ShadowPixmap::roundedRect(size, 12, 8, QColor(0, 0, 0, 100)));
    const QImage red = premultiplied(ShadowPixmap::roundedRect(size, 12, 8, QColor(255, 0, 0, 100)));
    const QImage wider = premultiplied(ShadowPixmap::roundedRect(size, 12, 10, QColor(0, 0, 0, 100)));
    EXPECT_NE(black, red);
    EXPECT_EQ(red, ShadowPixmap::directBlur(size, 12, 8, QColor(255, 0, 0, 100)));
    EXPECT_EQ(wider.size(), QSize(220, 120));
    EXPECT_EQ(black, ShadowPixmap::directBlur(size, 12, 8, QColor(0, 0, 0, 100)));
}

// Drawn from its corners (the middle row and column stretched), a shadow leaves the same pixels on
// what lies under it as its whole pixmap drawn there, even in a painter that smooths scaled pixmaps.
TEST(ShadowPixmap, DrawingFromTheCornersEqualsDrawingTheWholeShadow)
{
    const QColor tinted(27, 44, 38, 38);
    const ShadowCase cases[] = {
        {{1100, 760}, 34, 14, tinted}, {{290, 180}, 22, 12, QColor(0, 0, 0, 18)}, {{20, 400}, 7.5, 14, tinted},
        {{401, 9}, 4.5, 8, tinted},    {{42, 42}, 15, 12, QColor(0, 0, 0, 64)},
    };
    const auto painted = [](const ShadowCase& shadow, bool fromCorners) {
        QImage image(shadow.size + QSize(2 * shadow.blur + 20, 2 * shadow.blur + 30), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(240, 244, 242));
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QPoint at(7, 11);
        if (fromCorners) {
            ShadowPixmap::draw(painter, at, shadow.size, shadow.radius, shadow.blur, shadow.color);
        } else {
            painter.drawPixmap(at, ShadowPixmap::roundedRect(shadow.size, shadow.radius, shadow.blur, shadow.color));
        }
        return image;
    };
    for (const ShadowCase& shadow : cases) {
        SCOPED_TRACE(testing::Message() << shadow.size.width() << "x" << shadow.size.height());
        EXPECT_EQ(painted(shadow, true), painted(shadow, false));
    }
}
