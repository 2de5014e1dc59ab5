/*
 * Paints a series of values as an antialiased line, optionally over a translucent area reaching
 * down to the widget's bottom edge. The values are stored as given and turned into points at each
 * paint, from the size at that moment. New values and environment changes only request a repaint,
 * and the tint is resolved while painting.
 */
#include "ZireviDU/Widgets/Design/StorageSparklineView.h"

#include "ZireviDU/Core/Appearance/SparklineGeometry.h"
#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"

#include <QPainter>
#include <QPainterPath>

namespace ZireviDU {

StorageSparklineView::StorageSparklineView(std::vector<double> values, RedozuTint tint, const QString& accessibilityLabel,
                                           const QString& accessibilityValue, bool fill, QWidget* parent)
    : QWidget(parent), values_(std::move(values)), tint_(std::move(tint)), fill_(fill)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(accessibilityLabel);
    setAccessibleDescription(accessibilityValue);
    RedozuAccessibility::setValue(this, accessibilityValue);
    // Text of spaces alone counts as blank. Either text on its own keeps the widget exposed.
    if (accessibilityLabel.trimmed().isEmpty() && accessibilityValue.trimmed().isEmpty()) {
        RedozuAccessibility::hide(this);
    }
    RedozuEnvironment::follow(this, [this] { update(); });
}

void StorageSparklineView::setValues(std::vector<double> values)
{
    values_ = std::move(values);
    update();
}

void StorageSparklineView::paintEvent(QPaintEvent*)
{
    const auto points = SparklineGeometry::sparklinePoints(values_, width(), height());
    // front() and back() below need at least one point.
    if (points.empty()) {
        return;
    }
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath line;
    line.moveTo(points.front().x, points.front().y);
    for (std::size_t index = 1; index < points.size(); ++index) {
        line.lineTo(points[index].x, points[index].y);
    }
    const QColor color = tint_.resolve();
    if (fill_) {
        QPainterPath area;
        // The outline starts on the bottom edge under the first point and ends there under the
        // last, so closing it runs along that edge.
        area.moveTo(points.front().x, height());
        for (const auto& point : points) {
            area.lineTo(point.x, point.y);
        }
        area.lineTo(points.back().x, height());
        area.closeSubpath();
        QColor fillColor = color;
        // Scales the tint's own alpha: in the dark scheme an opaque tint fills at 0.16, a
        // half-transparent one at 0.08.
        fillColor.setAlphaF(color.alphaF() * (environment.isDark() ? 0.16f : 0.12f));
        painter.fillPath(area, fillColor);
    }
    QPen pen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter.strokePath(line, pen);
}

}  // namespace ZireviDU
