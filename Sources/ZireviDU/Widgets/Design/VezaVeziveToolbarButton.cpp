#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"

#include "ZireviDU/Widgets/Design/NameLines.h"
#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/RedozuStyle.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/RoundedSlices.h"
#include "ZireviDU/Widgets/Design/ShadowPixmap.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <algorithm>

namespace ZireviDU {

namespace {

constexpr int shapeHeight = 42;
constexpr int compactShapeHeight = 32;
constexpr qreal cornerRadius = 14;
constexpr int shadowBlur = 14;
constexpr int shadowOffsetY = 8;
// Room kept around the shape for the primary shadow; both looks keep it so they line up.
constexpr QMargins shadowRoom(6, 2, 6, 12);
// A compact button casts no shadow: it keeps room at its sides only, to line up with the others.
constexpr QMargins compactRoom(6, 0, 6, 0);
// Space above and below a wrapped label inside the shape.
constexpr int wrappedLabelPadding = 9;
constexpr int compactLabelPadding = 4;
constexpr int labelFlags = Qt::AlignCenter | Qt::TextWordWrap;
constexpr int symbolSide = 15;
constexpr int symbolSpacing = 7;
// The busy arc: three quarters of a circle, a twelfth of a turn per step.
constexpr int busyArcDegrees = 270;
constexpr int busyStepDegrees = 30;
constexpr int busyStepMilliseconds = 80;

}  // namespace

VezaVeziveToolbarButton::VezaVeziveToolbarButton(const QString& text, bool isPrimary, int horizontalPadding, QWidget* parent)
    : QPushButton(text, parent), primary_(isPrimary), horizontalPadding_(horizontalPadding)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    RedozuEnvironment::follow(this, [this] { applyDesign(); });
    spin_.setInterval(busyStepMilliseconds);
    connect(&spin_, &QTimer::timeout, this, [this] {
        spinStep_ = (spinStep_ + 1) % (360 / busyStepDegrees);
        update();
    });
}

void VezaVeziveToolbarButton::setBusy(bool busy)
{
    if (busy == busy_) {
        return;
    }
    busy_ = busy;
    if (busy) {
        spinStep_ = 0;
        spin_.start();
    } else {
        spin_.stop();
    }
    RedozuAccessibility::setBusy(this, busy);
    updateGeometry();
    update();
}

void VezaVeziveToolbarButton::setCompact(bool compact)
{
    if (compact == compact_) {
        return;
    }
    compact_ = compact;
    updateGeometry();
    update();
}

QMargins VezaVeziveToolbarButton::room() const { return compact_ ? compactRoom : shadowRoom; }

int VezaVeziveToolbarButton::leastShapeHeight() const { return compact_ ? compactShapeHeight : shapeHeight; }

void VezaVeziveToolbarButton::setPrimary(bool primary)
{
    primary_ = primary;
    update();
}

void VezaVeziveToolbarButton::setSystemImage(const QString& symbol)
{
    if (symbol == systemImage_) {
        return;
    }
    systemImage_ = symbol;
    setProperty("systemImage", symbol);
    updateGeometry();
    update();
}

int VezaVeziveToolbarButton::symbolRoom() const
{
    return systemImage_.isEmpty() && !busy_ ? 0 : symbolSide + symbolSpacing;
}

void VezaVeziveToolbarButton::applyDesign()
{
    setFont(RedozuEnvironment::shared().font(RedozuFontSpec::semibold(13)));
    updateGeometry();
    update();
}

QRect VezaVeziveToolbarButton::shapeRect() const { return rect().marginsRemoved(room()); }

VezaVeziveToolbarButton::Look VezaVeziveToolbarButton::look(bool isPrimary, bool enabled, bool pressed, ColorScheme scheme)
{
    Look result;
    result.opacity = !enabled ? 0.48 : (pressed ? 0.86 : 1.0);
    result.scale = pressed ? 0.985 : 1.0;
    result.shadowOpacity = isPrimary ? (scheme == ColorScheme::dark ? 0.18 : 0.24) : 0.0;
    result.outlined = !isPrimary;
    return result;
}

QRect VezaVeziveToolbarButton::labelRect(const QRect& shape) const
{
    return shape.adjusted(horizontalPadding_ + symbolRoom(), 0, -horizontalPadding_, 0);
}

int VezaVeziveToolbarButton::laidOutTitleWidth() const
{
    // Measured as the label is laid out when drawn: a text of two scripts (Chinese and Latin, as
    // in a Chinese "Export CSV") lays out a pixel or two wider than its advance, and would wrap.
    return fontMetrics()
        .boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), labelFlags, RedozuEnvironment::shared().wrappableText(text()))
        .width();
}

int VezaVeziveToolbarButton::chromeWidth() const
{
    return symbolRoom() + 2 * horizontalPadding_ + room().left() + room().right();
}

int VezaVeziveToolbarButton::naturalWidth() const
{
    return laidOutTitleWidth() + chromeWidth() + 1;
}

int VezaVeziveToolbarButton::heightAtWidth(int width) const
{
    const int natural = naturalWidth();
    return heightForWidth(width > 0 && width < natural ? width : natural);
}

QSize VezaVeziveToolbarButton::sizeHint() const
{
    // The height is the one the laid-out width needs: callers give buttons a fixed vertical
    // policy, which caps them at this height even in layouts that ask heightForWidth.
    return {naturalWidth(), heightAtWidth(hintedWidth_)};
}

void VezaVeziveToolbarButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    // A new width may need another height; the hint follows after this layout pass, never
    // during it, or the pass would measure a button that changes under it.
    if (heightAtWidth(event->size().width()) != heightAtWidth(hintedWidth_)) {
        pendingWidth_.schedule();
    } else {
        hintedWidth_ = event->size().width();
    }
}

void VezaVeziveToolbarButton::adoptLaidOutWidth()
{
    if (width() != hintedWidth_) {
        hintedWidth_ = width();
        updateGeometry();
    }
}

int VezaVeziveToolbarButton::heightForWidth(int width) const
{
    const QRect label = labelRect(QRect(0, 0, width, QWIDGETSIZE_MAX).marginsRemoved(room()));
    const int textHeight =
        fontMetrics()
            .boundingRect(QRect(0, 0, std::max(1, label.width()), QWIDGETSIZE_MAX), labelFlags,
                          RedozuEnvironment::shared().wrappableText(text()))
            .height();
    const int labelPadding = compact_ ? compactLabelPadding : wrappedLabelPadding;
    return std::max(leastShapeHeight(), textHeight + 2 * labelPadding) + room().top() + room().bottom();
}

QSize VezaVeziveToolbarButton::minimumSizeHint() const
{
    // Never narrower than the title's longest word as the label lays it out: a title wraps
    // between its words only, and its longest word takes what the laid-out title takes beyond
    // its advance (a word of two scripts, a font's overhang) as well.
    const QString title = RedozuEnvironment::shared().wrappableText(text());
    const int longestWord = widestUnbreakableRun(title, fontMetrics());
    const int layoutSlack = std::max(0, laidOutTitleWidth() - fontMetrics().horizontalAdvance(title));
    return {longestWord > 0 ? longestWord + layoutSlack + 1 + chromeWidth() : chromeWidth(),
            leastShapeHeight() + room().top() + room().bottom()};
}

void VezaVeziveToolbarButton::paintEvent(QPaintEvent*)
{
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    const RedozuDesign::Palette& palette = environment.palette();
    const Look button = look(primary_, isEnabled(), isDown(), environment.colorScheme());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(button.opacity);
    const QRectF shape(shapeRect());
    painter.translate(shape.center());
    painter.scale(button.scale, button.scale);
    painter.translate(-shape.center());

    if (button.shadowOpacity > 0) {
        QColor shadow = environment.color(&RedozuDesign::Palette::accent);
        shadow.setAlphaF(static_cast<float>(button.shadowOpacity));
        painter.drawPixmap(QPointF(shape.left() - shadowBlur, shape.top() - shadowBlur + shadowOffsetY),
                           ShadowPixmap::roundedRect(shape.size().toSize(), cornerRadius, shadowBlur, shadow));
    }
    if (primary_) {
        QPainterPath fill;
        fill.addRoundedRect(shape, cornerRadius, cornerRadius);
        QLinearGradient gradient(shape.topLeft(), shape.bottomRight());
        gradient.setColorAt(0, environment.color(&RedozuDesign::Palette::accent));
        gradient.setColorAt(1, environment.color(&RedozuDesign::Palette::accentDeep));
        painter.fillPath(fill, gradient);
    } else {
        RoundedSlices::fillRounded(painter, shape, cornerRadius, environment.color(&RedozuDesign::Palette::elevated1));
        QPainterPath outline;
        outline.addRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
        painter.strokePath(outline, QPen(environment.color(&RedozuDesign::Palette::line), 1));
    }
    if (RedozuStyle::showsKeyboardFocus(*this)) {
        // Keyboard focus, which the pointer-driven design never needed.
        QPainterPath ring;
        ring.addRoundedRect(shape.adjusted(-2, -2, 2, 2), cornerRadius + 2, cornerRadius + 2);
        painter.strokePath(ring, QPen(environment.color(&RedozuDesign::Palette::accent), 2));
    }
    const QColor ink = RedozuEnvironment::toQColor(primary_ ? palette.accentForeground : palette.ink);
    painter.setPen(ink);
    painter.setFont(font());
    const QRect label = labelRect(shapeRect());
    QRect drawn;
    painter.drawText(label, labelFlags, environment.wrappableText(text()), &drawn);
    if (systemImage_.isEmpty() && !busy_) {
        return;
    }
    // Just before the label's first line, on the label's centre line. Without a label (a symbol
    // button, named by its tooltip) the symbol takes the middle.
    const QPointF origin = text().isEmpty() ? QRectF(shape).center() - QPointF(symbolSide / 2.0, symbolSide / 2.0)
                                            : QPointF(drawn.left() - symbolSpacing - symbolSide,
                                                      drawn.center().y() - symbolSide / 2.0 + 0.5);
    if (busy_) {
        painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
        paintBusyArc(painter, QRectF(origin, QSizeF(symbolSide, symbolSide)));
        return;
    }
    painter.drawPixmap(origin, RedozuSymbols::pixmap(systemImage_.toStdString(), symbolSide, ink, devicePixelRatioF()));
}

void VezaVeziveToolbarButton::paintBusyArc(QPainter& painter, const QRectF& place) const
{
    // Qt counts angles anticlockwise in sixteenths of a degree; the arc turns clockwise.
    const int start = 90 - spinStep_ * busyStepDegrees;
    painter.drawArc(place.adjusted(1.5, 1.5, -1.5, -1.5), start * 16, -busyArcDegrees * 16);
}

}  // namespace ZireviDU
