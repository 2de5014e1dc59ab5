#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QWidget>

#include <cstdlib>

namespace TestSupport {

// The blank columns between a button's symbol and its title as the button draws them. On the
// middle lines, the first run of columns with ink (anything far from the button's fill) wider than
// an outline is the symbol; the title begins at the next ink on those lines, or, for a title
// wrapped onto two lines that leaves them blank, at the next ink across the middle half of the
// button's height. -1 when there is no such pair.
inline int renderedIconTextGap(QWidget& button)
{
    const QImage image = button.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const int middle = image.height() / 2;
    const int band = image.height() / 8;
    QHash<QRgb, int> counts;
    for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, middle)) > 128) {
            ++counts[image.pixel(x, middle)];
        }
    }
    QRgb fill = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(fill)) {
            fill = it.key();
        }
    }
    const auto inkAt = [&](int x, int halfHeight) {
        for (int y = middle - halfHeight; y <= middle + halfHeight; ++y) {
            const QRgb pixel = image.pixel(x, y);
            const int distance = std::abs(qRed(pixel) - qRed(fill)) + std::abs(qGreen(pixel) - qGreen(fill)) +
                                 std::abs(qBlue(pixel) - qBlue(fill));
            if (qAlpha(pixel) > 128 && distance > 90) {
                return true;
            }
        }
        return false;
    };
    int symbolEnd = -1;
    for (int x = 0, runStart = -1; x <= image.width() && symbolEnd < 0; ++x) {
        const bool ink = x < image.width() && inkAt(x, band);
        if (ink && runStart < 0) {
            runStart = x;
        } else if (!ink && runStart >= 0) {
            if (x - runStart >= 4) {
                symbolEnd = x;
            }
            runStart = -1;
        }
    }
    if (symbolEnd < 0) {
        return -1;
    }
    for (const int halfHeight : {band, image.height() / 4}) {
        for (int x = symbolEnd; x < image.width(); ++x) {
            if (inkAt(x, halfHeight)) {
                return x - symbolEnd;
            }
        }
    }
    return -1;
}

}  // namespace TestSupport
