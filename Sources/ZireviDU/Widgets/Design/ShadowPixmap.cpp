#include "ZireviDU/Widgets/Design/ShadowPixmap.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <algorithm>
#include <vector>

namespace ZireviDU::ShadowPixmap {

namespace {

// One box-blur pass of the alpha channel along rows (`horizontal`) or columns.
void boxBlur(std::vector<int>& alpha, int width, int height, int radius, bool horizontal)
{
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    std::vector<int> line(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> int& {
            return horizontal ? alpha[static_cast<std::size_t>(l * width + i)]
                              : alpha[static_cast<std::size_t>(i * width + l)];
        };
        for (int i = 0; i < length; ++i) {
            line[static_cast<std::size_t>(i)] = at(i);
        }
        int sum = 0;
        const int window = 2 * radius + 1;
        for (int i = -radius; i <= radius; ++i) {
            sum += (i >= 0 && i < length) ? line[static_cast<std::size_t>(i)] : 0;
        }
        for (int i = 0; i < length; ++i) {
            at(i) = sum / window;
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            sum -= (leaving >= 0) ? line[static_cast<std::size_t>(leaving)] : 0;
            sum += (entering < length) ? line[static_cast<std::size_t>(entering)] : 0;
        }
    }
}

}  // namespace

QPixmap roundedRect(QSize size, qreal radius, int blur, const QColor& color)
{
    if (size.isEmpty()) {
        return {};
    }
    const QString key = QStringLiteral("redozu-shadow:%1x%2:%3:%4:%5")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(radius)
                            .arg(blur)
                            .arg(color.rgba(), 0, 16);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) {
        return cached;
    }
    const int width = size.width() + 2 * blur;
    const int height = size.height() + 2 * blur;
    QImage shape(width, height, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(blur, blur, size.width(), size.height()), radius, radius);
        painter.fillPath(path, Qt::black);
    }
    std::vector<int> alpha(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            alpha[static_cast<std::size_t>(y * width + x)] = qAlpha(row[x]);
        }
    }
    // Three box passes approach a Gaussian whose reach is the blur radius.
    const int passRadius = std::max(1, blur / 3);
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, width, height, passRadius, true);
        boxBlur(alpha, width, height, passRadius, false);
    }
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int a = alpha[static_cast<std::size_t>(y * width + x)] * color.alpha() / 255;
            row[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), a));
        }
    }
    cached = QPixmap::fromImage(std::move(result));
    QPixmapCache::insert(key, cached);
    return cached;
}

}  // namespace ZireviDU::ShadowPixmap
