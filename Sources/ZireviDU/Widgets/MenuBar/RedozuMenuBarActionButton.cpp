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
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setTitle(title);
    RedozuEnvironment::follow(this, [this] {
        updateGeometry();
        update();
    });
}

void RedozuMenuBarActionButton::setTitle(const QString& title)
{
    setText(title);
    setAccessibleName(title);
    updateGeometry();
    update();
}

QSize RedozuMenuBarActionButton::sizeHint() const
{
    const QFontMetrics metrics(RedozuEnvironment::shared().font(RedozuFontSpec::semibold(style_.fontSize)));
    const int symbolWidth = symbol_.empty() ? 0 : 18;
    return {metrics.horizontalAdvance(text()) + symbolWidth + 2 * style_.horizontalInset, style_.height};
}

QSize RedozuMenuBarActionButton::minimumSizeHint() const
{
    return {2 * style_.horizontalInset, style_.height};
}

void RedozuMenuBarActionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style_.paint(painter, rect(), text(), symbol_, isEnabled(), isDown());
    if (RedozuStyle::showsKeyboardFocus(*this)) {
        painter.setRenderHint(QPainter::Antialiasing);
        // On the accent fill an accent ring would vanish: the primary look takes its text colour.
        const auto ring = style_.isPrimary ? &RedozuDesign::Palette::accentForeground : &RedozuDesign::Palette::accent;
        painter.setPen(QPen(RedozuEnvironment::shared().color(ring), 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), style_.cornerRadius - 1, style_.cornerRadius - 1);
    }
}

}  // namespace ZireviDU
