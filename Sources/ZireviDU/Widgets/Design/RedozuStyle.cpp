#include "ZireviDU/Widgets/Design/RedozuStyle.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <optional>
#include <string_view>

namespace ZireviDU {

namespace {

using P = RedozuDesign::Palette;

constexpr qreal disabledOpacity = RedozuStyle::disabledOpacity;
constexpr qreal radius = RedozuStyle::controlRadius;
constexpr int scrollBarExtent = 10;
constexpr qreal focusRingWidth = 2;

// Focus reached from the keyboard; focus a click left behind is not shown.
bool hasKeyboardFocus(const QStyleOption& option)
{
    return (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange);
}

// A rounded rectangle with only the chosen corners round: a segment's outer corners.
QPainterPath roundedShape(const QRectF& box, qreal corner, bool roundLeft, bool roundRight)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(box, corner, corner);
    const qreal half = box.width() / 2;
    if (!roundLeft) {
        path.addRect(QRectF(box.left(), box.top(), half, box.height()));
    }
    if (!roundRight) {
        path.addRect(QRectF(box.left() + half, box.top(), half, box.height()));
    }
    return path.simplified();
}

void drawFocusRing(const QPainterPath& shape, QPainter& painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(1);
    painter.setClipPath(shape);
    // Drawn inside the shape, so a control keeps its size and its neighbours stay clean.
    painter.strokePath(shape, QPen(RedozuEnvironment::shared().color(&P::accent), 2 * focusRingWidth));
    painter.restore();
}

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

// The frame of a plain push button or drop-down: an elevated fill with an outline that keeps 3:1
// against the card; `accent` when hovered; a ring when focused from the keyboard.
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
    shape.addRoundedRect(frame, radius, radius);
    const bool pressed = option.state & QStyle::State_Sunken;
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter.fillPath(shape, environment.color(checked ? &P::accentSoft : (pressed ? &P::elevated3 : &P::elevated1)));
    painter.strokePath(shape, QPen(environment.color(checked || hovered ? &P::accent : &P::lineStrong), 1));
    painter.restore();
    if (hasKeyboardFocus(option)) {
        QPainterPath outer;
        outer.addRoundedRect(QRectF(option.rect), radius, radius);
        drawFocusRing(outer, painter);
    }
}

// A segment of a RedozuSegmentedControl: the control paints the outline (its fill shows between
// the segments), the segment its own fill, square where it meets a neighbour.
void drawSegment(const QStyleOption& option, QPainter& painter, RedozuStyle::SegmentPosition position)
{
    using Position = RedozuStyle::SegmentPosition;
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    const bool roundLeft = position == Position::only || position == Position::first;
    const bool roundRight = position == Position::only || position == Position::last;
    const QPainterPath shape = roundedShape(QRectF(option.rect), radius - 1, roundLeft, roundRight);
    const bool checked = option.state & QStyle::State_On;
    const bool pressed = option.state & QStyle::State_Sunken;
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!(option.state & QStyle::State_Enabled)) {
        painter.setOpacity(disabledOpacity);
    }
    painter.fillPath(shape, environment.color(checked ? &P::accentSoft : (pressed || hovered ? &P::elevated3 : &P::elevated1)));
    if (checked) {
        painter.setClipPath(shape);
        painter.strokePath(shape, QPen(environment.color(&P::accent), 3));
    }
    painter.restore();
    if (hasKeyboardFocus(option)) {
        drawFocusRing(shape, painter);
    }
}

// A text field: an elevated fill in an outline that keeps 3:1; an accent ring while it has focus
// (the caret is there, whatever brought it).
void drawTextField(const QStyleOption& option, QPainter& painter)
{
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!(option.state & QStyle::State_Enabled)) {
        painter.setOpacity(disabledOpacity);
    }
    QPainterPath shape;
    shape.addRoundedRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(shape, environment.color(&P::elevated1));
    painter.strokePath(shape, QPen(environment.color(&P::lineStrong), 1));
    painter.restore();
    if (option.state & QStyle::State_HasFocus) {
        QPainterPath outer;
        outer.addRoundedRect(QRectF(option.rect), radius, radius);
        drawFocusRing(outer, painter);
    }
}

// A button's symbol in its text colour: theme icons are drawn for one appearance (dark glyphs
// vanish on the dark cards), so the symbol takes the colour its label reads in.
QIcon tintedIcon(const QIcon& icon, QSize size, const QColor& colour, qreal ratio)
{
    const QString key = QStringLiteral("redozu-tinted:%1:%2x%3:%4:%5")
                            .arg(icon.cacheKey())
                            .arg(size.width())
                            .arg(size.height())
                            .arg(colour.rgba(), 0, 16)
                            .arg(ratio);
    QPixmap result;
    if (!QPixmapCache::find(key, &result)) {
        QImage image = icon.pixmap(size, ratio).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            QPainter painter(&image);
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), colour);
        }
        result = QPixmap::fromImage(std::move(image));
        QPixmapCache::insert(key, result);
    }
    return QIcon(result);
}

qreal ratioOf(const QWidget* widget)
{
    return widget != nullptr ? widget->devicePixelRatioF() : (qApp != nullptr ? qApp->devicePixelRatio() : 1.0);
}

std::optional<RedozuStyle::SegmentPosition> segmentPosition(const QWidget* widget)
{
    if (widget == nullptr) {
        return std::nullopt;
    }
    const QVariant value = widget->property(RedozuStyle::segmentProperty);
    if (!value.isValid()) {
        return std::nullopt;
    }
    return static_cast<RedozuStyle::SegmentPosition>(value.toInt());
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

bool RedozuStyle::showsKeyboardFocus(const QWidget& widget)
{
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void RedozuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    if (option == nullptr || painter == nullptr) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    switch (element) {
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
        drawCheckBox(*option, *painter);
        return;
    case PE_PanelButtonCommand:
        if (const auto position = segmentPosition(widget)) {
            drawSegment(*option, *painter, *position);
        } else {
            drawControlFrame(*option, *painter, option->state & State_On);
        }
        return;
    case PE_PanelLineEdit:
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame != nullptr && frame->lineWidth > 0) {
            drawTextField(*option, *painter);
        }
        return;
    case PE_FrameLineEdit:
        drawTextField(*option, *painter);
        return;
    case PE_FrameFocusRect:
        // Buttons draw their ring with their frame; the rest (check boxes, tool buttons, list
        // entries) get a ring round the focused area when the keyboard brought focus there.
        if (qobject_cast<const QPushButton*>(widget) == nullptr && (option->state & State_KeyboardFocusChange)) {
            QPainterPath shape;
            shape.addRoundedRect(QRectF(option->rect), 4, 4);
            drawFocusRing(shape, *painter);
        }
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void RedozuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    if (element == CE_PushButtonBevel && option != nullptr && painter != nullptr) {
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            // A flat button (a link, a disclosure header) has no frame, pressed or checked; only
            // keyboard focus shows on it.
            if (button->features & QStyleOptionButton::Flat) {
                if (hasKeyboardFocus(*button)) {
                    QPainterPath shape;
                    shape.addRoundedRect(QRectF(button->rect), 6, 6);
                    drawFocusRing(shape, *painter);
                }
                return;
            }
            drawPrimitive(PE_PanelButtonCommand, button, painter, widget);
            return;
        }
    }
    // A labelled button's symbol and an icon-only tool button's symbol in the text colour; an
    // icon-only push button (a selection mark) keeps the colours it was drawn in.
    if (element == CE_PushButtonLabel && option != nullptr && painter != nullptr) {
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            button != nullptr && !button->icon.isNull() && !button->text.isEmpty()) {
            QStyleOptionButton tinted = *button;
            tinted.icon = tintedIcon(button->icon, button->iconSize, button->palette.color(QPalette::ButtonText), ratioOf(widget));
            QProxyStyle::drawControl(element, &tinted, painter, widget);
            return;
        }
    }
    if (element == CE_ToolButtonLabel && option != nullptr && painter != nullptr) {
        if (const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
            button != nullptr && !button->icon.isNull()) {
            QStyleOptionToolButton tinted = *button;
            tinted.icon = tintedIcon(button->icon, button->iconSize, button->palette.color(QPalette::ButtonText), ratioOf(widget));
            QProxyStyle::drawControl(element, &tinted, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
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

namespace {

// The width a drop-down's choices take when drawn: the base style measures their ink, which can be
// a few pixels narrower than their advance, so the last character lands under the chevron.
int widestChoice(const QComboBox& menu)
{
    int widest = 0;
    for (int index = 0; index < menu.count(); ++index) {
        const int icon = menu.itemIcon(index).isNull() ? 0 : menu.iconSize().width() + 4;
        widest = std::max(widest, menu.fontMetrics().horizontalAdvance(menu.itemText(index)) + icon);
    }
    return widest;
}

}  // namespace

QSize RedozuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                    const QWidget* widget) const
{
    QSize size = QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    // A drop-down asks for the width its text field needs to show its widest choice whole.
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    const auto* menu = qobject_cast<const QComboBox*>(widget);
    if (type == CT_ComboBox && combo != nullptr && menu != nullptr && !menu->isEditable()) {
        QStyleOptionComboBox sized = *combo;
        sized.rect = QRect(QPoint(0, 0), size);
        const int field = subControlRect(CC_ComboBox, &sized, SC_ComboBoxEditField, widget).width();
        size.rwidth() += std::max(0, widestChoice(*menu) - field);
    }
    return size;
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

namespace {

// The symbols of the file dialog's toolbar: the desktop theme's icons, as everywhere else.
std::string_view fileDialogSymbol(QStyle::StandardPixmap standardIcon)
{
    switch (standardIcon) {
    case QStyle::SP_ArrowBack: return "arrow.left";
    case QStyle::SP_ArrowForward: return "arrow.right";
    case QStyle::SP_FileDialogToParent: return "arrow.up";
    case QStyle::SP_FileDialogNewFolder: return "folder.badge.plus";
    case QStyle::SP_FileDialogListView: return "square.grid.2x2";
    case QStyle::SP_FileDialogDetailedView: return "list.bullet";
    default: return {};
    }
}

// `symbol` in the ink of the widget's buttons, so it reads on the dialog in either appearance;
// dimmed where the button is disabled.
QIcon tintedSymbol(std::string_view symbol, const QPalette& colours)
{
    const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    const QColor ink = colours.color(QPalette::Active, QPalette::ButtonText);
    const QColor dimmed = colours.color(QPalette::Disabled, QPalette::ButtonText);
    QIcon icon;
    for (const int size : {16, 24, 32}) {
        icon.addPixmap(RedozuSymbols::pixmap(symbol, size, ink, ratio), QIcon::Normal);
        icon.addPixmap(RedozuSymbols::pixmap(symbol, size, dimmed, ratio), QIcon::Disabled);
    }
    return icon;
}

}  // namespace

QIcon RedozuStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    // The field's clear button in an ink that reads on the field in either appearance.
    if (standardIcon == SP_LineEditClearButton) {
        const QColor ink = RedozuEnvironment::shared().color(&P::ink3);
        const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
        return QIcon(RedozuSymbols::pixmap("xmark", 12, ink, ratio));
    }
    if (const std::string_view symbol = fileDialogSymbol(standardIcon); !symbol.empty()) {
        const QPalette colours = widget != nullptr ? widget->palette() : option != nullptr ? option->palette : QPalette();
        if (QIcon themed = tintedSymbol(symbol, colours); !themed.isNull()) {
            return themed;
        }
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

}  // namespace ZireviDU
