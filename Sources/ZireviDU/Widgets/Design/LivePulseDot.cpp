#include "ZireviDU/Widgets/Design/LivePulseDot.h"

#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"

#include <QPainter>

#include <cmath>

namespace ZireviDU {

namespace {

constexpr qreal dotSide = 8;
constexpr qreal ringScale = 2.4;

}  // namespace

LivePulseDot::LivePulseDot(RedozuTint color, QWidget* parent) : QWidget(parent), color_(std::move(color))
{
    // Room for the ring at its largest.
    const int side = static_cast<int>(std::ceil(dotSide * ringScale)) + 2;
    setFixedSize(side, side);
    RedozuAccessibility::hide(this);
    timer_.setInterval(frameIntervalMs);
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    RedozuEnvironment::follow(this, [this] { update(); });
}

double LivePulseDot::phase() const
{
    return clock_.isValid() ? static_cast<double>(clock_.elapsed() % 1000) / 1000.0 : 0.0;
}

void LivePulseDot::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!clock_.isValid()) {
        clock_.start();
    }
    timer_.start();
}

void LivePulseDot::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    timer_.stop();
}

void LivePulseDot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = color_.resolve();
    const QPointF centre = QRectF(rect()).center();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(centre, dotSide / 2, dotSide / 2);
    // Ease-out: fast at first, slowing as the ring reaches its full size.
    const double t = 1.0 - std::pow(1.0 - phase(), 3);
    const double scale = 1.0 + (ringScale - 1.0) * t;
    QColor ring = color;
    ring.setAlphaF(static_cast<float>(color.alphaF() * 0.35 * (1.0 - t)));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ring, 1));
    painter.drawEllipse(centre, dotSide / 2 * scale, dotSide / 2 * scale);
}

}  // namespace ZireviDU
