/*
 * Paints a translucent white capsule behind a row holding a pulsing dot and one line of text. The
 * child widgets draw themselves on top, and the fixed size policy keeps a layout from stretching
 * the pill beyond its size hint. The text also serves as the accessible name, so the constructor
 * and setText each set both.
 */
#include "ZireviDU/Widgets/Design/DashboardHeroPill.h"

#include "ZireviDU/Widgets/Design/LivePulseDot.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace ZireviDU {

namespace {

QColor white(double opacity)
{
    QColor color(Qt::white);
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

}  // namespace

DashboardHeroPill::DashboardHeroPill(const QString& text, QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    // The dot's frame holds room for its ring; the visible dot keeps 11 from the edge.
    row->setContentsMargins(5, 4, 11, 4);
    row->setSpacing(2);
    dot_ = new LivePulseDot(&RedozuDesign::Palette::safe, this);
    label_ = new RedozuLabel(text, RedozuFontSpec::semibold(12), &RedozuDesign::Palette::ink, this);
    label_->setFixedColor(white(0.9));
    label_->setSingleLine();
    row->addWidget(dot_, 0, Qt::AlignVCenter);
    row->addWidget(label_, 0, Qt::AlignVCenter);
    setAccessibleName(text);
}

void DashboardHeroPill::setText(const QString& text)
{
    label_->setText(text);
    setAccessibleName(text);
}

void DashboardHeroPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1-wide stroke is centred on its path, so half a pixel inset on each side keeps its outer
    // half inside the widget.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(shape, shape.height() / 2, shape.height() / 2);
    painter.fillPath(capsule, white(0.12));
    painter.strokePath(capsule, QPen(white(0.12), 1));
}

}  // namespace ZireviDU
