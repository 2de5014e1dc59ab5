#include "ZireviDU/Widgets/Design/NineSlice.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ZireviDU {

namespace {

// A strip repeating the middle column is this many columns wide: copying pixels across any width
// stays on the painting thread, so it may be long and drawn in few pieces.
constexpr int columnStripLength = 4 * NineSlice::longestPiece;

// Along one side of a picture `length` pixels long made from a core `coreLength` long: the core's
// lines before its middle line, the middle line repeated, and the lines after it.
struct Span {
    int from = 0;
    int fromLength = 0;
    int to = 0;
    int toLength = 0;

    bool stretched() const { return fromLength != toLength; }
};

std::vector<Span> spans(int length, int coreLength, int middle)
{
    if (length <= coreLength || middle >= coreLength) {
        return {{0, coreLength, 0, coreLength}};
    }
    const int tail = coreLength - middle - 1;
    return {{0, middle, 0, middle}, {middle, 1, middle, length - middle - tail}, {middle + 1, tail, length - tail, tail}};
}

// Line `at` of `image` (a column, or a row where `rows`), repeated into a strip `length` long.
QImage repeatedLine(const QImage& image, int at, bool rows, int length)
{
    QImage strip(rows ? image.width() : length, rows ? length : image.height(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < strip.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(rows ? at : y));
        auto* to = reinterpret_cast<QRgb*>(strip.scanLine(y));
        if (rows) {
            std::memcpy(to, from, static_cast<std::size_t>(image.width()) * sizeof(QRgb));
        } else {
            std::fill(to, to + length, from[at]);
        }
    }
    return strip;
}

// Fills `rect` with `color`, a translucent colour at most `longestPiece` rows at a time.
void fillInPieces(QPainter& painter, const QRect& rect, const QColor& color)
{
    if (color.alpha() == 255) {
        painter.fillRect(rect, color);
        return;
    }
    for (int y = rect.top(); y <= rect.bottom(); y += NineSlice::longestPiece) {
        painter.fillRect(QRect(rect.left(), y, rect.width(), std::min(NineSlice::longestPiece, rect.bottom() + 1 - y)),
                         color);
    }
}

// Copies the lines `source` of `strip` (one line repeated along it) again and again to fill
// `target`, along its width where `across`, else down its height.
void repeatStrip(QPainter& painter, const QImage& strip, const QRect& source, const QRect& target, bool across)
{
    const int length = across ? target.width() : target.height();
    const int step = across ? strip.width() : strip.height();
    for (int done = 0; done < length; done += step) {
        const int piece = std::min(step, length - done);
        if (across) {
            painter.drawImage(QPoint(target.left() + done, target.top()), strip,
                              QRect(0, source.top(), piece, source.height()));
        } else {
            painter.drawImage(QPoint(target.left(), target.top() + done), strip,
                              QRect(source.left(), 0, source.width(), piece));
        }
    }
}

}  // namespace

NineSlice::NineSlice(const QImage& core, QPoint middle, const QColor& fill, qreal fillOpacity)
    : core_(core.convertToFormat(QImage::Format_ARGB32_Premultiplied)), middle_(middle), fill_(fill),
      fillOpacity_(fillOpacity)
{
    if (middle_.x() < core_.width()) {
        middleColumns_ = repeatedLine(core_, middle_.x(), false, columnStripLength);
    }
    if (middle_.y() < core_.height()) {
        middleRows_ = repeatedLine(core_, middle_.y(), true, longestPiece);
    }
}

QImage NineSlice::image(QSize size) const
{
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    const auto columns = spans(size.width(), core_.width(), middle_.x());
    for (const Span& row : spans(size.height(), core_.height(), middle_.y())) {
        for (int y = 0; y < row.toLength; ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(core_.constScanLine(row.from + (row.stretched() ? 0 : y)));
            auto* to = reinterpret_cast<QRgb*>(result.scanLine(row.to + y));
            for (const Span& column : columns) {
                if (column.stretched()) {
                    std::fill(to + column.to, to + column.to + column.toLength, from[column.from]);
                } else {
                    std::memcpy(to + column.to, from + column.from, static_cast<std::size_t>(column.toLength) * sizeof(QRgb));
                }
            }
        }
    }
    return result;
}

void NineSlice::draw(QPainter& painter, QPoint topLeft, QSize size, const QRect& hidden) const
{
    if (core_.isNull() || size.isEmpty()) {
        return;
    }
    const auto columns = spans(size.width(), core_.width(), middle_.x());
    for (const Span& row : spans(size.height(), core_.height(), middle_.y())) {
        for (const Span& column : columns) {
            const QRect target(topLeft.x() + column.to, topLeft.y() + row.to, column.toLength, row.toLength);
            if (target.isEmpty()) {
                continue;
            }
            if (column.stretched() && row.stretched()) {
                if (fill_.alpha() > 0) {
                    const qreal opacity = painter.opacity();
                    painter.setOpacity(opacity * fillOpacity_);
                    for (const QRect& part : QRegion(target).subtracted(QRegion(hidden))) {
                        fillInPieces(painter, part, fill_);
                    }
                    painter.setOpacity(opacity);
                }
            } else if (column.stretched()) {
                repeatStrip(painter, middleColumns_, QRect(0, row.from, 1, row.fromLength), target, true);
            } else if (row.stretched()) {
                repeatStrip(painter, middleRows_, QRect(column.from, 0, column.fromLength, 1), target, false);
            } else {
                painter.drawImage(target.topLeft(), core_, QRect(column.from, row.from, column.fromLength, row.fromLength));
            }
        }
    }
}

QRect NineSlice::middleRect(QPoint topLeft, QSize size) const
{
    const auto columns = spans(size.width(), core_.width(), middle_.x());
    const auto rows = spans(size.height(), core_.height(), middle_.y());
    if (columns.size() < 3 || rows.size() < 3) {
        return {};
    }
    return {topLeft.x() + columns[1].to, topLeft.y() + rows[1].to, columns[1].toLength, rows[1].toLength};
}

}  // namespace ZireviDU
