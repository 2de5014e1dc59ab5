/*
 * Draws a short text centred on a pill-shaped fill and sizes itself to that text. Setters store
 * the new value and ask only for the layout or repaint it calls for.
 */
#include "ZireviDU/Widgets/Screens/Cleanup/SummaryCapsule.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"

#include <QFontMetrics>
#include <QPainter>

namespace ZireviDU {

SummaryCapsule::SummaryCapsule(RedozuFontSpec spec, RedozuTint foreground, RedozuTint background, QWidget* parent)
    : QWidget(parent), spec_(spec), foreground_(foreground), background_(background)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // sizeHint() measures with the widget's font, so the font is set before the geometry is
    // updated.
    RedozuEnvironment::follow(this, [this] {
        setFont(RedozuEnvironment::shared().font(spec_));
        updateGeometry();
        update();
    });
}

void SummaryCapsule::setText(const QString& text)
{
    // Setting the same text again costs no layout pass or repaint.
    if (text == text_) {
        return;
    }
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void SummaryCapsule::setColors(RedozuTint foreground, RedozuTint background)
{
    foreground_ = foreground;
    background_ = background;
    update();
}

void SummaryCapsule::setCompact(bool compact)
{
    compact_ = compact;
    updateGeometry();
}

QSize SummaryCapsule::sizeHint() const
{
    // A text 40 wide in a font 16 high gives 60 by 28, or 60 by 22 when compact.
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text_) + 20, metrics.height() + (compact_ ? 6 : 12)};
}

void SummaryCapsule::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background_.resolve());
    const QRectF shape = QRectF(rect());
    // A radius of half the height makes both ends semicircles.
    painter.drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);
    painter.setPen(foreground_.resolve());
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

}  // namespace ZireviDU
