/*
 * Joins the action style to a clickable widget: the style measures and paints the title, and the
 * widget turns its results into size hints, a height for a given width and a tooltip. Title,
 * appearance and size each decide whether the title is cut, so a change to one of them works the
 * tooltip out again. A new title or appearance also calls updateGeometry, because the height a
 * layout must give may have changed.
 */
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarActionButton.h"

#include "ZireviDU/Widgets/Design/RedozuStyle.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace ZireviDU {

RedozuMenuBarActionButton::RedozuMenuBarActionButton(const QString& title, bool isPrimary, std::string symbol,
                                                     QWidget* parent)
    : QAbstractButton(parent), style_{isPrimary}, symbol_(std::move(symbol))
{
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setTitle(title);
    RedozuEnvironment::follow(this, [this] {
        updateGeometry();
        updateToolTip();
        update();
    });
}

void RedozuMenuBarActionButton::setTitle(const QString& title)
{
    setText(title);
    setAccessibleName(title);
    updateGeometry();
    updateToolTip();
    update();
}

void RedozuMenuBarActionButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    // Wrapping depends on the width, so the same title can be whole at one size and cut at the
    // next.
    updateToolTip();
}

void RedozuMenuBarActionButton::updateToolTip()
{
    setToolTip(isShortened() ? text().toHtmlEscaped() : QString());
}

QSize RedozuMenuBarActionButton::sizeHint() const
{
    // The title on one line.
    const int symbolWidth = symbol_.empty() ? 0 : 18;
    // A room of 1 << 20 pixels keeps the title from wrapping; an 80-pixel title with a symbol asks
    // for 80 + 18 + 28 = 126.
    return {RedozuMenuBarActionButtonStyle::titleSize(text(), 1 << 20).width() + symbolWidth + 2 * style_.horizontalInset,
            style_.height};
}

QSize RedozuMenuBarActionButton::minimumSizeHint() const
{
    // Leaves out the title's width, so a layout may squeeze the button and have the title wrap.
    return {2 * style_.horizontalInset, style_.height};
}

int RedozuMenuBarActionButton::heightForWidth(int width) const
{
    return RedozuMenuBarActionButtonStyle::heightFor(text(), !symbol_.empty(), width);
}

bool RedozuMenuBarActionButton::isShortened() const
{
    return RedozuMenuBarActionButtonStyle::cutsTitle(text(), !symbol_.empty(), size());
}

void RedozuMenuBarActionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style_.paint(painter, rect(), text(), symbol_, isEnabled(), isDown());
    if (RedozuStyle::showsKeyboardFocus(*this)) {
        // The style has restored the painter by now, so the hint is set again, and a press neither
        // fades nor shrinks the ring.
        painter.setRenderHint(QPainter::Antialiasing);
        // On the accent fill an accent ring would vanish: the primary look takes its text colour.
        const auto ring = style_.isPrimary ? &RedozuDesign::Palette::accentForeground : &RedozuDesign::Palette::accent;
        painter.setPen(QPen(RedozuEnvironment::shared().color(ring), 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), style_.cornerRadius - 1, style_.cornerRadius - 1);
    }
}

}  // namespace ZireviDU
