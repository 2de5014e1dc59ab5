#include "ZireviDU/Widgets/Design/RedozuProgressBar.h"

#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ZireviDU {

RedozuProgressBar::RedozuProgressBar(double fraction, std::optional<RedozuTint> tint, QWidget* parent)
    : QProgressBar(parent), tint_(std::move(tint))
{
    setRange(0, 100);
    setTextVisible(false);
    setFixedHeight(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFraction(fraction);
    RedozuEnvironment::follow(this, [this] { update(); });
}

double RedozuProgressBar::clamped(double fraction)
{
    if (std::isnan(fraction) || fraction < 0) {
        return 0;
    }
    return std::min(fraction, 1.0);
}

qreal RedozuProgressBar::fillWidth(double fraction, qreal width)
{
    const double value = clamped(fraction);
    return value > 0 ? std::max<qreal>(width * value, 4) : 0;
}

void RedozuProgressBar::setFraction(double fraction)
{
    fraction_ = clamped(fraction);
    const int percent = static_cast<int>(fraction_ * 100);  // cut, so 0.999 reads 99
    // QProgressBar::setValue repaints the bar at once, alone: it would reach the screen ahead of
    // the texts set beside it in the same turn, further ahead while the window is busy. With
    // updates held while the value changes, the bar is drawn with the rest of the window.
    if (updatesEnabled()) {
        setUpdatesEnabled(false);
        setValue(percent);
        setUpdatesEnabled(true);
    } else {
        setValue(percent);
    }
    RedozuAccessibility::setValue(this, QString::number(percent) + QLatin1Char('%'));
    update();
}

void RedozuProgressBar::setTint(std::optional<RedozuTint> tint)
{
    tint_ = std::move(tint);
    update();
}

void RedozuProgressBar::paintEvent(QPaintEvent*)
{
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, (height() - 8) / 2.0, width(), 8);
    QPainterPath trackPath;
    trackPath.addRoundedRect(track, 4, 4);
    painter.fillPath(trackPath, environment.color(&RedozuDesign::Palette::elevated3));
    const qreal fill = fillWidth(fraction_, track.width());
    if (fill > 0) {
        QPainterPath fillPath;
        fillPath.addRoundedRect(QRectF(track.left(), track.top(), fill, track.height()), 4, 4);
        painter.fillPath(fillPath, tint_ ? tint_->resolve() : environment.color(&RedozuDesign::Palette::accent));
    }
}

}  // namespace ZireviDU
