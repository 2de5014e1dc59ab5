/*
 * Paints the card behind the home page's hero in one pass: shadow layers first, then a clip to the
 * rounded card, then the gradient and the two glows inside it. The gradient colours are fixed,
 * while the shadow strength and the glow colours are read from the shared environment at each
 * paint, so a change there needs only a repaint.
 */
#include "ZireviDU/Widgets/Screens/Home/HomeHero.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace ZireviDU {
namespace {

constexpr int shadowSpace = 14;
constexpr qreal cornerRadius = 30;

QColor faded(QColor color, qreal opacity)
{
    color.setAlphaF(opacity);
    return color;
}

}  // namespace

HomeHero::HomeHero(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("homeHero"));
    setMinimumHeight(254 + shadowSpace);
    setContentsMargins(0, 0, 0, shadowSpace);
    RedozuEnvironment::follow(this, [this] { update(); });
}

void HomeHero::paintEvent(QPaintEvent*)
{
    const auto& environment = RedozuEnvironment::shared();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(0, 0, 0, -shadowSpace);

    // A soft shadow under the card, stronger on the dark background.
    const qreal shadowOpacity = environment.isDark() ? 0.24 : 0.14;
    // Layer n is inset by n at the sides and pushed down by 2n, so the last one reaches 12 below
    // the card and stays within the 14 of shadowSpace. Raising the step count needs more space
    // there.
    for (int step = 1; step <= 6; ++step) {
        QPainterPath layer;
        layer.addRoundedRect(shape.adjusted(step, step * 2, -step, step * 2), cornerRadius, cornerRadius);
        // Truncates to alpha 4 in light and 7 in dark (255 * 0.24 / 8 = 7.65); the softness comes
        // from overlapping layers.
        painter.fillPath(layer, QColor(0, 0, 0, static_cast<int>(255 * shadowOpacity / 8)));
    }

    QPainterPath card;
    card.addRoundedRect(shape, cornerRadius, cornerRadius);
    // Set after the shadow, which lies outside the card and would be cut away.
    painter.setClipPath(card);

    QLinearGradient base(shape.topLeft(), shape.bottomRight());
    base.setColorAt(0, QColor(16, 33, 30));
    base.setColorAt(0.5, QColor(23, 61, 50));
    base.setColorAt(1, QColor(17, 92, 67));
    painter.fillRect(shape, base);

    QRadialGradient topGlow(shape.topRight(), 260);
    topGlow.setColorAt(0, faded(environment.color(&RedozuDesign::Palette::heatmapMid), 0.25));
    topGlow.setColorAt(1, Qt::transparent);
    painter.fillRect(shape, topGlow);

    QRadialGradient bottomGlow(shape.bottomRight(), 220);
    bottomGlow.setColorAt(0, faded(environment.color(&RedozuDesign::Palette::safe), 0.3));
    bottomGlow.setColorAt(1, Qt::transparent);
    painter.fillRect(shape, bottomGlow);
}

}  // namespace ZireviDU
