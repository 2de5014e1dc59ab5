#include "ZireviDU/Widgets/Design/ShadowPixmap.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>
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

// Where a line `at` of a long side (`length` lines) takes its pixels from on the short one
// (`shortLength` lines, whose middle line is `middle`).
int sourceLine(int at, int length, int shortLength, int middle)
{
    if (at < middle) {
        return at;
    }
    const int fromEnd = length - at;
    return fromEnd <= shortLength - middle ? shortLength - fromEnd : middle;
}

// The smallest shape whose shadow holds both corners' reach along each side of `size` (the whole
// size along a side too short to stretch).
QSize coreSize(QSize size, qreal radius, int blur)
{
    const int shortSide = 2 * cornerReach(radius, blur) + 1;
    return {std::min(size.width(), shortSide), std::min(size.height(), shortSide)};
}

// Along one side of a shadow `length` pixels long made from a core `coreLength` long: the core's
// pixels before its middle line, the middle line repeated, and the rest after it.
struct Span {
    int from = 0;
    int fromLength = 0;
    int to = 0;
    int toLength = 0;
};

std::vector<Span> spans(int length, int coreLength, int middle)
{
    if (length == coreLength) {
        return {{0, length, 0, length}};
    }
    const int tail = coreLength - middle - 1;
    return {{0, middle, 0, middle}, {middle, 1, middle, length - middle - tail}, {middle + 1, tail, length - tail, tail}};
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
    QImage result(size.width() + 2 * blur, size.height() + 2 * blur, QImage::Format_ARGB32_Premultiplied);
    const auto columns = spans(result.width(), core.width(), middle);
    for (int y = 0; y < result.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(core.constScanLine(sourceLine(y, result.height(), core.height(), middle)));
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (const Span& span : columns) {
            if (span.fromLength == 1) {
                std::fill(row + span.to, row + span.to + span.toLength, from[span.from]);
            } else {
                std::memcpy(row + span.to, from + span.from, static_cast<std::size_t>(span.toLength) * sizeof(QRgb));
            }
        }
    }
    return result;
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

// The shadow of the smallest shape that holds both corners' reach, the colour of its middle, and
// its middle column and row repeated into strips: a stretched edge is drawn as tiles of its strip,
// as a pixmap scaled across a long side costs far more than copying it.
struct CoreShadow {
    QPixmap whole;
    QColor center;
    QPixmap middleColumns;  // the middle column, repeated across `stripLength` columns
    QPixmap middleRows;     // the middle row, repeated down `stripLength` rows
};

constexpr int stripLength = 64;

// The pixmap's line `at` (a column, or a row where `rows`), repeated `stripLength` times.
QPixmap repeatedLine(const QImage& image, int at, bool rows)
{
    QImage strip(rows ? image.width() : stripLength, rows ? stripLength : image.height(), image.format());
    for (int y = 0; y < strip.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(rows ? at : y));
        auto* to = reinterpret_cast<QRgb*>(strip.scanLine(y));
        if (rows) {
            std::memcpy(to, from, static_cast<std::size_t>(image.width()) * sizeof(QRgb));
        } else {
            std::fill(to, to + stripLength, from[at]);
        }
    }
    return QPixmap::fromImage(strip);
}

CoreShadow coreShadow(QSize core, qreal radius, int blur, const QColor& color)
{
    // A window's shapes use a few radii, blurs and colours; the most recent come first.
    constexpr std::size_t kept = 16;
    static std::list<std::pair<ShadowKey, CoreShadow>> recent;
    const ShadowKey key{core, radius, blur, color.rgba()};
    const auto found = std::find_if(recent.begin(), recent.end(), [&](const auto& entry) { return entry.first == key; });
    if (found != recent.end()) {
        recent.splice(recent.begin(), recent, found);
        return recent.front().second;
    }
    const int middle = blur + cornerReach(radius, blur);
    CoreShadow shadow;
    shadow.whole = roundedRect(core, radius, blur, color);
    const QImage pixels = shadow.whole.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (middle < pixels.width() && middle < pixels.height()) {
        shadow.center = QColor::fromRgba(qUnpremultiply(pixels.pixel(middle, middle)));
    }
    if (middle < pixels.width()) {
        shadow.middleColumns = repeatedLine(pixels, middle, false);
    }
    if (middle < pixels.height()) {
        shadow.middleRows = repeatedLine(pixels, middle, true);
    }
    recent.emplace_front(key, shadow);
    if (recent.size() > kept) {
        recent.pop_back();
    }
    return shadow;
}

}  // namespace

void draw(QPainter& painter, QPointF topLeft, QSize size, qreal radius, int blur, const QColor& color)
{
    if (size.isEmpty()) {
        return;
    }
    const CoreShadow core = coreShadow(coreSize(size, radius, blur), radius, blur, color);
    const int middle = blur + cornerReach(radius, blur);
    painter.save();
    // A stretched line must repeat its pixels exactly, not blend them with its neighbours'.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const Span& row : spans(size.height() + 2 * blur, core.whole.height(), middle)) {
        for (const Span& column : spans(size.width() + 2 * blur, core.whole.width(), middle)) {
            const QRectF target(topLeft.x() + column.to, topLeft.y() + row.to, column.toLength, row.toLength);
            const bool columnStretched = column.fromLength != column.toLength;
            const bool rowStretched = row.fromLength != row.toLength;
            if (columnStretched && rowStretched) {
                // The middle, one pixel repeated, is filled with its colour: a pixmap scaled that
                // far costs more than the rest of the shadow.
                painter.fillRect(target, core.center);
            } else if (columnStretched) {
                painter.drawTiledPixmap(target, core.middleColumns, QPointF(0, row.from));
            } else if (rowStretched) {
                painter.drawTiledPixmap(target, core.middleRows, QPointF(column.from, 0));
            } else {
                painter.drawPixmap(target, core.whole, QRectF(column.from, row.from, column.fromLength, row.fromLength));
            }
        }
    }
    painter.restore();
}

QImage directBlur(QSize size, qreal radius, int blur, const QColor& color)
{
    return size.isEmpty() ? QImage() : blurredShape(size, radius, blur, color);
}

}  // namespace ZireviDU::ShadowPixmap
