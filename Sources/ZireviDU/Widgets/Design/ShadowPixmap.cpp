#include "ZireviDU/Widgets/Design/ShadowPixmap.h"

#include "ZireviDU/Widgets/Design/DevicePixels.h"
#include "ZireviDU/Widgets/Design/NineSlice.h"
#include "ZireviDU/Widgets/Design/RecentlyUsed.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <list>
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

// Three box passes approach a Gaussian whose reach is the blur radius.
constexpr int blurPasses = 3;

int passRadius(int blur)
{
    return std::max(1, blur / 3);
}

// The shadow blurred directly: the shape painted, its alpha blurred, then coloured.
QImage blurredShape(QSize size, qreal radius, int blur, const QColor& color)
{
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
    for (int pass = 0; pass < blurPasses; ++pass) {
        boxBlur(alpha, width, height, passRadius(blur), true);
        boxBlur(alpha, width, height, passRadius(blur), false);
    }
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int a = alpha[static_cast<std::size_t>(y * width + x)] * color.alpha() / 255;
            row[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), a));
        }
    }
    return result;
}

// How far from the shape's edge, along one side, the corner and the blur still shape the
// shadow. Past this reach on both sides every row (and every column) of the shadow is the same,
// so a large shadow is the blur of a small shape with its middle row and column repeated.
int cornerReach(qreal radius, int blur)
{
    // Two pixels more than the corner's arc and the passes' total reach, for the antialiased edge.
    return static_cast<int>(std::ceil(radius)) + blurPasses * passRadius(blur) + 2;
}

// The smallest shape whose shadow holds both corners' reach along each side of `size` (the whole
// size along a side too short to stretch).
QSize coreSize(QSize size, qreal radius, int blur)
{
    const int shortSide = 2 * cornerReach(radius, blur) + 1;
    return {std::min(size.width(), shortSide), std::min(size.height(), shortSide)};
}

// The shadow of `size`: blurred directly when it is small, else blurred at the smallest size
// that still holds both corners' reach and stretched by repeating its middle row and column.
QImage shadowImage(QSize size, qreal radius, int blur, const QColor& color)
{
    const QSize blurred = coreSize(size, radius, blur);
    QImage core = blurredShape(blurred, radius, blur, color);
    if (blurred == size) {
        return core;
    }
    const int middle = blur + cornerReach(radius, blur);
    return NineSlice(core, QPoint(middle, middle), Qt::transparent).image(size + QSize(2 * blur, 2 * blur));
}

// What determines a shadow's pixels.
struct ShadowKey {
    QSize size;
    qreal radius = 0;
    int blur = 0;
    QRgb color = 0;

    bool operator==(const ShadowKey&) const = default;
};

// The shadows drawn last, most recent first, within a budget of pixel memory: a window's cards
// share a few sizes, and a resize makes new ones while the old ones age out.
class ShadowCache {
public:
    static constexpr qint64 budgetBytes = 24 * 1024 * 1024;

    const QPixmap* find(const ShadowKey& key)
    {
        const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
        if (found == entries_.end()) {
            return nullptr;
        }
        entries_.splice(entries_.begin(), entries_, found);
        return &entries_.front().pixmap;
    }

    void insert(const ShadowKey& key, const QPixmap& pixmap)
    {
        const qint64 bytes = static_cast<qint64>(pixmap.width()) * pixmap.height() * 4;
        entries_.push_front({key, pixmap, bytes});
        totalBytes_ += bytes;
        while (totalBytes_ > budgetBytes && entries_.size() > 1) {
            totalBytes_ -= entries_.back().bytes;
            entries_.pop_back();
        }
    }

private:
    struct Entry {
        ShadowKey key;
        QPixmap pixmap;
        qint64 bytes = 0;
    };
    std::list<Entry> entries_;
    qint64 totalBytes_ = 0;
};

ShadowCache& cache()
{
    static ShadowCache shadows;
    return shadows;
}

}  // namespace

QPixmap roundedRect(QSize size, qreal radius, int blur, const QColor& color)
{
    if (size.isEmpty()) {
        return {};
    }
    const ShadowKey key{size, radius, blur, color.rgba()};
    if (const QPixmap* cached = cache().find(key)) {
        return *cached;
    }
    QPixmap shadow = QPixmap::fromImage(shadowImage(size, radius, blur, color));
    cache().insert(key, shadow);
    return shadow;
}

namespace {

// The shadow of the smallest shape that holds both corners' reach, to be stretched to any size:
// its middle is filled with the colour of its middle pixel.
const NineSlice& coreShadow(QSize core, qreal radius, int blur, const QColor& color)
{
    static RecentlyUsed<ShadowKey, NineSlice, 16> recent;
    return recent.get(ShadowKey{core, radius, blur, color.rgba()}, [&] {
        const int middle = blur + cornerReach(radius, blur);
        const QImage pixels =
            roundedRect(core, radius, blur, color).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QColor center;
        if (middle < pixels.width() && middle < pixels.height()) {
            center = QColor::fromRgba(qUnpremultiply(pixels.pixel(middle, middle)));
        }
        return NineSlice(pixels, QPoint(middle, middle), center);
    });
}

}  // namespace

std::optional<DevicePlacement> devicePlacement(const QPainter& painter, QPoint topLeft, QSize size, int blur)
{
    const auto placed = DevicePixels::nearestPlacement(painter, QRectF(topLeft + QPoint(blur, blur), QSizeF(size)));
    if (!placed) {
        return std::nullopt;
    }
    return DevicePlacement{placed->pixels, qRound(blur * placed->ratio), placed->ratio};
}

void drawOnDevice(QPainter& painter, const DevicePlacement& placed, qreal radius, const QColor& color, const QRect& hidden)
{
    if (placed.shape.isEmpty()) {
        return;
    }
    const qreal pixelRadius = radius * placed.ratio;
    const NineSlice& core = coreShadow(coreSize(placed.shape.size(), pixelRadius, placed.blur), pixelRadius, placed.blur, color);
    painter.save();
    // The pieces are copied pixel for pixel, never smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    core.draw(painter, placed.shape.topLeft() - QPoint(placed.blur, placed.blur),
              placed.shape.size() + QSize(2 * placed.blur, 2 * placed.blur), hidden);
    painter.restore();
}

void draw(QPainter& painter, QPoint topLeft, QSize size, qreal radius, int blur, const QColor& color, const QRect& hidden)
{
    if (size.isEmpty()) {
        return;
    }
    if (const auto placed = devicePlacement(painter, topLeft, size, blur)) {
        const auto hiddenPlaced = hidden.isEmpty() ? std::nullopt : DevicePixels::wholePlacement(painter, QRectF(hidden));
        const DevicePixels::Units devicePixels(painter);
        if (devicePixels.exact()) {
            drawOnDevice(painter, *placed, radius, color, hiddenPlaced ? hiddenPlaced->pixels : QRect());
            return;
        }
    }
    const NineSlice& core = coreShadow(coreSize(size, radius, blur), radius, blur, color);
    painter.save();
    // The pieces are copied pixel for pixel, never smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    core.draw(painter, topLeft, size + QSize(2 * blur, 2 * blur), hidden);
    painter.restore();
}

QImage directBlur(QSize size, qreal radius, int blur, const QColor& color)
{
    return size.isEmpty() ? QImage() : blurredShape(size, radius, blur, color);
}

}  // namespace ZireviDU::ShadowPixmap
