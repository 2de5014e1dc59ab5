/*
 * Draws a circular gauge with three centred lines of text, all by hand in paintEvent. setValues
 * stores the clamped share and the strings, refreshes the accessible name and value, and asks for
 * a repaint; painting only reads that state. Colours and fonts are taken from the shared
 * environment on each paint, so the update requested through follow is enough to show a change
 * there.
 */
#include "ZireviDU/Widgets/Design/DashboardHeroRing.h"

#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ZireviDU {

namespace {

constexpr qreal lineWidth = 18;

QColor white(double opacity)
{
    QColor color(Qt::white);
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

// A line wider than the ring first shrinks, down to this share of its size, and only then is cut:
// a long caption (German "Freier Speicherplatz" at extra-large text) keeps its last word.
constexpr double smallestLineScale = 0.75;

QFont shrunkToWidth(QFont font, const QString& text, int width)
{
    // At a width of 162, a 16-pixel font whose text measures 200 scales by 0.81 to 12 pixels. A
    // text measuring 324 would need 0.5 but stops at 0.75, also 12 pixels, and is left for the
    // caller to elide. pixelSize() is -1 for a font sized in points, which is returned unchanged.
    const int natural = QFontMetrics(font).horizontalAdvance(text);
    if (natural > width && font.pixelSize() > 0) {
        const double scale = std::max(smallestLineScale, static_cast<double>(width) / natural);
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * scale)));
    }
    return font;
}

}  // namespace

DashboardHeroRing::DashboardHeroRing(double progress, const QString& value, const QString& title,
                                     const QString& subtitle, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(210, 210);
    setValues(progress, value, title, subtitle);
    RedozuEnvironment::follow(this, [this] { update(); });
}

double DashboardHeroRing::clampedShare(double progress)
{
    // Not-a-number needs its own test: comparisons with it are false, so it would pass through
    // std::min unchanged.
    return (std::isnan(progress) || progress < 0) ? 0.0 : std::min(progress, 1.0);
}

void DashboardHeroRing::setValues(double progress, const QString& value, const QString& title, const QString& subtitle)
{
    share_ = clampedShare(progress);
    value_ = value;
    title_ = title;
    subtitle_ = subtitle;
    setAccessibleName(title);
    RedozuAccessibility::setValue(this, value + QStringLiteral(", ") + subtitle);
    update();
}

void DashboardHeroRing::paintEvent(QPaintEvent*)
{
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen straddles the circle, so insetting by half its width keeps the whole stroke inside
    // the widget.
    const QRectF circle = QRectF(rect()).adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2);
    painter.setPen(QPen(white(0.14), lineWidth));
    painter.drawEllipse(circle);
    // A share of 0.25 starts at 1440, twelve o'clock, and spans -1440, ending at three o'clock. At
    // zero only the track is drawn.
    if (share_ > 0) {
        painter.setPen(QPen(environment.color(&RedozuDesign::Palette::safe), lineWidth, Qt::SolidLine, Qt::RoundCap));
        // Qt counts sixteenths of a degree, counter-clockwise from three o'clock.
        painter.drawArc(circle, 90 * 16, -static_cast<int>(std::lround(share_ * 360 * 16)));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(16, 33, 30));
    // The radius of 75 leaves a gap of 12 to the ring's inner edge at 87.
    painter.drawEllipse(QRectF(rect()).center(), 75, 75);

    const auto font = [&](double size, QFont::Weight weight) {
        return environment.font(RedozuFontSpec{size, weight, RedozuFontSpec::Design::monospaced, 0});
    };
    const QFont valueFont = font(36, QFont::DemiBold);
    const QFont titleFont = font(11, QFont::Medium);
    const QFont subtitleFont = font(10, QFont::Normal);
    const int valueHeight = QFontMetrics(valueFont).height();
    const int titleHeight = QFontMetrics(titleFont).height();
    const int subtitleHeight = QFontMetrics(subtitleFont).height();
    // The 6 is the two gaps of 3 that drawLine adds between three lines; change them together or
    // the block is no longer centred.
    const int total = valueHeight + titleHeight + subtitleHeight + 6;
    const QRectF inner = QRectF(rect()).adjusted(24, 24, -24, -24);
    qreal y = inner.center().y() - total / 2.0;
    const auto drawLine = [&](const QString& text, const QFont& lineFont, double opacity, int height) {
        // Only the glyphs shrink: the row keeps the height of the unshrunk font, so the lines
        // below do not move.
        const QFont fitted = shrunkToWidth(lineFont, text, static_cast<int>(inner.width()));
        painter.setFont(fitted);
        painter.setPen(white(opacity));
        const QFontMetrics metrics(fitted);
        painter.drawText(QRectF(inner.left(), y, inner.width(), height), Qt::AlignHCenter | Qt::TextSingleLine,
                         metrics.elidedText(text, Qt::ElideRight, static_cast<int>(inner.width())));
        y += height + 3;
    };
    drawLine(value_, valueFont, 1.0, valueHeight);
    drawLine(title_, titleFont, 0.68, titleHeight);
    drawLine(subtitle_, subtitleFont, 0.48, subtitleHeight);
}

}  // namespace ZireviDU
