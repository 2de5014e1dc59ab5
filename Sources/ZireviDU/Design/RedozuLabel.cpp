/*
 * A plain-text label that restyles itself from the shared environment. Setters store their value
 * and mostly go through applyDesign, which rebuilds font, colour, text and height limit together,
 * and which also runs when the environment reports a change. Wrapped text is left to QLabel, while
 * single-line text is measured and painted here.
 */
#include "ZireviDU/Design/RedozuLabel.h"

#include "ZireviDU/Design/RedozuAccessibility.h"
#include "ZireviDU/Design/RedozuEnvironment.h"

#include <QPainter>

namespace ZireviDU {

RedozuLabel::RedozuLabel(const QString& text, RedozuFontSpec spec, RedozuTint color, QWidget* parent)
    : QLabel(parent), source_(text), spec_(spec), color_(std::move(color))
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    RedozuEnvironment::follow(this, [this] { applyDesign(); });
}

void RedozuLabel::setSpec(RedozuFontSpec spec)
{
    spec_ = spec;
    applyDesign();
}

void RedozuLabel::setColor(RedozuTint color)
{
    color_ = std::move(color);
    applyDesign();
}

void RedozuLabel::setUppercase(bool uppercase)
{
    uppercase_ = uppercase;
    applyDesign();
}

void RedozuLabel::setSingleLine(Qt::TextElideMode elideMode)
{
    // ElideNone switches back to wrapping, so this method also undoes the single-line mode.
    singleLine_ = elideMode != Qt::ElideNone;
    elideMode_ = elideMode;
    setWordWrap(!singleLine_);
    applyDesign();
}

void RedozuLabel::setMinimumScale(double scale)
{
    minimumScale_ = scale;
    // A repaint is enough, because the scale is applied while painting and the size hints ignore
    // it.
    update();
}

void RedozuLabel::setMaximumLines(int lines)
{
    maximumLines_ = lines;
    applyDesign();
}

void RedozuLabel::setHeading()
{
    heading_ = true;
    setAccessibleName(shownText());
    RedozuAccessibility::markHeading(this);
}

void RedozuLabel::setText(const QString& text)
{
    source_ = text;
    applyDesign();
}

// source_ keeps the text as given, so turning uppercase off brings the original back.
QString RedozuLabel::shownText() const { return uppercase_ ? source_.toUpper() : source_; }

void RedozuLabel::applyDesign()
{
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    setFont(environment.font(spec_));
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color_.resolve(environment.colorScheme()));
    setPalette(colors);
    // The base class call is deliberate: this class's own setText calls applyDesign and would
    // recurse without end.
    QLabel::setText(shownText());
    if (heading_) {
        setAccessibleName(shownText());
    }
    // With a line spacing of 16 and two lines the cap is 33 pixels; zero or less lifts it.
    setMaximumHeight(maximumLines_ > 0 ? fontMetrics().lineSpacing() * maximumLines_ + 1 : QWIDGETSIZE_MAX);
    updateGeometry();
    update();
}

QSize RedozuLabel::sizeHint() const
{
    if (!singleLine_) {
        return QLabel::sizeHint();
    }
    return {fontMetrics().horizontalAdvance(shownText()) + 1, fontMetrics().height()};
}

QSize RedozuLabel::minimumSizeHint() const
{
    if (!singleLine_) {
        return QLabel::minimumSizeHint();
    }
    // Zero width lets a layout squeeze the label below its text, which is then shrunk or elided.
    return {0, fontMetrics().height()};
}

void RedozuLabel::paintEvent(QPaintEvent* event)
{
    if (!singleLine_) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QFont drawn = font();
    const QString text = shownText();
    const int available = contentsRect().width();
    if (minimumScale_ < 1.0) {
        const int natural = QFontMetrics(drawn).horizontalAdvance(text);
        if (natural > available && natural > 0) {
            // For 80 pixels available and a natural width of 100, a minimum scale of 0.7 gives
            // 0.8, while 0.9 stays 0.9 and the text still too wide is elided below.
            const double scale = std::max(minimumScale_, static_cast<double>(available) / natural);
            drawn.setPixelSize(std::max(1, static_cast<int>(drawn.pixelSize() * scale)));
        }
    }
    painter.setFont(drawn);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(drawn);
    painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextSingleLine,
                     metrics.elidedText(text, elideMode_, available));
}

}  // namespace ZireviDU
