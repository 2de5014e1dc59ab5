#include "ZireviDU/Widgets/Design/RedozuStyle.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace ZireviDU {

namespace {

constexpr qreal disabledOpacity = 0.4;
constexpr int scrollBarExtent = 10;

void drawCheckBox(const QStyleOption& option, QPainter& painter)
{
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    // On pixel centres, so the one-pixel outline is crisp.
    const int side = std::min(option.rect.width(), option.rect.height());
    const QRectF box(option.rect.x() + (option.rect.width() - side) / 2 + 0.5,
                     option.rect.y() + (option.rect.height() - side) / 2 + 0.5, side - 1, side - 1);
    const bool on = (option.state & QStyle::State_On) || (option.state & QStyle::State_NoChange);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!(option.state & QStyle::State_Enabled)) {
        painter.setOpacity(disabledOpacity);
    }
    QPainterPath shape;
    shape.addRoundedRect(box, 4, 4);
    if (!on) {
        painter.fillPath(shape, environment.color(&RedozuDesign::Palette::elevated1));
        painter.strokePath(shape, QPen(environment.color(&RedozuDesign::Palette::lineStrong), 1));
        painter.restore();
        return;
    }
    painter.fillPath(shape, environment.color(&RedozuDesign::Palette::accent));
    QPen mark(environment.color(&RedozuDesign::Palette::accentForeground), std::max<qreal>(1.6, side / 8.0));
    mark.setCapStyle(Qt::RoundCap);
    mark.setJoinStyle(Qt::RoundJoin);
    painter.setPen(mark);
    if (option.state & QStyle::State_NoChange) {
        painter.drawLine(QPointF(box.left() + side * 0.28, box.center().y()), QPointF(box.right() - side * 0.28, box.center().y()));
    } else {
        QPainterPath check;
        check.moveTo(box.left() + side * 0.25, box.top() + side * 0.52);
        check.lineTo(box.left() + side * 0.43, box.top() + side * 0.70);
        check.lineTo(box.left() + side * 0.76, box.top() + side * 0.32);
        painter.drawPath(check);
    }
    painter.restore();
}

void drawScrollBar(const QStyleOptionSlider& option, const QRect& thumb, QPainter& painter)
{
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const bool active = (option.state & QStyle::State_MouseOver) || (option.activeSubControls & QStyle::SC_ScrollBarSlider);
    QColor color = environment.color(active ? &RedozuDesign::Palette::ink4 : &RedozuDesign::Palette::lineStrong);
    if (!(option.state & QStyle::State_Enabled)) {
        color.setAlphaF(static_cast<float>(disabledOpacity));
    }
    const QRectF bar = QRectF(thumb).adjusted(2, 2, -2, -2);
    const qreal radius = std::min(bar.width(), bar.height()) / 2;
    QPainterPath shape;
    shape.addRoundedRect(bar, radius, radius);
    painter.fillPath(shape, color);
    painter.restore();
}

// The frame of a plain push button, drop-down or segment: an elevated fill with an outline that
// keeps 3:1 against the card; a checked segment takes the accent.
void drawControlFrame(const QStyleOption& option, QPainter& painter, bool checked)
{
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!(option.state & QStyle::State_Enabled)) {
        painter.setOpacity(disabledOpacity);
    }
    const QRectF frame = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(frame, 8, 8);
    const bool pressed = option.state & QStyle::State_Sunken;
    const bool hovered = option.state & QStyle::State_MouseOver;
    using P = RedozuDesign::Palette;
    painter.fillPath(shape, environment.color(checked ? &P::accentSoft : (pressed ? &P::elevated3 : &P::elevated1)));
    const bool emphasised = checked || hovered || (option.state & QStyle::State_HasFocus);
    painter.strokePath(shape, QPen(environment.color(emphasised ? &P::accent : &P::lineStrong), 1));
    painter.restore();
}

void drawChevron(const QRect& area, QPainter& painter, bool enabled)
{
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!enabled) {
        painter.setOpacity(disabledOpacity);
    }
    QPen pen(environment.color(&RedozuDesign::Palette::ink3), 1.6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    const QPointF centre = QRectF(area).center();
    QPainterPath chevron;
    chevron.moveTo(centre + QPointF(-4, -2));
    chevron.lineTo(centre + QPointF(0, 2));
    chevron.lineTo(centre + QPointF(4, -2));
    painter.drawPath(chevron);
    painter.restore();
}

}  // namespace

RedozuStyle::RedozuStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void RedozuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    if ((element == PE_IndicatorCheckBox || element == PE_IndicatorItemViewItemCheck) && option != nullptr &&
        painter != nullptr) {
        drawCheckBox(*option, *painter);
        return;
    }
    if (element == PE_PanelButtonCommand && option != nullptr && painter != nullptr) {
        drawControlFrame(*option, *painter, option->state & State_On);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void RedozuStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                     const QWidget* widget) const
{
    if (control == CC_ScrollBar && painter != nullptr) {
        if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            // A clear track: the card below shows through, in either appearance.
            if (slider->maximum > slider->minimum) {
                drawScrollBar(*slider, subControlRect(control, option, SC_ScrollBarSlider, widget), *painter);
            }
            return;
        }
    }
    if (control == CC_ComboBox && painter != nullptr) {
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option); combo != nullptr && combo->frame) {
            drawControlFrame(*combo, *painter, false);
            drawChevron(subControlRect(control, option, SC_ComboBoxArrow, widget), *painter, combo->state & State_Enabled);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int RedozuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_ScrollBarExtent) {
        return scrollBarExtent;
    }
    if (metric == PM_ScrollBarSliderMin) {
        return 32;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace ZireviDU
