#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarActionButtonStyle.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ZireviDU {

namespace {

constexpr int symbolSize = 12;
constexpr int symbolGap = 6;

}  // namespace

RedozuMenuBarActionButtonStyle::Look RedozuMenuBarActionButtonStyle::look(bool isEnabled, bool isPressed) const
{
    using RedozuDesign::Palette;
    Look look;
    look.foreground = isPrimary ? &Palette::accentForeground : &Palette::ink;
    if (isPrimary) {
        look.gradientFill = true;
    } else {
        look.flatFill = &Palette::elevated1;
        look.outline = &Palette::line;
    }
    look.opacity = !isEnabled ? 0.48 : (isPressed ? 0.86 : 1.0);
    look.scale = isPressed ? 0.985 : 1.0;
    return look;
}

void RedozuMenuBarActionButtonStyle::paint(QPainter& painter, const QRect& rect, const QString& text,
                                           const std::string& symbol, bool isEnabled, bool isPressed) const
{
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    const Look shown = look(isEnabled, isPressed);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(shown.opacity);
    const QPointF centre = QRectF(rect).center();
    painter.translate(centre);
    painter.scale(shown.scale, shown.scale);
    painter.translate(-centre);

    const QRectF shape = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(shape, cornerRadius, cornerRadius);
    if (shown.gradientFill) {
        QLinearGradient gradient(shape.topLeft(), shape.bottomRight());
        gradient.setColorAt(0, environment.color(&RedozuDesign::Palette::accent));
        gradient.setColorAt(1, environment.color(&RedozuDesign::Palette::accentDeep));
        painter.fillPath(path, gradient);
    } else if (shown.flatFill) {
        painter.fillPath(path, environment.color(*shown.flatFill));
    }
    if (shown.outline) {
        painter.setPen(QPen(environment.color(*shown.outline), 1));
        painter.drawPath(path);
    }

    const QColor foreground = environment.color(shown.foreground);
    const QFont font = environment.font(RedozuFontSpec::semibold(fontSize));
    const QFontMetrics metrics(font);
    const int symbolWidth = symbol.empty() ? 0 : symbolSize + symbolGap;
    const int room = rect.width() - 2 * horizontalInset - symbolWidth;
    const QString label = metrics.elidedText(text, Qt::ElideRight, std::max(room, 0));
    const int labelWidth = symbolWidth + metrics.horizontalAdvance(label);
    int x = rect.x() + (rect.width() - labelWidth) / 2;
    if (!symbol.empty()) {
        const QPixmap icon = RedozuSymbols::pixmap(symbol, symbolSize, foreground, painter.device()->devicePixelRatioF());
        painter.drawPixmap(QRect(x, rect.y() + (rect.height() - symbolSize) / 2, symbolSize, symbolSize), icon);
        x += symbolWidth;
    }
    painter.setFont(font);
    painter.setPen(foreground);
    painter.drawText(QRect(x, rect.y(), rect.right() - x, rect.height()), Qt::AlignVCenter | Qt::AlignLeft, label);
    painter.restore();
}

}  // namespace ZireviDU
